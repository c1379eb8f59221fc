// The slips that explain a marked answer: what a student did wrong when his
// number lies outside the 5 % rule, found by undoing one slip at a time and
// judging the corrected answer by the same rule,
//     |corrected / reference - 1| < 0.05.
//
// Every slip is one row of the table slip_table(): its name (ASCII, for
// files and tests), its Czech text and its test. The tests run in the
// order of the table, and the first that explains the answer names it, so
// an answer gets one explanation: the reading of the line first (a blank
// field, a decimal comma), then an error carried from the student's own
// earlier answers, then the factors (a power of ten, 2π, √2, 2, ...),
// each also with the wrong sign, and last a shifted line. When the sheet
// has more or fewer result lines than its solution, the shifted line is
// tried right after the reading of the line.
//
// An accepted answer is never explained.
#ifndef ZERIZO_COURSE_CHECK_SLIPS_H
#define ZERIZO_COURSE_CHECK_SLIPS_H

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "generator/variant.h"

namespace zerizo::course {

enum class Slip : unsigned char {
    blank_field,
    decimal_comma,
    line_shifted,
    carried_error,
    power_of_ten,
    wrong_sign,
    two_pi,
    root_two,
    factor_two,
    reciprocal,
    degrees,
    percent_fraction,
    full_turn,
};

// One judged line of a sheet, as the slips see it.
struct JudgedLine {
    std::string label;        // of the result in the solution
    std::string unit;         // of the result: "m", "rad", " %", " ", ...
    std::string answer_line;  // as the checker read it from the sheet
    double answer = 0;        // the value as the checker read it
    double reference = 0;     // the value of the solution line
    bool accepted = false;
    bool missing = false;     // the sheet has no line of this result's label
};

// The given values of the assignment in SI units, as the solution prints
// them: the current I of variant 1, the density Jmax (A/m²) of variant 2,
// Jmin (A/m²) of variant 3; the others are 0.
struct GivenValues {
    double f = 0;
    double GAMA = 0;
    double h = 0;
    double h_b = 0;
    double I = 0;
    double Jmax = 0;
    double Jmin = 0;
};

// What explains one line.
struct SlipFinding {
    std::vector<Slip> slips;  // empty: accepted, or nothing explains it
    std::string detail;       // Czech: the factor, the unit, the lines used
    double corrected = 0;     // the answer with the slips undone
};

// A whole sheet, for the tests of the table.
struct SheetLines {
    Variant variant = Variant::total_current;
    GivenValues given;
    std::vector<JudgedLine> lines;  // the judged lines, in the order of the results
    bool count_differs = false;     // the sheet has more or fewer result lines
};

struct SlipRow {
    Slip slip;
    std::string_view name;
    std::string_view text;  // Czech, UTF-8
    // Whether the slip explains line `at` of the sheet; fills the finding.
    bool (*test)(const SheetLines& sheet, std::size_t at, SlipFinding& finding);
};

std::span<const SlipRow> slip_table();
const SlipRow& slip_row(Slip slip);

// One finding per line of `sheet.lines`.
std::vector<SlipFinding> find_slips(const SheetLines& sheet);

// An error carried forward: a result computed by the variant's own formula
// from other results and the given values.
struct CarriedRelation {
    unsigned variants;                     // bit 1 << n for variant n
    std::string_view target;               // the label of the result
    std::array<std::string_view, 2> uses;  // the labels of the results it uses; "" for none
    std::string_view formula;              // as the feedback prints it
    // The result from the given values and the values of `uses`.
    double (*value)(const GivenValues& given, const double* used);
};

std::span<const CarriedRelation> carried_relations();

}  // namespace zerizo::course

#endif
