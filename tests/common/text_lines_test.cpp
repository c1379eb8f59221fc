/*
 * Checks LineReader, which splits bytes already in memory into lines, and append_line(), which
 * puts a line and its CR LF behind a text. A case of the reading rule goes three ways: straight
 * from memory, through a file that InputFile reads whole, and through the tests' own
 * lines_by_reading_rule(). All three have to give the same lines.
 */
#include "common/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/input_file.h"
#include "tests/support/crlf.h"
#include "tests/support/files.h"
#include "tests/support/reading_rule.h"

namespace zerizo {
namespace {

std::vector<std::string> lines_of(std::string_view bytes)
{
    LineReader reader(bytes);
    std::vector<std::string> lines;
    // The bound on the count ends the loop for a reader that never comes to its end; the
    // comparison then fails.
    while (!reader.at_end() && lines.size() <= 10000)
        lines.emplace_back(reader.read_line());
    return lines;
}

// The same bytes written to a file and read back as a whole first.
std::vector<std::string> lines_of_file(const std::string& bytes)
{
    test::TempDir dir;
    test::write_file(dir.file("in.txt"), bytes);
    InputFile in;
    EXPECT_EQ(in.open(dir.file("in.txt")), 0);
    std::string text;
    EXPECT_EQ(in.read_text(text), 0);
    EXPECT_EQ(in.close(), 0);
    // The reader gets only a view of text, which lives until lines_of() has returned strings of
    // its own.
    return lines_of(text);
}

struct ReadCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

// Without this GoogleTest would print the bytes of the struct itself for a parameter.
void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReadingRule : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadingRule, SplitsLinesByTheRule)
{
    const ReadCase& c = GetParam();
    EXPECT_EQ(lines_of(c.bytes), c.lines);
    EXPECT_EQ(lines_of_file(c.bytes), c.lines);
    // The rule as the tests have it is held to the same table, so the two cannot drift apart
    // unseen.
    EXPECT_EQ(test::lines_by_reading_rule(c.bytes), c.lines);
}

const std::string s255(255, 'a');
const std::string s300 = std::string(255, 'b') + std::string(45, 'c');

// In CrLfSplitByByte26 the CR ends "ab" alone: byte 26 stands where the LF of a pair would and
// ends the text, so neither the LF nor "cd" behind it is read.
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
        ReadCase{"CrLfSplitByByte26", "ab\r\x1a\ncd", {"ab"}},
        ReadCase{"NulAndHighBytes", std::string("a\0b\xdb\r\n", 6), {std::string("a\0b\xdb", 4)}}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(LineReader, ConsumesAMegabyteLineWithoutEnd)
{
    const std::vector<std::string> lines = lines_of_file(std::string(3 << 20, 'x'));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], std::string(255, 'x'));
}

TEST(LineReader, NeverConsumesByte26)
{
    const std::string text = "a\r\n\x1a" "b\r\n";
    LineReader reader(text);
    EXPECT_EQ(reader.read_line(), "a");
    // "b" still follows, but the next byte is 26, and that alone makes the end.
    EXPECT_TRUE(reader.at_end());
    // Reading on at the end gives empty lines and stays at byte 26.
    EXPECT_EQ(reader.read_line(), "");
    EXPECT_EQ(reader.read_line(), "");
    EXPECT_TRUE(reader.at_end());
}

TEST(AppendLine, EveryLineEndsWithCrLf)
{
    std::string text;
    append_line(text, "one");
    append_line(text, "");
    append_line(text, std::string("x\0y", 3));
    // The lengths are 3 + 2, 0 + 2 and 3 + 2 bytes, 12 together. They are given explicitly because
    // a literal taken as a C string would stop at its NUL.
    EXPECT_EQ(text, std::string("one\r\n\r\nx\0y\r\n", 12));
    EXPECT_EQ(test::joined_crlf({"one", "", std::string("x\0y", 3)}), text);
}

}  // namespace
}  // namespace zerizo
