// The slips that explain a marked answer: what a student did wrong when his
// number lies outside the 5 % rule, found by undoing one slip at a time.
//
// Every slip is one row of the table slip_table(): its name (ASCII, for
// files and tests), its Czech text, the kinds of quantity it can occur on
// (√2 on currents, densities and powers, 2π on frequencies and
// inductances, degrees and full turns on angles, ...), how closely a true
// slip reproduces its factor, and its test. The tests run in the order of
// the table, and the first that explains the answer names it, so an answer
// gets one explanation: the reading of the line first (a blank field, a
// decimal comma, digits in groups of three with a separator between them),
// then an answer that belongs to another line (shifted by
// a line, or two answers swapped), then an error carried from the
// student's own earlier answers, then the factors (a power of ten, 2π,
// √2, 2, ...), each also with the wrong sign. What no row explains stays
// unexplained: no cause is named where none fits. A factor counts when the
// answer with it undone lies within the row's band of the solution or of
// what the printed inputs give, a band as narrow as the rounding of printed
// numbers allows (0.5 %, and the rounding of the digits the student wrote),
// not the 5 % rule: a random wrong number must not find a cause by the
// width of it. A carried error counts within 0.2 % of the relation's value
// from the student's own answers, plus the rounding of the digits written
// in the answer and what that of the answers it uses moves the value by.
//
// An accepted answer is never explained.
#ifndef ZERIZO_COURSE_SHEET_SLIPS_H
#define ZERIZO_COURSE_SHEET_SLIPS_H

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "course/sheet/carried_steps.h"
#include "generator/variant.h"

namespace zerizo::course {

enum class Slip : unsigned char {
    blank_field,
    decimal_comma,
    thousands_separator,
    line_shifted,
    answers_swapped,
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
    std::string label = {};        // of the result in the solution
    std::string unit = {};         // of the result: "m", "rad", " %", " ", ...
    std::string answer_line = {};  // as the checker read it from the sheet
    double answer = 0;        // the value as the checker read it
    double reference = 0;     // the value of the solution line
    bool accepted = false;
    bool from_printed = false;  // accepted as what the printed inputs give
    bool missing = false;     // the sheet has no line of this result's label
    // The reach of what the printed (rounded) inputs give for the result:
    // the unrounded inputs, and the solution from them, lie within it;
    // equal when not known.
    double printed_low = 0;
    double printed_high = 0;
    // What the printed inputs give, computed from them as they stand: what a
    // student who computes right gets, up to his own rounding. Known where
    // the reach is.
    double printed = 0;
};

// What explains one line.
struct SlipFinding {
    std::vector<Slip> slips;  // empty: accepted, or nothing explains it
    std::string detail;       // Czech, for the teacher: the factor, the unit, the values used
    std::string student_detail;  // Czech, for the student: the same without any value
                                 // that gives the solution away
    // Of a carried error: the label of the first wrong step behind it (or
    // of an accepted step whose small error a later step magnified).
    std::string root;
    double corrected = 0;     // the answer with the slips undone
};

// A whole sheet, for the tests of the table.
struct SheetLines {
    Variant variant = Variant::total_current;
    GivenValues given;
    std::vector<JudgedLine> lines;  // the judged lines, in the order of the results
    bool count_differs = false;     // the sheet has more or fewer result lines
};

// The kinds of quantity, by the unit of the result line, as bits.
namespace kind {
inline constexpr unsigned attenuation = 1u << 0;  // 1/m
inline constexpr unsigned ratio = 1u << 1;        // dimensionless: ALFA*h, Ref/Rss
inline constexpr unsigned density = 1u << 2;      // A/m²
inline constexpr unsigned current = 1u << 3;      // A
inline constexpr unsigned angle = 1u << 4;        // rad
inline constexpr unsigned percent = 1u << 5;      // %
inline constexpr unsigned frequency = 1u << 6;    // Hz
inline constexpr unsigned impedance = 1u << 7;    // Ω/m
inline constexpr unsigned inductance = 1u << 8;   // H/m
inline constexpr unsigned power = 1u << 9;        // W/m
inline constexpr unsigned length = 1u << 10;      // m
inline constexpr unsigned any = (1u << 11) - 1;
}  // namespace kind

// The kind of the line's quantity; 0 for a unit of no kind above.
unsigned kind_of(const JudgedLine& line);

// The findings of the lines before `at`, which a test may look at (the
// root of a carried error).
using EarlierFindings = std::span<const SlipFinding>;

struct SlipRow {
    Slip slip;
    unsigned kinds;  // the kinds of quantity the slip can occur on (bits of kind::)
    std::string_view name;
    std::string_view text;  // Czech, UTF-8
    // How far the answer with the slip undone may lie from the value it
    // must give, relative.
    double tolerance;
    // Whether the slip explains line `at` of the sheet; fills the finding.
    bool (*test)(const SheetLines& sheet, std::size_t at, const SlipRow& row,
                 EarlierFindings earlier, SlipFinding& finding);
};

std::span<const SlipRow> slip_table();
const SlipRow& slip_row(Slip slip);

// One finding per line of `sheet.lines`.
std::vector<SlipFinding> find_slips(const SheetLines& sheet);

// What the reading of an accepted line leaves unsaid: a decimal comma
// ("277,6" reads as 277) or other text behind the number. Empty when the
// field holds the number and its unit only.
std::string reading_note(const JudgedLine& line);

// A value in the notation of the sheets, d.dddE+dddd, with up to six
// significant digits where four do not give it: "2.777E+0007",
// "-1.23456E-0003".
std::string sheet_number(double value);

}  // namespace zerizo::course

#endif
