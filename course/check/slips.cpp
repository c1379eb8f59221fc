/*
 * Explains wrong answers on a judged sheet: for a line that was not accepted, a table of known
 * slips is tried in order, and the first test that matches gives the finding. A typical test
 * undoes one slip and asks through fits whether the result lands on the line's reference value;
 * the tests for plain factors share by_factor. The test for carried errors instead recomputes the
 * line from the student's own earlier answers, using the relations table. A test writes the
 * finding only when it matches, so the next one starts from an untouched finding. Where two slips
 * would explain the same answer, the table's order decides.
 */
#include "course/check/slips.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "checker/line_value.h"
#include "course/base/text_encoding.h"

namespace zerizo::course {

namespace {

constexpr double pi = std::numbers::pi;
constexpr double sqrt2 = std::numbers::sqrt2;

// The checker's rule on the corrected answer.
bool fits(double corrected, double reference)
{
    // The ratio makes the 5 % bound relative and sign-sensitive: 10.4 fits 10, while 10.6 and -10
    // do not. A zero reference is ruled out first because it cannot be divided by, so nothing fits
    // it.
    return reference != 0 && std::isfinite(corrected) &&
           std::abs(corrected / reference - 1) < 0.05;
}

// Formats a value for the finding's text with four significant digits, so 1234.56 becomes 1235 and
// 12345.6 becomes 1.235e+04; the short form stays well inside the buffer.
std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", value);
    return text;
}

// Without the blanks around it; the checker skips blanks only.
std::string trimmed(std::string_view text)
{
    // The qualified name is needed: inside this unnamed namespace the one-argument trimmed hides
    // the two-argument one of course.
    return course::trimmed(text, " ");
}

// The answer field: the text the checker reads, without the unit behind it.
std::string answer_field(const JudgedLine& line)
{
    std::string field = trimmed(checker::value_text(line.answer_line));
    const std::string unit = trimmed(line.unit);
    // The size test must come before the subtraction, which would wrap around for a field shorter
    // than its unit.
    if (!unit.empty() && field.size() >= unit.size() &&
        field.compare(field.size() - unit.size(), unit.size(), unit) == 0)
        field = trimmed(std::string_view(field).substr(0, field.size() - unit.size()));
    return field;
}

bool is_digit(char c)
{
    // Plain comparison works for bytes of 8-bit text, which may be negative as char; std::isdigit
    // would have undefined behaviour for those.
    return c >= '0' && c <= '9';
}

// Matches when nothing but blanks and the unit stands in the field. The checker may still have
// read a number out of the unit, so the detail tells the student which value was counted.
bool blank_field(const SheetLines& sheet, std::size_t at, SlipFinding& finding)
{
    const JudgedLine& line = sheet.lines[at];
    if (!answer_field(line).empty())
        return false;
    finding.slips = {Slip::blank_field};
    finding.detail = line.answer == 0 ? "čte se jako 0"
                                      : "čte se jako " + number(line.answer) + " (z jednotky " +
                                            trimmed(line.unit) + ")";
    // There is no slip to undo here, so the value as read is passed on.
    finding.corrected = line.answer;
    return true;
}

// Takes the first comma with a digit on both sides, puts a point in its place and has the
// checker's own reader evaluate the text again. With a reference of 1.5, the field 1,5 is read as
// 1; with the point it gives 1.5 and matches. A comma whose correction does not reach the
// reference is left for the later tests.
bool decimal_comma(const SheetLines& sheet, std::size_t at, SlipFinding& finding)
{
    const JudgedLine& line = sheet.lines[at];
    std::string text(checker::value_text(line.answer_line));
    std::size_t comma = std::string::npos;
    // Starting at 1 and stopping one short of the end keeps both neighbours inside the text; a
    // text of fewer than three characters skips the loop.
    for (std::size_t i = 1; i + 1 < text.size(); ++i)
        if (text[i] == ',' && is_digit(text[i - 1]) && is_digit(text[i + 1])) {
            comma = i;
            break;
        }
    if (comma == std::string::npos)
        return false;
    text[comma] = '.';
    // value_of_line is given a line, so the bare text is put behind an equals sign again.
    const double meant = checker::value_of_line("=" + text).to_double();
    if (!fits(meant, line.reference))
        return false;
    finding.slips = {Slip::decimal_comma};
    finding.detail = "čte se jako " + number(line.answer) + ", s tečkou by to bylo " + number(meant);
    finding.corrected = meant;
    return true;
}

// Compares the answer with the references of the two neighbouring lines. An answer of 5 where the
// own reference is 8 and the next line's is 5.1 belongs to the next line, so a line is missing
// above it.
bool line_shifted(const SheetLines& sheet, std::size_t at, SlipFinding& finding)
{
    const JudgedLine& line = sheet.lines[at];
    for (const std::size_t other : {at + 1, at - 1}) {  // a deleted line first
        // On the first line at - 1 wraps to the largest size_t, so this one test covers both ends
        // of the sheet.
        if (other >= sheet.lines.size())
            continue;
        const JudgedLine& neighbour = sheet.lines[other];
        // The second condition drops neighbours whose reference lies within 5 % of this line's
        // own: matching such a value would say nothing about a shift.
        if (fits(line.answer, neighbour.reference) && !fits(neighbour.reference, line.reference)) {
            finding.slips = {Slip::line_shifted};
            finding.detail = "odpověď patří k výsledku „" + neighbour.label + "“ " +
                             (other > at ? "o řádek níže (řádek chybí)"
                                         : "o řádek výše (řádek přidán)");
            // This is the neighbour's reference, the value the answer was matched with, not the
            // correct value of this line.
            finding.corrected = neighbour.reference;
            return true;
        }
    }
    return false;
}

// Gives the first line with the label, or null; the pointer leads into sheet.lines and is compared
// by position in carried_error.
const JudgedLine* line_of(const SheetLines& sheet, std::string_view label)
{
    for (const JudgedLine& line : sheet.lines)
        if (line.label == label)
            return &line;
    return nullptr;
}

// Looks for a relation of this variant that yields the line's answer from the student's own
// earlier answers, at least one of them wrong. If ALFA was answered 50 instead of 100, then d =
// 1/ALFA gives 0.02; an answer of 0.02 is a carried error although the reference is 0.01.
bool carried_error(const SheetLines& sheet, std::size_t at, SlipFinding& finding)
{
    const JudgedLine& line = sheet.lines[at];
    const unsigned bit = 1u << variant_number(sheet.variant);
    for (const CarriedRelation& relation : carried_relations()) {
        if ((relation.variants & bit) == 0 || relation.target != line.label)
            continue;
        double used[2] = {0, 0};
        bool complete = true;
        bool from_wrong = false;
        std::string values;
        // A relation has one or two sources; an empty label ends the list early.
        for (std::size_t i = 0; i < relation.uses.size() && !relation.uses[i].empty(); ++i) {
            const JudgedLine* source = line_of(sheet, relation.uses[i]);
            // A source must stand before the target line. Both pointers lead into the same vector,
            // so comparing them compares line positions.
            if (source == nullptr || source >= &line) {
                complete = false;
                break;
            }
            used[i] = source->answer;
            from_wrong = from_wrong || !source->accepted;
            values += (values.empty() ? "" : ", ") + source->label + " = " + number(source->answer) +
                      (source->accepted ? "" : " (chybně)");
        }
        // With all sources accepted nothing wrong was carried over, and the slip lies in this line
        // itself.
        if (!complete || !from_wrong)
            continue;
        // A zero answer used as a divisor gives infinity or NaN here; fits turns both down, so the
        // relations need no checks of their own.
        const double value = relation.value(sheet.given, used);
        if (!fits(line.answer, value))
            continue;
        finding.slips = {Slip::carried_error};
        finding.detail = std::string(relation.formula) + " z vašich hodnot " + values + " dává " +
                         number(value);
        // The value that follows from the student's inputs, which may be far from the line's
        // reference.
        finding.corrected = value;
        return true;
    }
    return false;
}

// The answer as the reference times one of `factors` (or its negative);
// `name` says in Czech what the factor is.
struct Factor {
    double factor;
    std::string detail;
};

// Divides the answer by each factor and tests the quotient against the reference. All factors are
// tried with a plain sign before any with the opposite one, so the simpler explanation wins. With
// a reference of 3, the answer -3000 fails for 1000 but fits for -1000, and is reported as the
// factor's slip together with wrong_sign.
bool by_factor(const SheetLines& sheet, std::size_t at, SlipFinding& finding, Slip slip,
               const std::vector<Factor>& factors)
{
    const JudgedLine& line = sheet.lines[at];
    for (const double sign : {1.0, -1.0})
        for (const Factor& f : factors) {
            const double corrected = line.answer / (sign * f.factor);
            if (!fits(corrected, line.reference))
                continue;
            finding.slips = {slip};
            if (sign < 0)
                finding.slips.push_back(Slip::wrong_sign);
            finding.detail = f.detail + (sign < 0 ? " a opačné znaménko" : "");
            finding.corrected = corrected;
            return true;
        }
    return false;
}

bool wrong_sign(const SheetLines& sheet, std::size_t at, SlipFinding& finding)
{
    const JudgedLine& line = sheet.lines[at];
    if (!fits(-line.answer, line.reference))
        return false;
    finding.slips = {Slip::wrong_sign};
    finding.detail = "správně je " + number(-line.answer);
    finding.corrected = -line.answer;
    return true;
}

bool is_angle(const JudgedLine& line)
{
    return trimmed(line.unit) == "rad";
}

// An answer of 0.25 for a reference of 25 matches. It has to be tried before power_of_ten, which
// would claim the same answer as 10^-2.
bool percent_fraction(const SheetLines& sheet, std::size_t at, SlipFinding& finding)
{
    return trimmed(sheet.lines[at].unit) == "%" &&
           by_factor(sheet, at, finding, Slip::percent_fraction,
                     {{0.01, "podíl místo procent: chybí násobek 100"}});
}

// Restricted to lines in radians: 45 divided by 180/π gives 0.785, which matches a reference of
// π/4.
bool degrees(const SheetLines& sheet, std::size_t at, SlipFinding& finding)
{
    return is_angle(sheet.lines[at]) &&
           by_factor(sheet, at, finding, Slip::degrees,
                     {{180 / pi, "úhel ve stupních místo v radiánech (×180/π)"}});
}

// Whole turns are added, not multiplied, so by_factor cannot find them. The answer 7 for a
// reference of 0.72 matches with one turn, as 7 - 6.283 = 0.717. A positive count means that the
// answer is too large.
bool full_turn(const SheetLines& sheet, std::size_t at, SlipFinding& finding)
{
    const JudgedLine& line = sheet.lines[at];
    if (!is_angle(line))
        return false;
    // Fewer turns come first; beyond three in either direction the difference is not taken for
    // this slip.
    for (const int turns : {1, -1, 2, -2, 3, -3}) {
        const double corrected = line.answer - 2 * pi * turns;
        if (!fits(corrected, line.reference))
            continue;
        finding.slips = {Slip::full_turn};
        finding.detail = "úhel se liší o " + std::to_string(turns) + "·2π";
        finding.corrected = corrected;
        return true;
    }
    return false;
}

// The usual slip of a unit behind a power of ten on a line of that unit.
std::string power_detail(std::string_view unit, int power)
{
    // A positive power means that the answer is too large: a length of 0.01 m written as 10 is off
    // by 10^3, hence millimetres. A density in A/mm² is too small by 10^-6.
    const std::string u = trimmed(unit);
    std::string text = "chyba o řád: 10^" + std::to_string(power);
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

bool power_of_ten(const SheetLines& sheet, std::size_t at, SlipFinding& finding)
{
    std::vector<Factor> factors;
    // Smaller powers come before larger ones, 24 factors in all. Neighbouring factors are ten
    // times apart, so with a tolerance of 5 % at most one of them can fit a given sign.
    for (int power = 1; power <= 12; ++power)
        for (const int p : {power, -power})
            factors.push_back({std::pow(10.0, p), power_detail(sheet.lines[at].unit, p)});
    return by_factor(sheet, at, finding, Slip::power_of_ten, factors);
}

// The first factor covers an answer too large, such as 314.16 for 50, and the second one too
// small, such as 7.96 for 50.
bool two_pi(const SheetLines& sheet, std::size_t at, SlipFinding& finding)
{
    return by_factor(sheet, at, finding, Slip::two_pi,
                     {{2 * pi, "násobek 2π navíc (záměna f a ω)"},
                      {1 / (2 * pi), "chybí násobek 2π (záměna f a ω)"}});
}

// An answer of 7.07 for a reference of 10 matches the first factor, 14.14 the second.
bool root_two(const SheetLines& sheet, std::size_t at, SlipFinding& finding)
{
    return by_factor(sheet, at, finding, Slip::root_two,
                     {{1 / sqrt2, "÷√2: efektivní hodnota místo amplitudy"},
                      {sqrt2, "×√2: záměna amplitudy a efektivní hodnoty"}});
}

bool factor_two(const SheetLines& sheet, std::size_t at, SlipFinding& finding)
{
    return by_factor(sheet, at, finding, Slip::factor_two,
                     {{2, "dvojnásobek (×2)"}, {0.5, "polovina (×½)"}});
}

// An answer of 0.2 for a reference of 5 matches. Since power_of_ten comes earlier in the table, 10
// for a reference of 0.1 is reported as 10^2 and not as a reciprocal.
bool reciprocal(const SheetLines& sheet, std::size_t at, SlipFinding& finding)
{
    const JudgedLine& line = sheet.lines[at];
    for (const double sign : {1.0, -1.0}) {
        const double corrected = sign / line.answer;
        // Zero has no reciprocal, so it is turned down whatever the quotient above came to.
        if (line.answer == 0 || !fits(corrected, line.reference))
            continue;
        finding.slips = {Slip::reciprocal};
        if (sign < 0)
            finding.slips.push_back(Slip::wrong_sign);
        finding.detail = std::string("převrácená hodnota") + (sign < 0 ? " a opačné znaménko" : "");
        finding.corrected = corrected;
        return true;
    }
    return false;
}

// The table, in the order in which the slips are tried.
constexpr SlipRow table[] = {
    {Slip::blank_field, "blank_field", "prázdné pole: odpověď chybí", blank_field},
    {Slip::decimal_comma, "decimal_comma",
     "desetinná čárka: číslo se čte jen po čárku, pište desetinnou tečku", decimal_comma},
    {Slip::carried_error, "carried_error",
     "chyba přenesená z dřívějších odpovědí: postup je správný, vstupní hodnoty ne",
     carried_error},
    {Slip::wrong_sign, "wrong_sign", "opačné znaménko", wrong_sign},
    {Slip::percent_fraction, "percent_fraction", "podíl místo procent", percent_fraction},
    {Slip::degrees, "degrees", "stupně místo radiánů", degrees},
    {Slip::full_turn, "full_turn", "úhel posunutý o celé otáčky (násobek 2π)", full_turn},
    {Slip::power_of_ten, "power_of_ten", "chyba o řád (mocnina deseti, obvykle jednotka)",
     power_of_ten},
    {Slip::two_pi, "two_pi", "činitel 2π: záměna frekvence f a úhlové frekvence ω", two_pi},
    {Slip::root_two, "root_two", "činitel √2: záměna efektivní hodnoty a amplitudy", root_two},
    {Slip::factor_two, "factor_two", "činitel 2 nebo ½", factor_two},
    {Slip::reciprocal, "reciprocal", "převrácená hodnota", reciprocal},
    {Slip::line_shifted, "line_shifted",
     "posunutý řádek: odpověď patří k sousednímu výsledku (řádek přidán nebo smazán)",
     line_shifted},
};

// Bit n stands for variant n, as carried_error builds its mask, so bit 0 stays unused and all is 2
// + 4 + 8 = 14.
constexpr unsigned v1 = 1u << 1, v2 = 1u << 2, v3 = 1u << 3, all = v1 | v2 | v3;

// The relations of the steps of each variant between a result and the
// results it is computed from. The current density J0 and the current I
// are results or given values depending on the variant.
const CarriedRelation relations[] = {
    {all, "ALFA*h", {"ALFA", ""}, "ALFA*h = ALFA·h",
     [](const GivenValues& g, const double* u) { return u[0] * g.h; }},
    {v1, "Z/l", {"Jmax", ""}, "Z/l = Jmax/(GAMA·I)",
     [](const GivenValues& g, const double* u) { return u[0] / (g.GAMA * g.I); }},
    {v2, "Z/l", {"I", ""}, "Z/l = Jmax/(GAMA·I)",
     [](const GivenValues& g, const double* u) { return g.Jmax / (g.GAMA * u[0]); }},
    {v3, "Z/l", {"Jmax", "I"}, "Z/l = Jmax/(GAMA·I)",
     [](const GivenValues& g, const double* u) { return u[0] / (g.GAMA * u[1]); }},
    {v1, "fi(Z/l)", {"fi(J0)", ""}, "fi(Z/l) = fi(J0)",
     [](const GivenValues&, const double* u) { return u[0]; }},
    {v2, "fi(Z/l)", {"fi(I)", ""}, "fi(Z/l) = −fi(I)",
     [](const GivenValues&, const double* u) { return -u[0]; }},
    {v3, "fi(Z/l)", {"fi(J0)", "fi(I)"}, "fi(Z/l) = fi(J0) − fi(I)",
     [](const GivenValues&, const double* u) { return u[0] - u[1]; }},
    {all, "Ref/l", {"Z/l", "fi(Z/l)"}, "Ref/l = Z/l·cos fi(Z/l)",
     [](const GivenValues&, const double* u) { return u[0] * std::cos(u[1]); }},
    {all, "Li/l", {"Z/l", "fi(Z/l)"}, "Li/l = Z/l·sin fi(Z/l)/(2π·f)",
     [](const GivenValues& g, const double* u) { return u[0] * std::sin(u[1]) / (2 * pi * g.f); }},
    {all, "Ref/Rss", {"Ref/l", "Rss/l"}, "Ref/Rss = (Ref/l)/(Rss/l)",
     [](const GivenValues&, const double* u) { return u[0] / u[1]; }},
    {v1, "abs[Jmin/J0] v %", {"Jmax", "Jmin"}, "abs[Jmin/J0] = 100·Jmin/Jmax",
     [](const GivenValues&, const double* u) { return 100 * u[1] / u[0]; }},
    {v2, "abs[Jmin/J0] v %", {"Jmin", ""}, "abs[Jmin/J0] = 100·Jmin/Jmax",
     [](const GivenValues& g, const double* u) { return 100 * u[0] / g.Jmax; }},
    {v2, "psi", {"fi(Jmin)", ""}, "psi = −fi(Jmin)",
     [](const GivenValues&, const double* u) { return -u[0]; }},
    {v1, "P/l", {"Ref/l", ""}, "P/l = ½·Ref/l·I²",
     [](const GivenValues& g, const double* u) { return 0.5 * u[0] * g.I * g.I; }},
    {v2 | v3, "P/l", {"Ref/l", "I"}, "P/l = ½·Ref/l·I²",
     [](const GivenValues&, const double* u) { return 0.5 * u[0] * u[1] * u[1]; }},
    {v3, "Rss1/l", {"Rss/l", ""}, "Rss1/l = Rss/l",
     [](const GivenValues&, const double* u) { return u[0]; }},
    {v3, "Ref1/l", {"Z1/l", "fi(Z1/l)"}, "Ref1/l = Z1/l·cos fi(Z1/l)",
     [](const GivenValues&, const double* u) { return u[0] * std::cos(u[1]); }},
    {v3, "Li1/l", {"Z1/l", "fi(Z1/l)"}, "Li1/l = Z1/l·sin fi(Z1/l)/(20π·f)",
     [](const GivenValues& g, const double* u) {
         // The divisor is ten times that of Li/l: with f = 50 it is 3141.6 instead of 314.16.
         return u[0] * std::sin(u[1]) / (20 * pi * g.f);
     }},
    {v3, "Ref1/Rss1", {"Ref1/l", "Rss1/l"}, "Ref1/Rss1 = (Ref1/l)/(Rss1/l)",
     [](const GivenValues&, const double* u) { return u[0] / u[1]; }},
    {v3, "h1", {"I", "Jmax"}, "h1 = 10·I/(b·Jmax), b = h/(h/b)",
     [](const GivenValues& g, const double* u) { return 10 * u[0] / (g.h / g.h_b * u[1]); }},
    {v3, "b1", {"h1", ""}, "b1 = h1/(h/b)",
     [](const GivenValues& g, const double* u) { return u[0] / g.h_b; }},
    {all, "d", {"ALFA", ""}, "d = 1/ALFA",
     [](const GivenValues&, const double* u) { return 1 / u[0]; }},
    {v1, "d1", {"d", ""}, "d1 = d/√10",
     [](const GivenValues&, const double* u) { return u[0] / std::sqrt(10.0); }},
};

}  // namespace

// The span refers to a constant array that lives as long as the program, so callers may keep it;
// its order is the order of trial.
std::span<const SlipRow> slip_table()
{
    return table;
}

// A slip without a row gets the first one, blank_field, so the reference returned leads to a real
// row in any case.
const SlipRow& slip_row(Slip slip)
{
    for (const SlipRow& row : table)
        if (row.slip == slip)
            return row;
    return table[0];
}

// Holds the relations of all variants together; a caller has to test the variants mask itself, as
// carried_error does.
std::span<const CarriedRelation> carried_relations()
{
    return relations;
}

// Returns one finding for each line, at the same index. Accepted lines and lines that no test
// explains keep an empty finding, so the two are told apart by the line's accepted flag.
std::vector<SlipFinding> find_slips(const SheetLines& sheet)
{
    std::vector<SlipFinding> findings(sheet.lines.size());
    for (std::size_t at = 0; at < sheet.lines.size(); ++at) {
        if (sheet.lines[at].accepted)
            continue;
        SlipFinding& finding = findings[at];
        // A sheet with a line too many or too few: after the reading of a
        // line the shift explains best, before any factor does.
        bool found = false;
        // The first match ends the search, so moving a row in the table changes what students are
        // told.
        for (const SlipRow& row : table) {
            // The carried_error row marks the place for the early shift test: after blank_field
            // and decimal_comma, before the rest. When the line count is as expected, line_shifted
            // gets its turn last, as an explanation for what nothing else fits.
            if (row.slip == Slip::carried_error && sheet.count_differs &&
                line_shifted(sheet, at, finding)) {
                found = true;
                break;
            }
            if (row.test(sheet, at, finding)) {
                found = true;
                break;
            }
        }
        if (!found)
            finding = SlipFinding{};
    }
    return findings;
}

}  // namespace zerizo::course
