// The record's times as seconds: their order, their text at the record's
// boundary, and the order of DOS times taken in two zones.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "course/check/check_clock.h"
#include "course/check/submission_record.h"
#include "course/check/utc_time.h"

namespace zerizo::course {
namespace {

TEST(UtcTime, TheLaterTimeIsTheOneOfMoreSeconds)
{
    const struct {
        const char* earlier;
        const char* later;
    } cases[] = {
        {"2026-12-01 10:00:00", "2026-12-01 10:00:01"},
        {"2026-12-31 23:59:59", "2027-01-01 00:00:00"},
        {"1999-12-31 23:59:59", "2000-01-01 00:00:00"},
        {"0000-01-01 00:00:00", "9999-12-31 23:59:59"},
        {"", "1970-01-01 00:00:00"},  // no time is before every time
    };
    for (const auto& c : cases) {
        const UtcTime earlier = *UtcTime::of_text(c.earlier);
        const UtcTime later = *UtcTime::of_text(c.later);
        EXPECT_LT(earlier, later) << c.earlier << " / " << c.later;
        EXPECT_GT(later, earlier) << c.earlier << " / " << c.later;
        EXPECT_NE(earlier, later) << c.earlier << " / " << c.later;
    }
    EXPECT_EQ(*UtcTime::of_text("2026-12-01 10:00:00"), UtcTime::of_seconds(1796119200));
    EXPECT_EQ(UtcTime(), *UtcTime::of_text(""));
}

TEST(UtcTime, ItsTextIsTheRecordsAndNoOtherTextIsATime)
{
    for (const char* text : {"2026-12-01 10:00:00", "0000-01-01 00:00:00", "9999-12-31 23:59:59"}) {
        const std::optional<UtcTime> time = UtcTime::of_text(text);
        ASSERT_TRUE(time && time->known()) << text;
        EXPECT_EQ(time->text(), text);
        EXPECT_EQ(time->seconds(), utc_seconds(text)) << text;
    }
    EXPECT_EQ(UtcTime::of_text("")->text(), "");
    EXPECT_FALSE(UtcTime::of_text("")->known());
    for (const char* text : {"t", "2026-12-01 10:00", "2026-13-01 10:00:00", "2026-12-01T10:00:00",
                             " 2026-12-01 10:00:00"})
        EXPECT_FALSE(UtcTime::of_text(text)) << text;
}

// A row of the record whose time is neither empty nor a time is refused
// by its line, the other rows read.
TEST(UtcTime, ARecordedTimeThatIsNoTimeIsAProblemOfItsRow)
{
    const std::vector<Submission> rows = [] {
        std::vector<Submission> made(2);
        for (std::size_t i = 0; i < made.size(); ++i) {
            made[i].number = i + 1;
            made[i].run = 1;
            made[i].time = UtcTime::of_seconds(1796119200 + static_cast<std::int64_t>(i));
            made[i].read_as = ReadAs::not_a_sheet;
        }
        made[1].file_time = *UtcTime::of_text("2030-03-17 17:46:40");
        return made;
    }();
    const std::string bytes = record_bytes(rows);
    const RecordReading read = read_record(bytes);
    ASSERT_TRUE(read.problems.empty());
    ASSERT_EQ(read.submissions.size(), 2u);
    EXPECT_EQ(read.submissions[1].time, rows[1].time);
    EXPECT_EQ(read.submissions[1].file_time, rows[1].file_time);
    EXPECT_FALSE(read.submissions[0].file_time.known());
    EXPECT_EQ(record_bytes(read.submissions), bytes);

    for (const std::string& wrong : {std::string("2026-12-01 10:00:01"), rows[1].file_time.text()}) {
        std::string broken = bytes;
        broken.replace(broken.rfind(wrong), wrong.size(), "zítra");
        const RecordReading refused = read_record(broken);
        ASSERT_EQ(refused.problems.size(), 1u) << broken;
        EXPECT_EQ(refused.problems[0], "submissions/record.csv, řádek 4: čas odevzdání neplatí");
        EXPECT_EQ(refused.submissions.size(), 1u);
    }
}

// The zones are POSIX rules, which the C library of Windows does not read.
#ifndef _WIN32
// Two checks of one class on machines of two zones: the DOS times of their
// ZIP entries, each the local time of its own machine, are in the order of
// their UTC seconds, not in that of their local texts.
TEST(UtcTime, DosTimesOfTwoZonesAreInTheOrderOfTheirSeconds)
{
    const char* before = std::getenv("TZ");
    const std::string kept = before ? before : "";
    const auto in_zone = [](const char* zone, const char* local) {
        ::setenv("TZ", zone, 1);
        ::tzset();
        return UtcTime(*utc_of_local_time(local));
    };
    // 10:00 in Prague is 09:00 UTC; 08:00 in New York is 13:00 UTC.
    const UtcTime prague = in_zone("CET-1CEST,M3.5.0,M10.5.0/3", "2026-12-01 10:00:00");
    const UtcTime new_york = in_zone("EST5EDT,M3.2.0,M11.1.0", "2026-12-01 08:00:00");
    // Across the end of summer time in Prague: 01:59:59 CEST, then 03:00 CET.
    const UtcTime summer = in_zone("CET-1CEST,M3.5.0,M10.5.0/3", "2026-10-25 01:59:59");
    const UtcTime winter = in_zone("CET-1CEST,M3.5.0,M10.5.0/3", "2026-10-25 03:00:00");
    if (before)
        ::setenv("TZ", kept.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
    EXPECT_EQ(prague.text(), "2026-12-01 09:00:00");
    EXPECT_EQ(new_york.text(), "2026-12-01 13:00:00");
    EXPECT_LT(prague, new_york);
    EXPECT_EQ(*winter.seconds() - *summer.seconds(), 2 * 3600 + 1);
    EXPECT_LT(summer, winter);
}
#endif

TEST(UtcTime, OnlyAKnownTimeIsLaterThanTheCheck)
{
    EXPECT_TRUE(later_than(UtcTime("2026-12-21 12:00:01"), "2026-12-21 12:00:00"));
    EXPECT_FALSE(later_than(UtcTime("2026-12-21 12:00:00"), "2026-12-21 12:00:00"));
    EXPECT_FALSE(later_than(UtcTime(), "2026-12-21 12:00:00"));
    EXPECT_FALSE(later_than(UtcTime("2100-01-01 00:00:00"), "no time"));
}

}  // namespace
}  // namespace zerizo::course
