/*
 * Checks that what the generator and the gradebook write can be read back. The sheet tests turn an
 * assignment into the bytes of a sheet and of its solution, compare the facts read from both, and
 * cut pieces out to see which facts remain. The gradebook test writes the same two rows in both
 * forms.
 */
#include <gtest/gtest.h>

#include <string>

#include "course/check/gradebook.h"
#include "course/check/sheet_reading.h"
#include "generator/generator.h"
#include "generator/output/quantity_lines.h"

namespace zerizo::course {
namespace {

// The result of key_word_value is dereferenced unchecked, so pass valid key words only; a refused
// assignment is recorded as a failure but still returned.
Assignment assignment_of(const char* key_word)
{
    Assignment a;
    EXPECT_EQ(make_assignment(*key_word_value(key_word), a), std::nullopt);
    return a;
}

TEST(SheetFacts, SheetAndSolutionOfOneAssignmentShareTheirInputs)
{
    // One key for each of the variants 1, 2 and 3, whose results blocks differ in length.
    for (const char* key : {"ABC", "AUU", "A"}) {
        const Assignment a = assignment_of(key);
        const std::string sheet =
            text_report_bytes(a, "Zadani cislo :9\r\nVstupni hodnoty:\r\n++++++++++++++\r\n");
        const std::optional<SheetFacts> s = read_sheet_facts(sheet);
        const std::optional<SheetFacts> u = read_sheet_facts(data_file_bytes(a, OpenMode::create));
        ASSERT_TRUE(s && u) << key;
        EXPECT_EQ(s->inputs, u->inputs) << key;
        EXPECT_EQ(s->variant, variant_number(a.variant)) << key;
        EXPECT_TRUE(s->has_results_block && s->results_block_closed) << key;
        EXPECT_EQ(s->result_lines, result_lines(a.variant).size()) << key;
        EXPECT_EQ(s->inputs[0].rfind(" Frekvence f=", 0), 0u) << key;
    }
    EXPECT_NE(inputs_key(read_sheet_facts(data_file_bytes(assignment_of("ABC"), OpenMode::create))->inputs),
              inputs_key(read_sheet_facts(data_file_bytes(assignment_of("ABD"), OpenMode::create))->inputs));
}

TEST(SheetFacts, BrokenSheets)
{
    const std::string sheet = text_report_bytes(assignment_of("ABC"), "");
    EXPECT_FALSE(read_sheet_facts(""));
    EXPECT_FALSE(read_sheet_facts("PK\x03\x04 binary"));
    // The results block deleted: the inputs are there, the block is not.
    const std::string no_block = sheet.substr(0, sheet.find("Vystupni hodnoty:"));
    const std::optional<SheetFacts> f = read_sheet_facts(no_block);
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->has_results_block);
    // A line deleted from the block.
    std::string short_one = sheet;
    const std::size_t at = short_one.find(" Jmax=");
    // The 2 takes the line end along, so no empty line stays behind; variant 1 has 17 results,
    // which leaves 16.
    short_one.erase(at, short_one.find("\r\n", at) + 2 - at);
    EXPECT_EQ(read_sheet_facts(short_one)->result_lines, 16u);
}

TEST(Gradebook, BothFormsReadBack)
{
    GradeRow judged{"novak", "Jan Novák", "NOVAK", 1, 15, 17, "hodnoceno", {{"ALFA", "1"}, {"d1", "0"}}};
    // A spreadsheet evaluates a cell that begins with =, so this id must not open a cell in either
    // form, yet must read back unchanged.
    GradeRow missing{"=cmd|' /C calc'!A0", "", "X", 2, 0, 18, "chybí: list neodevzdán", {}};
    for (const bool excel : {false, true}) {
        const std::string bytes = gradebook_bytes({judged, missing}, excel);
        EXPECT_EQ(bytes.rfind("\xEF\xBB\xBF", 0) == 0, excel);
        // 15 of 17 is 88.235 %, written 88,2 between semicolons or 88.2 between commas.
        EXPECT_NE(bytes.find(excel ? ";88,2;" : ",88.2,"), std::string::npos) << bytes;
        EXPECT_EQ(bytes.find("\n=cmd"), std::string::npos);
        EXPECT_EQ(bytes.find(excel ? ";=cmd" : ",=cmd"), std::string::npos);
        // The reader is not told the form, so it has to tell it from the bytes.
        const std::vector<GradeRow> rows = read_gradebook(bytes);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].id, "novak");
        EXPECT_EQ(rows[0].accepted, 15u);
        EXPECT_EQ(rows[0].marks, judged.marks);
        EXPECT_EQ(rows[1].id, missing.id);
        EXPECT_EQ(rows[1].status, missing.status);
    }
    const std::vector<std::string>& columns = result_columns();
    EXPECT_EQ(columns.front(), "ALFA");
    EXPECT_EQ(columns.size(), 29u);  // 17 of variant 1, 4 more of 2, 8 more of 3
}

}  // namespace
}  // namespace zerizo::course
