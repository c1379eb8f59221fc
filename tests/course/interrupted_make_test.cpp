// What an interrupted course make leaves in the growing files of a class,
// read without a file: behind the settled part of a collection, the blocks
// of the class whole or cut (a prefix and the zero bytes of the place an
// append lengthened the file by) and the blocks of a lab run; in course.csv,
// a last row cut anywhere.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "course/base/course_table.h"
#include "course/make/collection_tail.h"
#include "generator/generator.h"

namespace zerizo::course {
namespace {

// The block that a generator run of `key` appends to zerizo_v.dat: blocks
// of one variant share their first lines, as real ones do.
std::string block_of(const std::string& key)
{
    Assignment a;
    EXPECT_EQ(make_assignment(*key_word_value(key), a), std::nullopt) << key;
    return data_file_bytes(a, OpenMode::append_or_create);
}

// The class's three blocks to append, in roster order, and a lab's block.
struct Blocks {
    std::vector<std::string> ours = {block_of("NOVAK"), block_of("TICHA"), block_of("MALA")};
    std::string lab = block_of("LABKEY");

    std::vector<std::string_view> pending() const { return {ours.begin(), ours.end()}; }
    // The `k`-th block cut after `written` bytes, in the place an append
    // lengthened the file by.
    std::string cut(std::size_t k, std::size_t written) const
    {
        return ours[k].substr(0, written) + std::string(ours[k].size() - written, '\0');
    }
};

std::string zeros(std::size_t count)
{
    return std::string(count, '\0');
}

constexpr std::uint64_t settled = 1000;  // where the bytes looked at begin

TEST(CollectionTail, ACutBlockIsFoundAtEveryByteItMayBeCutAt)
{
    const Blocks b;
    const std::size_t size0 = b.ours[0].size();
    const std::size_t size1 = b.ours[1].size();
    for (std::size_t written = 0; written < size0; ++written) {
        SCOPED_TRACE(written);
        // The first block alone, and with a lab's block added behind it.
        for (const std::string& behind : {b.cut(0, written), b.cut(0, written) + b.lab}) {
            const CollectionTail tail = collection_tail(behind, settled, b.pending());
            EXPECT_EQ(tail.found, (std::vector<TailBlock>{{0, settled, false}}));
        }
        // A lab's block in front of it, from before that make began.
        const CollectionTail late =
            collection_tail(b.lab + b.cut(0, written), settled, b.pending());
        EXPECT_EQ(late.found, (std::vector<TailBlock>{{0, settled + b.lab.size(), false}}));
    }
    for (std::size_t written = 0; written < size1; ++written) {
        SCOPED_TRACE(written);
        const std::string behind = b.ours[0] + b.cut(1, written) + b.lab;
        const CollectionTail tail = collection_tail(behind, settled, b.pending());
        EXPECT_EQ(tail.found,
                  (std::vector<TailBlock>{{0, settled, true}, {1, settled + size0, false}}));
    }
    // The file ends inside the block (no place was made for it: an older
    // make, or a size the disk kept without the bytes).
    for (std::size_t written = 1; written < size0; ++written) {
        SCOPED_TRACE(written);
        const CollectionTail tail =
            collection_tail(b.ours[0].substr(0, written), settled, b.pending());
        EXPECT_EQ(tail.found, (std::vector<TailBlock>{{0, settled, false}}));
    }
}

TEST(CollectionTail, WholeBlocksOfTheClassStayAndTheLabsAreNoneOfThem)
{
    const Blocks b;
    const std::uint64_t s0 = b.ours[0].size();
    const std::uint64_t s1 = b.ours[1].size();
    const std::uint64_t lab = b.lab.size();
    std::string lost_page = b.ours[1];  // a power cut kept later bytes, not earlier ones
    lost_page.replace(10, 50, zeros(50));
    const struct {
        const char* what;
        std::string behind;
        std::vector<TailBlock> found;
    } cases[] = {
        {"nothing behind the settled part", "", {}},
        {"a lab's block since the last make", b.lab, {}},
        {"two lab blocks", b.lab + block_of("JINY"), {}},
        {"the first block whole", b.ours[0], {{0, settled, true}}},
        {"two whole, then a lab's", b.ours[0] + b.ours[1] + b.lab,
         {{0, settled, true}, {1, settled + s0, true}}},
        {"all three whole", b.ours[0] + b.ours[1] + b.ours[2],
         {{0, settled, true}, {1, settled + s0, true}, {2, settled + s0 + s1, true}}},
        {"a lab's block in front and behind", b.lab + b.ours[0] + b.lab,
         {{0, settled + lab, true}}},
        {"a hole in the middle of a block", b.ours[0] + lost_page,
         {{0, settled, true}, {1, settled + s0, false}}},
        {"a place made, nothing written", zeros(b.ours[0].size()), {{0, settled, false}}},
        {"zero bytes fewer than a block's place", b.lab + zeros(5), {}},
        {"a cut block first, then the same block whole from a lab",
         b.cut(0, 300) + b.lab + b.ours[0], {{0, settled, false}}},
        {"a block that differs in one byte", b.ours[0].substr(0, 40) + "X" + b.ours[0].substr(41),
         {}},
        {"the blocks an older make stopped on: the block and more behind", b.ours[0] + "next",
         {{0, settled, true}}},
        {"the blocks an older make stopped on: the block behind an earlier one",
         "an earlier block\r\n" + b.ours[0], {{0, settled + 18, true}}},
        {"the blocks an older make stopped on: the end of the block only",
         b.ours[0].substr(4), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(collection_tail(c.behind, settled, b.pending()).found, c.found);
    }
    EXPECT_TRUE(collection_tail(b.ours[0], settled, {}).found.empty()) << "nothing to append";
}

// The blocks of a stopped make found by their students, in the order the
// stopped make appended them, whatever order the roster of the next make
// has; whether they are the roster's first in its order, and whether a
// lab's block stands behind them.
TEST(CollectionTail, TheBlocksOfTheClassAreFoundByTheirStudentsInAnyOrder)
{
    const Blocks b;
    const std::uint64_t s0 = b.ours[0].size();
    const std::uint64_t s1 = b.ours[1].size();
    const std::uint64_t s2 = b.ours[2].size();
    const std::uint64_t lab = b.lab.size();
    ASSERT_NE(s0, s1) << "a place of the second's size fits no other block";
    ASSERT_EQ(s0, s2) << "the blocks of one variant have one size";
    const struct {
        const char* what;
        std::string behind;
        std::vector<TailBlock> found;
        bool reaches_end;
        bool in_order;
    } cases[] = {
        {"nothing", "", {}, false, true},
        {"a lab's block alone", b.lab, {}, false, true},
        {"the roster's order", b.ours[0] + b.ours[1],
         {{0, settled, true}, {1, settled + s0, true}}, true, true},
        {"the second, then the first", b.ours[1] + b.ours[0],
         {{1, settled, true}, {0, settled + s1, true}}, true, false},
        {"the third, then the first cut", b.ours[2] + b.cut(0, 200),
         {{2, settled, true}, {0, settled + s2, false}}, true, false},
        {"the second and the first, then a lab's block", b.ours[1] + b.ours[0] + b.lab,
         {{1, settled, true}, {0, settled + s1, true}}, false, false},
        {"a lab's block in front of the third", b.lab + b.ours[2],
         {{2, settled + lab, true}}, true, false},
        {"a block twice: the copy behind it is a lab's", b.ours[1] + b.ours[1],
         {{1, settled, true}}, false, false},
        {"the place of the second made, nothing written", zeros(s1), {{1, settled, false}},
         true, false},
        {"the place of the second made, then a lab's block", zeros(s1) + b.lab,
         {{1, settled, false}}, false, false},
        {"a place of the third's size: the roster's first of that size", zeros(s2),
         {{0, settled, false}}, true, true},
        {"the third, the second cut in its place, a lab's block",
         b.ours[2] + b.cut(1, 100) + b.lab, {{2, settled, true}, {1, settled + s2, false}}, false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CollectionTail tail = collection_tail(c.behind, settled, b.pending());
        EXPECT_EQ(tail.found, c.found);
        EXPECT_EQ(tail.in_order(), c.in_order);
        EXPECT_EQ(tail.reaches_end, c.reaches_end);
    }
}

// A table of two students, the second one's row cut at every byte: the
// table ends in front of that row, which no reader sees.
TEST(CourseTableCut, ALastRowCutAnywhereIsNoRow)
{
    const CourseStudent first{"novak", "Novák, Jan", "NOVAK", 1234, 2,
                              "novak", "", "", CollectionEnds{5000, 800}};
    // A name with a line end in quotes: the row may end in a quoted cell.
    const CourseStudent second{"tichy", "Tichý\r\nPetr", "TICHA", 2345, 1,
                               "tichy", "", "petr@vsb.cz", CollectionEnds{10000, 1600}};
    const std::string front = course_table_header() + course_table_row(first);
    const std::string row = course_table_row(second);
    ASSERT_NE(row.find('"'), std::string::npos);
    for (std::size_t kept = 0; kept <= row.size(); ++kept) {
        SCOPED_TRACE(kept);
        const CourseTable table = read_course_table(front + row.substr(0, kept));
        EXPECT_TRUE(table.problems.empty()) << table.problems.front();
        const bool whole = kept == row.size();
        ASSERT_EQ(table.students.size(), whole ? 2u : 1u);
        EXPECT_EQ(table.whole, whole ? front.size() + row.size() : front.size());
        EXPECT_EQ(table.cut_line, whole || kept == 0 ? 0u : 3u);
        EXPECT_EQ(table.committed, whole ? second.ends : first.ends);
        EXPECT_EQ(table.students.back().name, whole ? second.name : first.name);
    }
    // A header cut anywhere: no table at all.
    const std::string header = course_table_header();
    for (std::size_t kept = 1; kept < header.size(); ++kept) {
        SCOPED_TRACE(kept);
        const CourseTable table = read_course_table(header.substr(0, kept));
        EXPECT_TRUE(table.problems.empty());
        EXPECT_TRUE(table.students.empty());
        EXPECT_EQ(table.whole, 0u);
        EXPECT_EQ(table.cut_line, 1u);
    }
    // A table of nothing, or of empty lines, is none either, and no row of
    // it is cut.
    for (const std::string& nothing : {std::string(), std::string("\r\n"), std::string("\n\r\n")}) {
        const CourseTable table = read_course_table(nothing);
        EXPECT_TRUE(table.problems.empty());
        EXPECT_EQ(table.whole, 0u);
        EXPECT_EQ(table.cut_line, 0u);
    }
}

TEST(CourseTableCut, TheLengthsOfTheCollectionsAndTheirLargest)
{
    const std::string head = course_table_header();
    const struct {
        const char* what;
        std::string table;
        std::optional<CollectionEnds> committed;
        std::size_t problems;
    } cases[] = {
        {"rows in the order they were added",
         head + "a,A,AB,1,1,a,,,100,10\r\nb,B,BA,2,1,b,,,200,20\r\n", CollectionEnds{200, 20}, 0},
        {"a table written anew in roster order",
         head + "b,B,BA,2,1,b,,,200,20\r\na,A,AB,1,1,a,,,100,10\r\n", CollectionEnds{200, 20}, 0},
        {"a row of an older course among them",
         head + "a,A,AB,1,1,a,,,,\r\nb,B,BA,2,1,b,,,200,20\r\n", CollectionEnds{200, 20}, 0},
        {"no row with lengths", head + "a,A,AB,1,1,a,,,,\r\n", std::nullopt, 0},
        {"rows with lengths under the header of an older course",
         "id,name,key,value,variant,folder,roster_key,email\r\na,A,AB,1,1,a,,,300,30\r\n",
         CollectionEnds{300, 30}, 0},
        {"a length that is no number", head + "a,A,AB,1,1,a,,,1x0,10\r\n", std::nullopt, 1},
        {"one length of two", head + "a,A,AB,1,1,a,,,100,\r\n", std::nullopt, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CourseTable table = read_course_table(c.table);
        EXPECT_EQ(table.committed, c.committed);
        EXPECT_EQ(table.problems.size(), c.problems);
        EXPECT_EQ(table.whole, c.table.size());
    }
}

// The value and the variant of a row: decimal digits, the whole cell, a
// value the key words give (at most 32767) and a variant of 1 to 3; any
// other cell is a problem of that row, which is left out.
TEST(CourseTableCut, TheValueAndTheVariantOfARow)
{
    const struct {
        const char* value;
        const char* variant;
        bool read;
    } cases[] = {
        {"0", "1", true},
        {"32767", "3", true},
        {"1234", "2", true},
        {"32768", "1", false},
        {"-1", "1", false},
        {"+5", "1", false},
        {" 5", "1", false},
        {"5x", "1", false},
        {"", "1", false},
        {"99999999999999999999999", "1", false},
        {"5", "0", false},
        {"5", "4", false},
        {"5", "", false},
        {"5", "2.0", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " / " + c.variant);
        const std::string row = std::string("a,A,AB,") + c.value + "," + c.variant + ",a,,,,\r\n";
        const CourseTable table = read_course_table(course_table_header() + row);
        EXPECT_EQ(table.problems.size(), c.read ? 0u : 1u);
        ASSERT_EQ(table.students.size(), c.read ? 1u : 0u);
        if (c.read) {
            EXPECT_EQ(std::to_string(table.students[0].value), c.value);
            EXPECT_EQ(std::to_string(table.students[0].variant), c.variant);
        }
    }
}

}  // namespace
}  // namespace zerizo::course
