/*
 * Checks how TextInput splits a file into lines: CR LF, a lone CR or a lone LF ends a line, a line
 * keeps its first 255 bytes, and byte 26 ends the text. read_all() takes a case through a real
 * file, from open() over at_end() and read_line() to status() and close(). The other tests check
 * what a failed open or read gives.
 */
#include "common/text_input.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>

#include <string>
#include <vector>

#include "tests/support/files.h"

namespace zerizo {
namespace {

std::vector<std::string> read_all(const std::string& bytes)
{
    test::TempDir dir;
    test::write_file(dir.file("in.txt"), bytes);
    TextInput in;
    EXPECT_EQ(in.open(dir.file("in.txt")), 0);
    std::vector<std::string> lines;
    std::string line;
    while (!in.at_end()) {
        in.read_line(line);
        lines.push_back(line);
        // A reader that never comes to its end fails the comparison instead of hanging the test.
        if (lines.size() > 10000)
            break;
    }
    EXPECT_EQ(in.status(), 0);
    EXPECT_EQ(in.close(), 0);
    return lines;
}

struct ReadCase {
    // Also becomes part of the test's name, so it has to be unique and without spaces or
    // punctuation.
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

// GoogleTest finds this function by the argument's namespace and prints the short name for a
// parameter.
void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReadingRule : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadingRule, SplitsLinesByTheRule)
{
    EXPECT_EQ(read_all(GetParam().bytes), GetParam().lines);
}

const std::string s255(255, 'a');
// The kept and the dropped part have different letters, so a cut at the wrong byte shows.
const std::string s300 = std::string(255, 'b') + std::string(45, 'c');

// In "a\r\r\nb" the first CR ends "a" and the CR LF after it ends an empty line; LF CR is no pair,
// so "a\n\rb" has an empty line too. Byte 26 counts even in the dropped tail of a long line.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadingRule,
    ::testing::Values(
        ReadCase{"Empty", "", {}},
        ReadCase{"CrLf", "one\r\ntwo\r\n", {"one", "two"}},
        ReadCase{"LastLineWithoutEnd", "one\r\ntwo", {"one", "two"}},
        ReadCase{"LoneCr", "one\rtwo\r", {"one", "two"}},
        ReadCase{"LoneLf", "one\ntwo\nthree", {"one", "two", "three"}},
        ReadCase{"CrCrLf", "a\r\r\nb", {"a", "", "b"}},
        ReadCase{"LfCr", "a\n\rb", {"a", "", "b"}},
        ReadCase{"EmptyLines", "\r\n\r\n", {"", ""}},
        ReadCase{"Exactly255", s255 + "\r\nnext\r\n", {s255, "next"}},
        ReadCase{"LongLineCut", s300 + "\r\nnext\r\n", {std::string(255, 'b'), "next"}},
        ReadCase{"LongLineCutLf", s300 + "\nnext", {std::string(255, 'b'), "next"}},
        ReadCase{"Byte26MidLine", "ab\x1a" "cd\r\nef\r\n", {"ab"}},
        ReadCase{"Byte26AtStart", "\x1a" "ab\r\n", {}},
        ReadCase{"Byte26AfterLine", "ab\r\n\x1a\r\nmore", {"ab"}},
        ReadCase{"Byte26InSkippedTail", s300 + "\x1a" "x\r\n", {std::string(255, 'b')}},
        ReadCase{"NulAndHighBytes", std::string("a\0b\xdb\r\n", 6), {std::string("a\0b\xdb", 4)}}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(TextInput, ConsumesAMegabyteLineWithoutEnd)
{
    const std::vector<std::string> lines = read_all(std::string(3 << 20, 'x'));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], std::string(255, 'x'));
}

TEST(TextInput, OpenReportsMissingFile)
{
    test::TempDir dir;
    TextInput in;
    EXPECT_EQ(in.open(dir.file("none.txt")), ENOENT);
}

TEST(TextInput, ReadFailureIsReportedAndEndsTheText)
{
    test::TempDir dir;
    TextInput in;
    ASSERT_EQ(in.open(dir.path().string()), 0);  // a directory opens, but does not read
    // open() gave 0, so the failure has to come out through status(), and at_end() has to be true
    // or a loop like the one in read_all() would go on.
    EXPECT_TRUE(in.at_end());
    EXPECT_EQ(in.status(), EISDIR);
}

TEST(TextInput, RefusesWhatIsNoFile)
{
    // Devices that give bytes without end, and a pipe that nobody writes
    // to: each would keep a reader waiting or reading for ever.
    test::TempDir dir;
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
    for (const std::string& path : {std::string("/dev/zero"), std::string("/dev/full"),
                                    std::string("/dev/null"), dir.file("pipe")}) {
        TextInput in;
        EXPECT_EQ(in.open(path), EACCES) << path;
        EXPECT_TRUE(in.at_end()) << path;
    }
}

}  // namespace
}  // namespace zerizo
