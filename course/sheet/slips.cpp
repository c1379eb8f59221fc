#include "course/sheet/slips.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <optional>

#include "checker/line_value.h"
#include "course/base/text_encoding.h"

namespace zerizo::course {

namespace {

constexpr double pi = std::numbers::pi;
constexpr double sqrt2 = std::numbers::sqrt2;

// How closely a true slip reproduces its factor, relative, besides the
// rounding of the digits the student wrote (written_rounding), which is
// added to it. The solution is printed to four significant digits (within
// 0.05 % of its value); a student who computes from the printed inputs gets
// what they give (JudgedLine::printed), which the band is also taken
// around. His own rounding of the values he carries between the steps, with
// five digits as the students' guide asks, moves that by a tenth of what
// the rounding of the inputs to four digits moves the solution (at most
// 0.7 %, where the cosh of (1+j)·ALFA*h magnifies it), and π or √2 taken
// with three or four digits by some hundredths of a per cent. A student who
// made the slip and nothing else lands within 0.5 % of the factor undone.
// The band is what decides how many random wrong numbers find a cause by
// it: about its width over the range of factors from 1/8 to 8, 0.25 % per
// factor tried and value it is taken around.
constexpr double slip_tolerance = 0.005;
// How closely an answer computed from the student's own earlier answers
// reproduces the relation's value from them, relative, besides the
// rounding of the digits written in the answer and what the rounding of
// those earlier answers moves the value by (carried_error), both added.
// What is left is the student's own arithmetic: the constants taken with
// three or four digits (π as 3.14 is 0.05 % off, and f1 takes it squared;
// √2 as 1.414 is 0.02 % off), the working values he carries between the
// steps (b, |cosh|, arg coth) with five digits and more, as the students'
// guide asks, each within 0.005 %, a few times that after the steps that
// magnify it. The given values he reads from the sheet as the solution
// prints them.
constexpr double carried_tolerance = 0.002;
// How far an accepted answer may lie from the solution while being what a
// careful student gets from the printed inputs, relative: past it the step
// is taken for the root of an error that a later step magnifies.
constexpr double inexact_tolerance = 0.01;
// The checker's own rule, for what a reading slip (a comma, a sign) leaves:
// the number read right would have been accepted.
constexpr double rule_tolerance = 0.05;
// The relative rounding of a value printed with four significant digits.
constexpr double printed_rounding = 5e-4;
// The least relative rounding of a value written with three significant
// digits: half a unit of the last of 1.00.
constexpr double least_digits_rounding = 5e-3;

// Whether `value` lies within `tolerance` of `target`, relatively.
bool near(double value, double target, double tolerance)
{
    return target != 0 && std::isfinite(value) && std::abs(value / target - 1) < tolerance;
}

bool printed_known(const JudgedLine& line)
{
    return line.printed_low < line.printed_high;
}

// Whether `corrected`, an answer with a slip undone, is the line's result:
// within `tolerance` of the solution, or of what the printed inputs give.
// Not within the whole reach of the rounding of the inputs: that reach is
// where the solution may lie, not where a student lands, and on an angle
// near 0 it spans the value several times over (some 0.005 rad around a few
// milliradians), so that a factor undone anywhere in it (×10 off by 44 %)
// would count.
bool reproduces(double corrected, const JudgedLine& line, double tolerance)
{
    return near(corrected, line.reference, tolerance) ||
           (printed_known(line) && near(corrected, line.printed, tolerance));
}

// How far `value` lies from the nearer of the solution and what the printed
// inputs give, in the line's unit.
double distance_to_result(double value, const JudgedLine& line)
{
    double d = std::abs(value - line.reference);
    if (printed_known(line))
        d = std::min(d, std::abs(value - line.printed));
    return d;
}

// Without the blanks around it; the checker skips blanks only.
std::string trimmed(std::string_view text)
{
    return course::trimmed(text, " ");
}

// The answer field: the text the checker reads, without the unit behind it.
std::string answer_field(const JudgedLine& line)
{
    std::string field = trimmed(checker::value_text(line.answer_line));
    const std::string unit = trimmed(line.unit);
    if (!unit.empty() && field.size() >= unit.size() &&
        field.compare(field.size() - unit.size(), unit.size(), unit) == 0)
        field = trimmed(std::string_view(field).substr(0, field.size() - unit.size()));
    return field;
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// The length of the number at the start of `text`: sign, digits, a
// decimal point with digits, an exponent; 0 when it holds no digit.
std::size_t number_length(std::string_view text)
{
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    std::size_t digits = 0;
    while (at < text.size() && is_digit(text[at]))
        ++at, ++digits;
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && is_digit(text[at]))
            ++at, ++digits;
    }
    if (digits == 0)
        return 0;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        std::size_t exponent = at + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-'))
            ++exponent;
        if (exponent < text.size() && is_digit(text[exponent])) {
            at = exponent;
            while (at < text.size() && is_digit(text[at]))
                ++at;
        }
    }
    return at;
}

// The comma of "277,6": a comma between two digits.
std::size_t decimal_comma_at(std::string_view text)
{
    for (std::size_t i = 1; i + 1 < text.size(); ++i)
        if (text[i] == ',' && is_digit(text[i - 1]) && is_digit(text[i + 1]))
            return i;
    return std::string_view::npos;
}

// Half a unit of the last digit written in the answer field's number.
double written_half_unit(const JudgedLine& line)
{
    const std::string field = answer_field(line);
    const std::string_view number(field.data(), number_length(field));
    const std::size_t point = number.find('.');
    const std::size_t e = number.find_first_of("eE");
    int decimals = 0;
    if (point != std::string_view::npos)
        for (std::size_t i = point + 1; i < number.size() && is_digit(number[i]); ++i)
            ++decimals;
    const int exponent = e == std::string_view::npos ? 0 : std::atoi(field.c_str() + e + 1);
    if (number.empty() || exponent - decimals < -400 || exponent - decimals > 400)
        return printed_rounding * std::abs(line.answer);
    return 0.5 * std::pow(10.0, exponent - decimals);
}

// Half a unit of the last digit of the number written in the answer field,
// in the line's unit: how far the student's own rounding of what he wrote
// may have moved it ("1.04E-03" by 5E-06, "277" by 0.5). At most that of
// three significant digits, which the students' guide says an answer needs:
// a number written with fewer ("1" read from "1 231 200") is no answer
// that a slip reproduces by the width of its rounding. Where the field
// holds no number of digits, that of four significant digits.
double written_rounding(const JudgedLine& line)
{
    return std::min(written_half_unit(line), least_digits_rounding * std::abs(line.answer));
}

// The same relative to the answer.
double relative_rounding(const JudgedLine& line)
{
    return line.answer == 0 ? 0 : written_rounding(line) / std::abs(line.answer);
}

bool blank_field(const SheetLines& sheet, std::size_t at, const SlipRow&, EarlierFindings,
                 SlipFinding& finding)
{
    const JudgedLine& line = sheet.lines[at];
    if (!answer_field(line).empty())
        return false;
    finding.slips = {Slip::blank_field};
    finding.detail = "čte se jako ";
    finding.detail += sheet_number(line.answer);
    if (line.answer != 0)
        finding.detail.append(" (z jednotky ").append(trimmed(line.unit)).append(")");
    finding.student_detail = finding.detail;
    finding.corrected = line.answer;
    return true;
}

bool decimal_comma(const SheetLines& sheet, std::size_t at, const SlipRow& row, EarlierFindings,
                   SlipFinding& finding)
{
    const JudgedLine& line = sheet.lines[at];
    std::string text(checker::value_text(line.answer_line));
    const std::size_t comma = decimal_comma_at(text);
    if (comma == std::string::npos)
        return false;
    text[comma] = '.';
    const double meant = checker::value_of_line("=" + text).to_double();
    if (!reproduces(meant, line, row.tolerance))
        return false;
    finding.slips = {Slip::decimal_comma};
    // The number with a point is the student's own; it gives nothing away.
    finding.detail = "čte se jako ";
    finding.detail.append(sheet_number(line.answer))
        .append(", s tečkou by to bylo ")
        .append(sheet_number(meant));
    finding.student_detail = finding.detail;
    finding.corrected = meant;
    return true;
}

// What a person or a spreadsheet puts between the groups of three digits
// of a long number: a blank, a no-break space (U+00A0 and the narrow
// U+202F in UTF-8, U+00A0 as the byte 0xA0 of the 8-bit code pages), a
// point or a comma. The checker ends the number at the first of them (at
// the second point), so "1 685 000" reads as 1 and "1.685.000" as 1.685.
struct GroupSeparator {
    std::string_view text;
    std::string_view name;  // Czech
    // The separated groups it takes at the least: one point between digits
    // is the decimal point that the sheet asks for.
    std::size_t least_groups;
};

constexpr GroupSeparator group_separators[] = {
    {" ", "mezera", 1},
    {"\xC2\xA0", "pevná mezera", 1},
    {"\xE2\x80\xAF", "úzká pevná mezera", 1},
    {"\xA0", "pevná mezera", 1},
    {",", "čárka", 1},
    {".", "tečka", 2},
};

// The number of `field` with `separator` between groups of exactly three
// digits taken out: a sign, one to three digits, then the separator and
// three digits once or more, each group ending where its three digits do;
// the decimals (behind a point, or a comma that is no separator here) and the
// rest of the field follow unchanged. Empty when the field is no number of
// that form. `comma` tells whether the decimals stand behind a comma.
std::string without_group_separators(std::string_view field, const GroupSeparator& separator,
                                     bool& comma)
{
    std::string number;
    std::size_t at = 0;
    if (at < field.size() && (field[at] == '+' || field[at] == '-'))
        number += field[at++];
    const std::size_t lead = at;
    while (at < field.size() && is_digit(field[at]))
        number += field[at++];
    if (at == lead || at - lead > 3)
        return {};
    std::size_t groups = 0;
    const std::string_view sep = separator.text;
    while (field.substr(at).starts_with(sep)) {
        const std::size_t group = at + sep.size();
        std::size_t end = group;
        while (end < field.size() && is_digit(field[end]))
            ++end;
        if (end - group != 3)
            break;
        number.append(field.substr(group, 3));
        at = end;
        ++groups;
    }
    if (groups < separator.least_groups)
        return {};
    comma = false;
    if (at + 1 < field.size() && is_digit(field[at + 1]) &&
        ((field[at] == '.' && sep != ".") || (field[at] == ',' && sep != ","))) {
        comma = field[at] == ',';
        number += '.';
        ++at;
    }
    number.append(field.substr(at));
    return number;
}

bool thousands_separator(const SheetLines& sheet, std::size_t at, const SlipRow& row,
                         EarlierFindings, SlipFinding& finding)
{
    const JudgedLine& line = sheet.lines[at];
    const std::string field = answer_field(line);
    for (const GroupSeparator& separator : group_separators) {
        bool comma = false;
        const std::string number = without_group_separators(field, separator, comma);
        if (number.empty())
            continue;
        const double meant = checker::value_of_line("=" + number).to_double();
        if (!reproduces(meant, line, row.tolerance))
            continue;
        finding.slips = {Slip::thousands_separator};
        if (comma)
            finding.slips.push_back(Slip::decimal_comma);
        // As with a comma, the number without its separators is the
        // student's own and gives nothing away.
        finding.detail = "oddělovač: ";
        finding.detail.append(separator.name)
            .append("; čte se jako ")
            .append(sheet_number(line.answer))
            .append(", bez oddělovačů by to bylo ")
            .append(sheet_number(meant));
        finding.student_detail = finding.detail;
        finding.corrected = meant;
        return true;
    }
    return false;
}

// An answer that is the solution of line `other` and not of its own.
bool belongs_to(const SheetLines& sheet, std::size_t at, std::size_t other, double tolerance)
{
    if (at >= sheet.lines.size() || other >= sheet.lines.size() || other == at)
        return false;
    const JudgedLine& line = sheet.lines[at];
    const JudgedLine& that = sheet.lines[other];
    return !line.missing && reproduces(line.answer, that, tolerance + relative_rounding(line)) &&
           !near(that.reference, line.reference, rule_tolerance);
}

// A run of answers one line off: this answer is the solution of the
// neighbour in direction `step`, and the run goes on through a neighbour
// of its own (the next answer of the run, or the one before it). A block
// with as many lines as the solution has moved its answers, not its lines.
// Where the count differs, one line is enough: the line added or deleted
// is the reason.
bool line_shifted(const SheetLines& sheet, std::size_t at, const SlipRow& row, EarlierFindings,
                  SlipFinding& finding)
{
    for (const std::ptrdiff_t step : {1, -1}) {  // from a skipped result first
        const std::size_t other = at + static_cast<std::size_t>(step);
        if (!belongs_to(sheet, at, other, row.tolerance))
            continue;
        const bool run = belongs_to(sheet, other, other + static_cast<std::size_t>(step),
                                    row.tolerance) ||
                         belongs_to(sheet, at - static_cast<std::size_t>(step), at, row.tolerance);
        if (!run && !sheet.count_differs)
            continue;
        finding.slips = {Slip::line_shifted};
        finding.detail = "odpověď o řádek posunutá: patří k výsledku „";
        finding.detail.append(sheet.lines[other].label)
            .append(step > 0 ? "“ o řádek níže" : "“ o řádek výše");
        if (sheet.count_differs)
            finding.detail += step > 0 ? " (řádek chybí)" : " (řádek přidán)";
        finding.student_detail = finding.detail;
        finding.corrected = sheet.lines[other].reference;
        return true;
    }
    return false;
}

bool answers_swapped(const SheetLines& sheet, std::size_t at, const SlipRow& row,
                     EarlierFindings, SlipFinding& finding)
{
    for (std::size_t other = 0; other < sheet.lines.size(); ++other) {
        if (!belongs_to(sheet, at, other, row.tolerance) ||
            !belongs_to(sheet, other, at, row.tolerance))
            continue;
        const std::size_t first = std::min(at, other);
        const std::size_t second = std::max(at, other);
        finding.slips = {Slip::answers_swapped};
        finding.detail = "dvě odpovědi prohozené: ";
        finding.detail.append(sheet.lines[first].label)
            .append(" a ")
            .append(sheet.lines[second].label);
        finding.student_detail = finding.detail;
        finding.corrected = sheet.lines[other].reference;
        return true;
    }
    return false;
}

// The line of `label` before line `before`; npos when there is none.
std::size_t earlier_line(const SheetLines& sheet, std::string_view label, std::size_t before)
{
    for (std::size_t i = 0; i < before && i < sheet.lines.size(); ++i)
        if (sheet.lines[i].label == label)
            return i;
    return std::string_view::npos;
}

// The student's values of the results a relation uses, and which of them
// are wrong.
struct RelationInputs {
    std::array<double, max_relation_uses> used{};
    std::array<double, max_relation_uses> rounding{};  // of each, in its unit
    std::size_t count = 0;
    std::size_t root_line = std::string_view::npos;     // the first wrong step behind them
    std::size_t first_wrong = std::string_view::npos;   // of the inputs themselves
    std::size_t inexact_root = std::string_view::npos;  // an accepted input off
    std::string values;  // Czech, for the teacher: each label with its value
    std::string names;   // Czech, for the student: the labels only
};

// The inputs of `relation` for line `at`; none when one of them has no
// earlier line.
std::optional<RelationInputs> relation_inputs(const SheetLines& sheet, std::size_t at,
                                              const CarriedRelation& relation,
                                              EarlierFindings earlier)
{
    RelationInputs in;
    for (; in.count < relation.uses.size() && !relation.uses[in.count].empty(); ++in.count) {
        const std::size_t source = earlier_line(sheet, relation.uses[in.count], at);
        if (source == std::string_view::npos)
            return std::nullopt;
        const JudgedLine& from = sheet.lines[source];
        // A result without its line: the student's value is not known.
        in.used[in.count] = from.missing ? from.reference : from.answer;
        in.rounding[in.count] = from.missing ? printed_rounding * std::abs(from.reference)
                                             : written_rounding(from);
        const bool wrong = !from.accepted && !from.missing;
        // Accepted, but further off than a number read from the sheet
        // may be: a step that makes a later one, which magnifies it
        // (the cosh of ALFA*h), fall outside the rule.
        const bool inexact = from.accepted && !from.from_printed &&
                             !near(from.answer, from.reference, inexact_tolerance);
        if (inexact)
            in.inexact_root = std::min(in.inexact_root, source);
        if (wrong) {
            // The first wrong step behind this input: the root of its
            // own carried error, or the input itself.
            std::size_t root = source;
            if (source < earlier.size() && !earlier[source].root.empty())
                root = earlier_line(sheet, earlier[source].root, source + 1);
            in.root_line = std::min(in.root_line, root);
            in.first_wrong = std::min(in.first_wrong, source);
        }
        in.values += in.values.empty() ? "" : ", ";
        in.values.append(from.label).append(" = ").append(sheet_number(in.used[in.count]));
        in.names += in.names.empty() ? "" : ", ";
        in.names += from.label;
        const char* mark = wrong ? " (chybně)" : inexact ? " (nepřesně)" : "";
        in.values += mark;
        in.names += mark;
    }
    return in;
}

// How far the rounding of the inputs to the digits the student wrote can
// move the relation's value: the sum of what each moves it by.
double relation_reach(const CarriedRelation& relation, const GivenValues& given,
                      const RelationInputs& in, double value)
{
    double reach = 0;
    for (std::size_t i = 0; i < in.count; ++i) {
        std::array<double, max_relation_uses> moved = in.used;
        moved[i] += in.rounding[i];
        const double other = relation.value(given, moved.data());
        if (std::isfinite(other))
            reach += std::abs(other - value);
    }
    return reach;
}

// The turns by which the answer lies off `value` within `band`: 0 within
// it; an angle may also come a full turn off the formula's, arg taken in
// another range than the solution's (atan2 in −π … π). None when neither.
std::optional<int> turns_off(const JudgedLine& line, double value, double band)
{
    if (std::abs(line.answer - value) <= band)
        return 0;
    if ((kind_of(line) & kind::angle) == 0)
        return std::nullopt;
    std::optional<int> turns;
    for (const int k : {1, -1})
        if (std::abs(line.answer - 2 * pi * k - value) <= band)
            turns = k;
    return turns;
}

// The texts of a carried error from the root's line.
void describe_carried(const SheetLines& sheet, const CarriedRelation& relation,
                      const RelationInputs& in, bool from_inexact, double value, int turns,
                      SlipFinding& finding)
{
    const JudgedLine& root = sheet.lines[in.root_line];
    finding.root = root.label;
    std::string head = "chyba přenesená z " + finding.root;
    if (in.first_wrong != in.root_line)
        head.append(" (přes ").append(sheet.lines[in.first_wrong].label).append(")");
    std::string student_head = head;
    if (from_inexact) {
        head.append(" (").append(root.label).append(" přijato, ale od řešení se liší o ");
        char percent[32];
        std::snprintf(percent, sizeof percent, "%+.1f %%",
                      (root.answer / root.reference - 1) * 100);
        head.append(percent).append(")");
        student_head.append(" (").append(root.label).append(" přijato, ale nepřesně)");
    }
    finding.detail = head;
    finding.detail.append(": ")
        .append(relation.formula)
        .append(" z vašich hodnot ")
        .append(in.values)
        .append(" dává ")
        .append(sheet_number(value));
    finding.student_detail = student_head;
    finding.student_detail.append(": krok ")
        .append(relation.formula)
        .append(" je správně spočten z vašich hodnot ")
        .append(in.names);
    if (turns != 0) {
        const std::string turn = turns > 0 ? " a úhel o 2π větší" : " a úhel o 2π menší";
        finding.detail += turn;
        finding.student_detail += turn;
    }
}

bool carried_error(const SheetLines& sheet, std::size_t at, const SlipRow& row,
                   EarlierFindings earlier, SlipFinding& finding)
{
    const JudgedLine& line = sheet.lines[at];
    for (const CarriedRelation& relation : carried_relations(sheet.variant)) {
        if (relation.target != line.label)
            continue;
        std::optional<RelationInputs> in = relation_inputs(sheet, at, relation, earlier);
        if (!in)
            continue;
        // Without a wrong input, an inexact one is the root.
        const bool from_inexact = in->root_line == std::string_view::npos;
        if (from_inexact) {
            if (in->inexact_root == std::string_view::npos)
                continue;
            in->root_line = in->inexact_root;
            in->first_wrong = in->inexact_root;
        }
        const double value = relation.value(sheet.given, in->used.data());
        if (!std::isfinite(value) || value == 0)
            continue;
        const double band = row.tolerance * std::abs(value) + written_rounding(line) +
                            relation_reach(relation, sheet.given, *in, value);
        const std::optional<int> turns = turns_off(line, value, band);
        if (!turns)
            continue;
        finding.slips = {Slip::carried_error};
        if (*turns != 0)
            finding.slips.push_back(Slip::full_turn);
        describe_carried(sheet, relation, *in, from_inexact, value, *turns, finding);
        finding.corrected = value;
        return true;
    }
    return false;
}

// The answer as the reference times one of `factors` (or its negative).
struct Factor {
    double factor;
    std::string detail;  // Czech: what the factor is
};

bool by_factor(const SheetLines& sheet, std::size_t at, const SlipRow& row, SlipFinding& finding,
               const std::vector<Factor>& factors)
{
    const JudgedLine& line = sheet.lines[at];
    for (const double sign : {1.0, -1.0})
        for (const Factor& f : factors) {
            const double corrected = line.answer / (sign * f.factor);
            if (!reproduces(corrected, line, row.tolerance + relative_rounding(line)))
                continue;
            finding.slips = {row.slip};
            if (sign < 0)
                finding.slips.push_back(Slip::wrong_sign);
            finding.detail = f.detail + (sign < 0 ? " a opačné znaménko" : "");
            finding.student_detail = finding.detail;
            finding.corrected = corrected;
            return true;
        }
    return false;
}

// The answer negated would have been accepted: within the checker's rule
// of the solution, or within the band of a slip of what the printed inputs
// give (their own acceptance of an angle, by the whole reach of their
// rounding, is too wide near 0 to name a cause by).
bool wrong_sign(const SheetLines& sheet, std::size_t at, const SlipRow& row, EarlierFindings,
                SlipFinding& finding)
{
    const JudgedLine& line = sheet.lines[at];
    if (!near(-line.answer, line.reference, row.tolerance) &&
        !(printed_known(line) &&
          near(-line.answer, line.printed, slip_tolerance + relative_rounding(line))))
        return false;
    finding.slips = {Slip::wrong_sign};
    finding.detail = "správně je " + sheet_number(-line.answer);
    finding.student_detail = "číslo je správné až na znaménko";
    finding.corrected = -line.answer;
    return true;
}

bool percent_fraction(const SheetLines& sheet, std::size_t at, const SlipRow& row,
                      EarlierFindings, SlipFinding& finding)
{
    return by_factor(sheet, at, row, finding, {{0.01, "podíl místo procent: chybí násobek 100"}});
}

bool degrees(const SheetLines& sheet, std::size_t at, const SlipRow& row, EarlierFindings,
             SlipFinding& finding)
{
    return by_factor(sheet, at, row, finding,
                     {{180 / pi, "úhel ve stupních místo v radiánech (×180/π)"}});
}

// An angle a whole number of turns off. Near ±π the negated answer lies
// near a turn too (π − ε negated is −π + ε, a turn from π + ε); where it is
// at least as close to the result, the sign is the slip, and the row of the
// sign names it.
bool full_turn(const SheetLines& sheet, std::size_t at, const SlipRow& row, EarlierFindings,
               SlipFinding& finding)
{
    const JudgedLine& line = sheet.lines[at];
    // An angle near 0 has no scale of its own: the band is that of 1 rad.
    const double written = written_rounding(line);
    const auto within = [&](double corrected, double target) {
        return std::abs(corrected - target) <
               row.tolerance * std::max(std::abs(target), 1.0) + written;
    };
    for (const int turns : {1, -1, 2, -2, 3, -3}) {
        const double corrected = line.answer - 2 * pi * turns;
        if (!within(corrected, line.reference) &&
            !(printed_known(line) && within(corrected, line.printed)))
            continue;
        if (distance_to_result(-line.answer, line) <= distance_to_result(corrected, line))
            return false;
        finding.slips = {Slip::full_turn};
        finding.detail = "úhel se liší o ";
        finding.detail.append(turns < 0 ? "−" : "")
            .append(std::to_string(std::abs(turns)))
            .append("·2π");
        finding.student_detail = finding.detail;
        finding.corrected = corrected;
        return true;
    }
    return false;
}

// "o tři řády" and the factor in words.
std::string orders_text(int power)
{
    static constexpr std::array<std::string_view, 13> counts = {
        "", "řád", "dva řády", "tři řády", "čtyři řády", "pět řádů", "šest řádů",
        "sedm řádů", "osm řádů", "devět řádů", "deset řádů", "jedenáct řádů", "dvanáct řádů"};
    static constexpr std::array<std::string_view, 13> times = {
        "", "desetkrát", "stokrát", "tisíckrát", "desettisíckrát", "stotisíckrát",
        "milionkrát", "desetmilionkrát", "stomilionkrát", "miliardkrát", "desetmiliardkrát",
        "stomiliardkrát", "bilionkrát"};
    const auto n = static_cast<std::size_t>(std::abs(power));
    std::string text = "chyba o ";
    text.append(counts[n]).append(": odpověď je ").append(times[n]);
    text += power > 0 ? " větší" : " menší";
    return text;
}

// The usual slip of a unit behind a power of ten on a line of that unit.
std::string power_detail(std::string_view unit, int power)
{
    const std::string u = trimmed(unit);
    std::string text = orders_text(power);
    if (u == "m" && power == 3)
        return text + ", délka v mm místo v m";
    if (u == "m" && power == -3)
        return text + ", záměna mm a m";
    if (u == "A/m*m" && power == -6)
        return text + ", hustota v A/mm² místo v A/m²";
    if (u == "A/m*m" && power == 6)
        return text + ", záměna A/mm² a A/m²";
    if (u == "Hz" && power == -3)
        return text + ", frekvence v kHz místo v Hz";
    if (u == "Hz" && power == 3)
        return text + ", záměna Hz a kHz";
    return text;
}

// A power of ten is a slip of the exponent or of a unit on any line; from
// ten on it lies outside the range of plain wrong numbers.
bool power_of_ten(const SheetLines& sheet, std::size_t at, const SlipRow& row, EarlierFindings,
                  SlipFinding& finding)
{
    std::vector<Factor> factors;
    for (int power = 1; power <= 12; ++power)
        for (const int p : {power, -power})
            factors.push_back({std::pow(10.0, p), power_detail(sheet.lines[at].unit, p)});
    return by_factor(sheet, at, row, finding, factors);
}

bool two_pi(const SheetLines& sheet, std::size_t at, const SlipRow& row, EarlierFindings,
            SlipFinding& finding)
{
    return by_factor(sheet, at, row, finding,
                     {{2 * pi, "odpověď je 2π krát větší: násobek 2π navíc (ω místo f)"},
                      {1 / (2 * pi), "odpověď je 2π krát menší: chybí násobek 2π (f místo ω)"}});
}

bool root_two(const SheetLines& sheet, std::size_t at, const SlipRow& row, EarlierFindings,
              SlipFinding& finding)
{
    return by_factor(sheet, at, row, finding,
                     {{1 / sqrt2, "odpověď je √2krát menší: efektivní hodnota místo amplitudy"},
                      {sqrt2, "odpověď je √2krát větší: amplituda přepočtená, jako by byla "
                              "efektivní hodnotou"}});
}

bool factor_two(const SheetLines& sheet, std::size_t at, const SlipRow& row, EarlierFindings,
                SlipFinding& finding)
{
    return by_factor(sheet, at, row, finding,
                     {{2, "odpověď je dvojnásobná: chybí ½ z P = ½·R·I² (nebo I jako efektivní "
                          "hodnota)"},
                      {0.5, "odpověď je poloviční: ½ navíc"}});
}

bool reciprocal(const SheetLines& sheet, std::size_t at, const SlipRow& row, EarlierFindings,
                SlipFinding& finding)
{
    const JudgedLine& line = sheet.lines[at];
    if (line.answer == 0)
        return false;
    for (const double sign : {1.0, -1.0}) {
        const double corrected = sign / line.answer;
        if (!reproduces(corrected, line, row.tolerance + relative_rounding(line)))
            continue;
        finding.slips = {Slip::reciprocal};
        if (sign < 0)
            finding.slips.push_back(Slip::wrong_sign);
        finding.detail = std::string("podíl obráceně: odpověď je 1/x místo x") +
                         (sign < 0 ? " a opačné znaménko" : "");
        finding.student_detail = finding.detail;
        finding.corrected = corrected;
        return true;
    }
    return false;
}

using namespace kind;

// The table, in the order in which the slips are tried, with the kinds of
// quantity each can occur on: √2 on what is an amplitude or an effective
// value (currents, densities and the power from them), 2π where f or ω
// goes in (the frequency f1 and the inductances, Li = X/ω), 2 and ½ on the
// power (the ½ of P = ½·R·I², or I taken as an effective value), degrees
// and turns on angles, the reciprocal on a pure ratio, the fraction on a
// percentage. A power of ten, a sign and the reading of a line occur on
// every line. A full turn goes before the sign: near ±π the negated
// answer passes the 5 % rule too, while the turn reproduces the answer
// (the turn gives way where the sign reproduces it as closely). The
// reciprocal goes before a power of ten: a ratio near 10 has 1/x within
// a per cent of x/100, and the reciprocal reproduces it exactly.
constexpr SlipRow table[] = {
    {Slip::blank_field, any, "blank_field", "prázdné pole: odpověď chybí", 0, blank_field},
    {Slip::decimal_comma, any, "decimal_comma",
     "desetinná čárka: číslo se čte jen po čárku, pište desetinnou tečku", rule_tolerance,
     decimal_comma},
    {Slip::thousands_separator, any, "thousands_separator",
     "oddělovač tisíců: číslo se čte jen po oddělovač, pište číslice bez mezer, teček a čárek "
     "(nebo s exponentem)",
     rule_tolerance, thousands_separator},
    {Slip::line_shifted, any, "line_shifted",
     "posunutá odpověď: patří k sousednímu výsledku", slip_tolerance, line_shifted},
    {Slip::answers_swapped, any, "answers_swapped", "záměna dvou odpovědí", slip_tolerance,
     answers_swapped},
    {Slip::carried_error, any, "carried_error",
     "chyba přenesená z dřívějších odpovědí: postup je správný, vstupní hodnoty ne",
     carried_tolerance, carried_error},
    {Slip::percent_fraction, percent, "percent_fraction", "podíl místo procent", slip_tolerance,
     percent_fraction},
    {Slip::degrees, angle, "degrees", "stupně místo radiánů", slip_tolerance, degrees},
    {Slip::full_turn, angle, "full_turn", "úhel posunutý o celé otáčky (násobek 2π)",
     slip_tolerance, full_turn},
    {Slip::wrong_sign, any, "wrong_sign", "opačné znaménko", rule_tolerance, wrong_sign},
    {Slip::reciprocal, ratio, "reciprocal", "převrácená hodnota", slip_tolerance, reciprocal},
    {Slip::power_of_ten, any, "power_of_ten",
     "chyba o řád či více (mocnina deseti, obvykle jednotka)", slip_tolerance, power_of_ten},
    {Slip::two_pi, frequency | inductance, "two_pi",
     "činitel 2π: záměna frekvence f a úhlové frekvence ω", slip_tolerance, two_pi},
    {Slip::root_two, current | density | power, "root_two",
     "činitel √2: záměna efektivní hodnoty a amplitudy", slip_tolerance, root_two},
    {Slip::factor_two, power, "factor_two", "činitel 2 nebo ½", slip_tolerance, factor_two},
};

}  // namespace

unsigned kind_of(const JudgedLine& line)
{
    static constexpr std::pair<std::string_view, unsigned> units[] = {
        {"1/m", attenuation}, {"", ratio},         {"A/m*m", density},    {"A", current},
        {"rad", angle},       {"%", percent},      {"Hz", frequency},     {"Ohm/m", impedance},
        {"H/m", inductance},  {"W/m", power},      {"m", length},
    };
    const std::string unit = trimmed(line.unit);
    for (const auto& [name, bits] : units)
        if (unit == name)
            return bits;
    return 0;
}

std::span<const SlipRow> slip_table()
{
    return table;
}

const SlipRow& slip_row(Slip slip)
{
    for (const SlipRow& row : table)
        if (row.slip == slip)
            return row;
    return table[0];
}

std::vector<SlipFinding> find_slips(const SheetLines& sheet)
{
    std::vector<SlipFinding> findings(sheet.lines.size());
    for (std::size_t at = 0; at < sheet.lines.size(); ++at) {
        const JudgedLine& line = sheet.lines[at];
        if (line.accepted || line.missing)
            continue;
        const unsigned bits = kind_of(line);
        SlipFinding& finding = findings[at];
        const EarlierFindings earlier(findings.data(), at);
        bool found = false;
        for (const SlipRow& row : table)
            if ((row.kinds & bits) != 0 && row.test(sheet, at, row, earlier, finding)) {
                found = true;
                break;
            }
        if (!found)
            finding = SlipFinding{};
    }
    return findings;
}

std::string reading_note(const JudgedLine& line)
{
    const std::string field = answer_field(line);
    const std::size_t length = number_length(field);
    if (length == 0)
        return {};
    const std::string rest = trimmed(std::string_view(field).substr(length));
    if (rest.empty())
        return {};
    std::string note = "čte se jako " + sheet_number(line.answer);
    if (rest.size() >= 2 && rest[0] == ',' && is_digit(rest[1]))
        return note + "; pište desetinnou tečku";
    return note + "; text „" + rest + "“ za číslem se nečte";
}

std::string sheet_number(double value)
{
    if (!std::isfinite(value))
        return "—";
    if (value == 0)
        return "0.000E+0000";
    char six[40];
    std::snprintf(six, sizeof six, "%.5E", value);
    const double target = std::strtod(six, nullptr);
    char text[40];
    for (int digits = 4; digits <= 6; ++digits) {
        std::snprintf(text, sizeof text, "%.*E", digits - 1, value);
        if (std::strtod(text, nullptr) == target)
            break;
    }
    // "2.777E+07": the exponent in four digits behind its sign.
    const std::string_view printed(text);
    const std::size_t e = printed.find('E');
    const int exponent = std::atoi(text + e + 1);
    char tail[16];
    std::snprintf(tail, sizeof tail, "E%c%04d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return std::string(printed.substr(0, e)) + tail;
}

}  // namespace zerizo::course
