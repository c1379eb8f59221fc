// The one clock of the record's times: UTC text, a DOS local time taken in
// the zone of the checking machine, and a time from the future.
#include <gtest/gtest.h>

#include <cstdlib>

#include "course/check/check_clock.h"

namespace zerizo::course {
namespace {

// An environment variable set, or taken away with nullptr, on either system.
void set_environment(const char* name, const char* value)
{
#ifdef _WIN32
    ::_putenv_s(name, value ? value : "");
#else
    if (value)
        ::setenv(name, value, 1);
    else
        ::unsetenv(name);
#endif
}

TEST(CheckClock, SecondsAndTextAreOneClock)
{
    const struct {
        std::int64_t seconds;
        const char* text;
    } cases[] = {
        {0, "1970-01-01 00:00:00"},
        {951782400, "2000-02-29 00:00:00"},
        {4102444800, "2100-01-01 00:00:00"},
        {-86400, "1969-12-31 00:00:00"},
        {400000000000, "9999-12-31 23:59:59"},  // beyond the years that read: their end
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utc_text(c.seconds), c.text) << c.seconds;
        EXPECT_EQ(utc_seconds(c.text), c.seconds < 253402300799 ? c.seconds : 253402300799);
    }
    for (const char* wrong : {"", "2026-02-30 10:00:00", "2026-12-20 24:00:00", "2026-12-20 10:00"})
        EXPECT_FALSE(utc_seconds(wrong)) << wrong;
}

// The zones are POSIX rules, which the C library of Windows does not read;
// there the conversion is that of the same mktime, untested here.
#ifndef _WIN32
TEST(CheckClock, ADosTimeIsTheCheckingMachinesLocalTime)
{
    // A zone without summer time, and one with it, given as POSIX rules.
    const struct {
        const char* zone;
        const char* local;
        const char* utc;
    } cases[] = {
        {"UTC0", "2026-12-20 10:00:00", "2026-12-20 10:00:00"},
        {"CET-1CEST,M3.5.0,M10.5.0/3", "2026-12-20 10:00:00", "2026-12-20 09:00:00"},
        {"CET-1CEST,M3.5.0,M10.5.0/3", "2026-07-01 10:00:00", "2026-07-01 08:00:00"},
        {"EST5", "2026-12-20 22:30:00", "2026-12-21 03:30:00"},
    };
    const char* before = std::getenv("TZ");
    const std::string kept = before ? before : "";
    for (const auto& c : cases) {
        ::setenv("TZ", c.zone, 1);
        ::tzset();
        EXPECT_EQ(utc_of_local_time(c.local), std::optional<std::string>(c.utc)) << c.zone;
    }
    EXPECT_FALSE(utc_of_local_time("1980-00-00 00:00:00"));
    if (before)
        ::setenv("TZ", kept.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}
#endif

TEST(CheckClock, TheChecksTimeIsSetForTestsAndLaterIsCompared)
{
    set_environment(check_time_variable, "2026-12-21 12:00:00");
    EXPECT_EQ(check_time(), "2026-12-21 12:00:00");
    set_environment(check_time_variable, nullptr);
    EXPECT_TRUE(utc_seconds(check_time()));
    EXPECT_TRUE(later_than("2100-01-01 00:00:00", "2026-12-21 12:00:00"));
    EXPECT_TRUE(later_than("9999-12-31 23:59:59", "2026-12-21 12:00:00"));
    EXPECT_FALSE(later_than("2026-12-21 12:00:00", "2026-12-21 12:00:00"));
    EXPECT_FALSE(later_than("1980-01-01 00:00:00", "2026-12-21 12:00:00"));
}

}  // namespace
}  // namespace zerizo::course
