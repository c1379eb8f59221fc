// The reader of the generator's files against its writers: for every
// assignment, what the sheet and the solution say about themselves is what
// the record printed, and a collection gives back each run's solution.
#include <gtest/gtest.h>

#include <string>

#include "generator/generator.h"
#include "generator/output/quantity_lines.h"
#include "generator/output/report_reading.h"

namespace zerizo {
namespace {

Assignment assignment_of(std::uint16_t value)
{
    Assignment a;
    EXPECT_EQ(make_assignment(value, a), std::nullopt) << value;
    return a;
}

// A template that quotes the frame: the reader must take the frame that
// the generator wrote, behind it.
const std::string quoting_template =
    "Zadani cislo :9\r\nVstupni hodnoty:\r\n****************************\r\n"
    " a\r\n b\r\n c\r\n d\r\n e\r\n";

TEST(ReportReading, EveryAssignmentReadsBackAsItsWritersPrintedIt)
{
    std::string collection;
    std::vector<std::string> solutions;
    for (std::uint32_t value = 0; value <= 32767; ++value) {
        const Assignment a = assignment_of(static_cast<std::uint16_t>(value));
        const std::string solution = data_file_bytes(a, OpenMode::create);
        const std::string sheet = text_report_bytes(a, quoting_template);
        const std::optional<ReportFacts> u = read_report(solution);
        const std::optional<ReportFacts> s = read_report(sheet);
        ASSERT_TRUE(u && s) << value;
        ASSERT_EQ(u->variant, a.variant) << value;
        ASSERT_EQ(s->variant, a.variant) << value;
        ASSERT_EQ(u->inputs, s->inputs) << value;
        ASSERT_TRUE(u->has_results_block && u->results_block_closed) << value;
        const std::span<const QuantityLine> results = result_lines(a.variant);
        ASSERT_EQ(u->results.size(), results.size()) << value;
        ASSERT_EQ(s->results.size(), results.size()) << value;
        for (std::size_t i = 0; i < results.size(); ++i) {
            ASSERT_EQ(line_label(u->results[i]), results[i].label) << value;
            ASSERT_EQ(line_label(s->results[i]), results[i].label) << value;
        }
        if (value % 97 == 0) {
            collection += data_file_bytes(a, OpenMode::append_or_create);
            solutions.push_back(solution);
        }
    }
    EXPECT_EQ(collection_blocks(collection), solutions);
}

TEST(ReportReading, TextsThatAreNoReport)
{
    const std::string sheet = text_report_bytes(assignment_of(263), "");
    EXPECT_FALSE(read_report(""));
    EXPECT_FALSE(read_report("PK\x03\x04 binary"));
    // Four input lines only.
    const std::size_t fifth = sheet.find(" Celkovy proud");
    EXPECT_FALSE(read_report(sheet.substr(0, fifth)));
    // The results block deleted: the inputs are there, the block is not.
    const std::optional<ReportFacts> no_block =
        read_report(sheet.substr(0, sheet.find("Vystupni hodnoty:")));
    ASSERT_TRUE(no_block);
    EXPECT_FALSE(no_block->has_results_block);
    // The closing line cut off.
    const std::optional<ReportFacts> open = read_report(sheet.substr(0, sheet.rfind("\r\n++++") + 2));
    ASSERT_TRUE(open);
    EXPECT_TRUE(open->has_results_block);
    EXPECT_FALSE(open->results_block_closed);
    // A variant line that is no variant.
    std::string nine = sheet;
    nine.replace(nine.find("Zadani cislo :1"), 15, "Zadani cislo :9");
    EXPECT_FALSE(read_report(nine)->variant);
}

TEST(ReportReading, LabelsOfLines)
{
    const struct {
        const char* line;
        const char* label;
    } cases[] = {
        {" ALFA= 1.0E+0002 1/m", "ALFA"}, {"ALFA*h=", "ALFA*h"},
        {"  fi(Z/l) = x", "fi(Z/l)"},     {" abs[Jmin/J0] v %=  3 %", "abs[Jmin/J0] v %"},
        {"no equals sign ", "no equals sign"}, {"   ", ""},
        {"= 5", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(line_label(c.line), c.label) << c.line;
}

TEST(ReportReading, ACollectionCutInItsLastBlockKeepsTheWholeOnes)
{
    const std::string first = data_file_bytes(assignment_of(263), OpenMode::append_or_create);
    const std::string second = data_file_bytes(assignment_of(1000), OpenMode::append_or_create);
    for (std::size_t cut = 0; cut < second.size(); cut += 7) {
        const std::vector<std::string> blocks = collection_blocks(first + second.substr(0, cut));
        ASSERT_EQ(blocks.size(), 1u) << cut;
        EXPECT_EQ(blocks[0], data_file_bytes(assignment_of(263), OpenMode::create));
    }
}

}  // namespace
}  // namespace zerizo
