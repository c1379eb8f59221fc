// The learning system's grading worksheet read from arbitrary bytes: a
// worksheet filled with no grade is its own bytes; filled with a grade for
// every row, it is still a worksheet of the same rows, and every byte
// outside the grade and comment cells stays where it was.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "course/check/grading_worksheet.h"
#include "tests/fuzz/property.h"

using zerizo::fuzz::require;
namespace course = zerizo::course;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<course::GradingWorksheet> sheet = course::read_grading_worksheet(bytes);
    if (!sheet)
        return 0;
    require(course::filled_grading_worksheet(*sheet, {}) == bytes,
            "no grade leaves the worksheet as it is");
    std::vector<course::WorksheetGrade> grades;
    for (const course::WorksheetRow& row : sheet->rows)
        grades.push_back({row.participant, 0.5, "Přijato 1 z 2, \"dobře\""});
    const std::string filled = course::filled_grading_worksheet(*sheet, grades);
    const std::optional<course::GradingWorksheet> again = course::read_grading_worksheet(filled);
    require(again.has_value(), "a filled worksheet is a worksheet");
    require(again->rows.size() == sheet->rows.size(), "with the same rows");
    for (std::size_t i = 0; i < sheet->rows.size(); ++i) {
        require(again->rows[i].participant == sheet->rows[i].participant, "the same participants");
        require(again->rows[i].full_name == sheet->rows[i].full_name, "the same names");
        require(again->rows[i].email == sheet->rows[i].email, "the same emails");
    }
    return 0;
}
