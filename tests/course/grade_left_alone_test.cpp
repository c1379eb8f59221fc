// Why a grade cell of a learning system's worksheet is left alone: a
// reason for each kind of row that has one, none for a row whose grade is
// filled.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "course/check/grading_worksheet.h"

namespace zerizo::course {
namespace {

WorksheetRow row_with(bool grade_cell, std::string maximum_text, std::optional<double> maximum)
{
    WorksheetRow row;
    if (grade_cell)
        row.grade_cell = CsvSpan{10, 12};
    row.maximum_grade_text = std::move(maximum_text);
    row.maximum_grade = maximum;
    return row;
}

TEST(GradeLeftAlone, ARowWithACellAndANumberedMaximumHasNoReason)
{
    const struct {
        WorksheetRow row;
        std::optional<std::string> why;
    } cases[] = {
        {row_with(true, "100,00", 100.0), std::nullopt},
        {row_with(true, "5", 5.0), std::nullopt},
        {row_with(false, "100,00", 100.0), "řádek nemá buňku známky"},
        {row_with(true, "", std::nullopt),
         "maximální známka je prázdná: úkol se hodnotí stupnicí, ne body"},
        {row_with(true, "A–F", std::nullopt),
         "maximální známka „A–F“ není číslo: úkol se hodnotí stupnicí, ne body"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(why_grade_left_alone(c.row), c.why) << c.row.maximum_grade_text;
}

}  // namespace
}  // namespace zerizo::course
