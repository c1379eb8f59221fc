// The times that course check records, through the program: a ZIP entry's
// extended timestamp is UTC in any zone, a DOS time alone is the local
// time of the checking machine (TZ), a file's time in the future is the
// check's time and said on the row, and the latest sheet is the latest in
// UTC across a ZIP and a folder. The check's time is set by
// ZERIZO_CHECK_TIME, never the machine's clock.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "course/base/zip_archive.h"
#include "tests/support/class_files.h"
#include "tests/support/files.h"
#include "tests/support/process.h"

namespace zerizo {
namespace {

namespace fs = std::filesystem;
using test::read_file;
using test::write_file;

const std::string course_program = COURSE_PATH;
const std::string check_time = "2027-01-05 10:00:00";

const std::string roster =
    "First name,Surname,Username,Email address\r\n"
    "Jan,Novák,novak,jan.novak@example.cz\r\n";

std::uint16_t u16(const std::string& bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
}

std::uint32_t u32(const std::string& bytes, std::size_t at)
{
    return u16(bytes, at) | static_cast<std::uint32_t>(u16(bytes, at + 2)) << 16;
}

void put(std::string& bytes, std::size_t at, std::uint64_t value, int count)
{
    for (int i = 0; i < count; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i) & 0xFF);
}

// The archive of one entry that zip_bytes wrote (no extra fields), with an
// extended-timestamp field (0x5455) of `seconds` in both headers, as
// Info-ZIP's zip writes one.
std::string with_extended_time(std::string zip, std::int64_t seconds)
{
    std::string field = "UT\x05";
    field += std::string("\0\x01", 2);
    field += std::string(4, '\0');
    put(field, 5, static_cast<std::uint64_t>(seconds), 4);
    const std::size_t end = zip.size() - 22;  // the end record; no comment
    const std::size_t central = u32(zip, end + 16);
    // The central header first, so that the local one's offsets still hold.
    put(zip, central + 30, field.size(), 2);
    zip.insert(central + 46 + u16(zip, central + 28), field);
    put(zip, 28, field.size(), 2);
    zip.insert(30 + u16(zip, 26), field);
    const std::size_t moved_end = end + 2 * field.size();
    put(zip, moved_end + 12, u32(zip, moved_end + 12) + field.size(), 4);  // central's size
    put(zip, moved_end + 16, central + field.size(), 4);                    // central's offset
    return zip;
}

std::int64_t seconds_of(int year, unsigned month, unsigned day, int hour, int minute)
{
    using namespace std::chrono;
    const sys_days date{std::chrono::year{year} / month / day};
    return date.time_since_epoch().count() * 86400LL + hour * 3600LL + minute * 60LL;
}

// How a sheet is handed in: an entry of a ZIP with a DOS time (and, with
// `utc`, an extended timestamp), or a file in a folder of that time (UTC).
struct HandIn {
    enum class As { zip_entry, folder_file } as;
    course::ZipTime dos;            // for a ZIP entry: the DOS time as stored
    std::optional<std::int64_t> utc;  // a ZIP entry's extended timestamp; a file's time
    bool right = true;               // the sheet with every answer right, or ALFA wrong
};

struct ClockCase {
    const char* what;
    const char* zone;  // TZ of the check
    std::vector<HandIn> checks;  // each handed in by a check of its own, in order
    // Of Novák's gradebook row: when his counted sheet was handed in,
    // whether it is the right one (100 %), and a text of his problems
    // (empty: none).
    std::string submitted;
    bool right_counts;
    std::string problem;
};

const course::ZipTime one_pm{2027, 1, 4, 13, 0, 0};

const std::vector<ClockCase> cases = {
    {"a ZIP entry's extended timestamp is UTC in any zone",
     "EST5",
     {{HandIn::As::zip_entry, one_pm, seconds_of(2027, 1, 4, 12, 0)}},
     "2027-01-04 12:00:00", true, ""},
    {"a DOS time alone is local time: a zone without summer time",
     "UTC0", {{HandIn::As::zip_entry, one_pm, std::nullopt}}, "2027-01-04 13:00:00", true, ""},
    {"a DOS time alone is local time: central Europe in winter",
     "CET-1CEST,M3.5.0,M10.5.0/3", {{HandIn::As::zip_entry, one_pm, std::nullopt}},
     "2027-01-04 12:00:00", true, ""},
    {"a file's time in the future is the check's, and said on the row",
     "UTC0", {{HandIn::As::folder_file, {}, seconds_of(2030, 1, 1, 0, 0)}}, check_time, true,
     "čas souboru je v budoucnosti (2030-01-01 00:00:00), počítá se jako čas kontroly (" +
         check_time + ")"},
    {"a ZIP entry's time in the future too", "UTC0",
     {{HandIn::As::zip_entry, one_pm, seconds_of(2029, 6, 1, 8, 0)}}, check_time, true,
     "čas souboru je v budoucnosti (2029-06-01 08:00:00)"},
    // The ZIP's DOS time 13:00 is 12:00 UTC in Prague and 18:00 UTC in New
    // York; the folder's file is of 12:30 UTC. The later in UTC counts,
    // whichever check recorded it.
    {"the latest in UTC across a ZIP and a folder: the folder's",
     "CET-1CEST,M3.5.0,M10.5.0/3",
     {{HandIn::As::zip_entry, one_pm, std::nullopt, false},
      {HandIn::As::folder_file, {}, seconds_of(2027, 1, 4, 12, 30), true}},
     "2027-01-04 12:30:00", true, ""},
    {"the latest in UTC across a ZIP and a folder: the ZIP's",
     "EST5",
     {{HandIn::As::zip_entry, one_pm, std::nullopt, false},
      {HandIn::As::folder_file, {}, seconds_of(2027, 1, 4, 12, 30), true}},
     "2027-01-04 18:00:00", false, ""},
};

TEST(CheckClock, TimesOfZipEntriesAndFilesAreRecordedInUtc)
{
    for (const ClockCase& c : cases) {
        SCOPED_TRACE(c.what);
        const test::TempDir root;
        write_file(root / "roster.csv", roster);
        test::RunOptions options;
        options.directory = root.path().string();
        options.error_file = (root / "stderr").string();
        options.environment = {"ZERIZO_CHECK_TIME=" + check_time, std::string("TZ=") + c.zone};
        const auto course = [&](const std::vector<std::string>& args) {
            const test::RunResult run = test::run_program(course_program, args, options);
            EXPECT_EQ(run.exit_code, 0) << read_file(root / "stderr");
            return run;
        };
        course({"make", "roster.csv", "kurz"});
        const std::string solution = read_file(root / "kurz" / "solutions" / "novak" / "zerizo_u.dat");
        const std::string right =
            test::filled(read_file(root / "kurz" / "students" / "novak" / "zerizo_s.txt"), solution);
        std::string wrong = right;
        const std::size_t at = wrong.find(" ALFA=", wrong.find("++++"));
        wrong.replace(at, wrong.find("\r\n", at) - at, " ALFA= 1.0E+0099");
        for (std::size_t n = 0; n < c.checks.size(); ++n) {
            const HandIn& h = c.checks[n];
            const std::string sheet = h.right ? right : wrong;
            const std::string given = "kolo" + std::to_string(n + 1);
            if (h.as == HandIn::As::zip_entry) {
                std::string zip = course::zip_bytes({{"novak/zerizo_s.txt", sheet, h.dos}});
                ASSERT_FALSE(zip.empty());
                if (h.utc)
                    zip = with_extended_time(zip, *h.utc);
                write_file(root / (given + ".zip"), zip);
                course({"check", "kurz", given + ".zip"});
            } else {
                fs::create_directories(root / given / "novak");
                const fs::path file = root / given / "novak" / "zerizo_s.txt";
                write_file(file, sheet);
                fs::last_write_time(file, std::chrono::file_clock::from_sys(std::chrono::sys_seconds{
                                              std::chrono::seconds{*h.utc}}));
                course({"check", "kurz", given});
            }
        }
        const auto rows = test::gradebook_rows(read_file(root / "kurz" / "grades.csv"), ',');
        const auto& novak = rows.at("novak");
        EXPECT_EQ(novak.at("submitted"), c.submitted);
        EXPECT_EQ(novak.at("percent") == "100.0", c.right_counts) << novak.at("percent");
        EXPECT_EQ(novak.at("status"), "hodnoceno");
        if (c.problem.empty())
            EXPECT_EQ(novak.at("problems"), "");
        else
            EXPECT_NE(novak.at("problems").find(c.problem), std::string::npos) << novak.at("problems");
    }
}

// The extended timestamp that the test writes is the one the reader takes.
TEST(CheckClock, TheTestsExtendedTimestampReadsBack)
{
    const std::string zip =
        with_extended_time(course::zip_bytes({{"a/b.txt", "abc", one_pm}}), 1800000000);
    const course::ZipReading reading = course::read_zip(zip, course::ZipLimits{});
    ASSERT_EQ(reading.problem, std::nullopt);
    ASSERT_EQ(reading.entries.size(), 1u);
    EXPECT_EQ(reading.entries[0].name, "a/b.txt");
    EXPECT_EQ(reading.entries[0].bytes, "abc");
    EXPECT_EQ(reading.entries[0].modified, "2027-01-04 13:00:00");
    EXPECT_EQ(reading.entries[0].modified_utc, std::optional<std::int64_t>(1800000000));
}

}  // namespace
}  // namespace zerizo
