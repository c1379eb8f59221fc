// The slips against constructed students: a sheet of an assignment filled
// in with its own solution, then a few lines changed the way a student gets
// them wrong: one slip each, some with two, answers shifted by a line or
// swapped, and errors carried from a wrong ALFA*h or ALFA through every
// later step. Each case names the diagnosis the changed lines must get;
// every other line must stay accepted and unexplained.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "course/sheet/carried_steps.h"
#include "course/sheet/printed_inputs.h"
#include "course/sheet/slips.h"
#include "tests/course/constructed_sheets.h"
#include "tests/support/assignment_sample.h"

namespace zerizo::course {
namespace {

using namespace constructed;

constexpr double pi = std::numbers::pi;

// What a marked line must get: its slips and, for a carried error, the
// first wrong step.
struct Diagnosis {
    std::vector<Slip> slips;
    std::string root = {};
};

struct Case {
    const char* name;
    const char* key;  // ABC, NOVAK: variant 1; AUU, Q: variant 2; A, ZZZ: variant 3
    std::function<Answers(const Solved&)> answers;
    // The marked lines; a chain names the lines that its error reaches.
    std::function<std::map<std::string, Diagnosis>(const Solved&)> expected;
};

// What the printed inputs give for `label`.
double printed_value(const Solved& a, const std::string& label)
{
    const std::optional<PrintedInputs> p = recompute_from_printed(a.solution);
    EXPECT_TRUE(p);
    std::size_t at = 0;
    while (result_lines(a.variant)[at].label != label)
        ++at;
    return p->results[at].value;
}

// One field: the reference of `label` times `factor`, with `unit` behind.
std::function<Answers(const Solved&)> scaled(std::string label, double factor, std::string unit)
{
    return [=](const Solved& a) {
        return Answers{{label, field(a.values.at(label) * factor, unit)}};
    };
}

std::function<std::map<std::string, Diagnosis>(const Solved&)> marked(
    std::map<std::string, Diagnosis> lines)
{
    return [=](const Solved&) { return lines; };
}

// A chain from a wrong ALFA*h or ALFA: the root unexplained, every other
// line that differs from the solution by 5 % or more carried from it.
std::function<std::map<std::string, Diagnosis>(const Solved&)> chain(double factor,
                                                                     bool from_alfa,
                                                                     int digits = 4)
{
    return [=](const Solved& a) {
        const std::string root = from_alfa ? "ALFA" : "ALFA*h";
        std::map<std::string, Diagnosis> lines;
        const std::optional<Feedback> f =
            feedback_of(a, sheet_with(a.solution, carried_chain(a, factor, from_alfa, digits)));
        for (const JudgedLine& line : f->sheet.lines) {
            if (line.accepted)
                continue;
            lines[line.label] = line.label == root ? Diagnosis{{}}
                                                   : Diagnosis{{Slip::carried_error}, root};
        }
        return lines;
    };
}

// The solution's value of `label` times `factor` as a person writes a long
// number: its whole digits in groups of three behind `separator`, then
// `decimals` digits behind `point`, and `unit` behind a blank.
std::function<Answers(const Solved&)> grouped(std::string label, double factor,
                                              std::string separator, std::string unit,
                                              int decimals = 0, char point = '.')
{
    return [=](const Solved& a) {
        char digits[64];
        std::snprintf(digits, sizeof digits, "%.*f", decimals,
                      std::abs(a.values.at(label) * factor));
        std::string whole(digits);
        std::string fraction;
        if (const std::size_t at = whole.find('.'); at != std::string::npos) {
            fraction = whole.substr(at + 1);
            whole.resize(at);
        }
        std::string text(1, ' ');
        for (std::size_t i = 0; i < whole.size(); ++i) {
            if (i > 0 && (whole.size() - i) % 3 == 0)
                text += separator;
            text += whole[i];
        }
        if (!fraction.empty())
            text.append(1, point).append(fraction);
        return Answers{{label, text + " " + unit}};
    };
}

// The answer fields of `labels` moved down the block by one line: each
// line holds the answer of the line above it.
std::function<Answers(const Solved&)> shifted(std::vector<std::string> labels)
{
    return [=](const Solved& a) {
        Answers answers;
        for (std::size_t i = 0; i + 1 < labels.size(); ++i)
            answers.push_back(
                {labels[i + 1], field(a.values.at(labels[i]), unit_of(a.variant, labels[i + 1]))});
        return answers;
    };
}

const std::vector<Case>& cases()
{
    static const std::vector<Case> table = {
        {"BlankField", "ABC", [](const Solved&) { return Answers{{"Jmin", "  A/m*m"}}; },
         marked({{"Jmin", {{Slip::blank_field}}}})},
        {"BlankAlfaReadsOneFromItsUnit", "AUU",
         [](const Solved&) { return Answers{{"ALFA", " 1/m"}}; },
         marked({{"ALFA", {{Slip::blank_field}}}})},
        {"DecimalComma", "ABC",
         [](const Solved& a) {
             std::string text = field(a.values.at("Rss/l"), "Ohm/m");  // d.dddddd E-dd
             text[2] = ',';
             return Answers{{"Rss/l", text}};
         },
         marked({{"Rss/l", {{Slip::decimal_comma}}}})},
        // ABC: Jmax = 1.026E+0006 and Jmin = 1.467E+0003 A/m², fi(J0) = 7.854E-0001 rad.
        {"ThousandsByBlanks", "ABC", grouped("Jmax", 1, " ", "A/m*m"),
         marked({{"Jmax", {{Slip::thousands_separator}}}})},
        {"ThousandsByNoBreakSpaces", "ABC", grouped("Jmax", 1, "\xC2\xA0", "A/m*m"),
         marked({{"Jmax", {{Slip::thousands_separator}}}})},
        {"ThousandsByNarrowNoBreakSpaces", "ABC", grouped("Jmax", 1, "\xE2\x80\xAF", "A/m*m"),
         marked({{"Jmax", {{Slip::thousands_separator}}}})},
        {"ThousandsByNoBreakSpaceBytes", "ABC", grouped("Jmin", 1.01, "\xA0", "A/m*m"),
         marked({{"Jmin", {{Slip::thousands_separator}}}})},
        {"ThousandsByPoints", "ABC", grouped("Jmax", 1.02, ".", "A/m*m"),
         marked({{"Jmax", {{Slip::thousands_separator}}}})},
        {"ThousandsByCommas", "ABC", grouped("Jmax", 0.98, ",", "A/m*m"),
         marked({{"Jmax", {{Slip::thousands_separator}}}})},
        {"ThousandByABlankWithDecimals", "ABC", grouped("Jmin", 1.0007, " ", "A/m*m", 2),
         marked({{"Jmin", {{Slip::thousands_separator}}}})},
        {"ThousandByABlankAndADecimalComma", "ABC",
         grouped("Jmin", 1.0007, " ", "A/m*m", 1, ','),
         marked({{"Jmin", {{Slip::thousands_separator, Slip::decimal_comma}}}})},
        // Digits in groups that are wrong all the same: no separator is named.
        {"WrongNumberInGroupsOfThree", "ABC", grouped("Jmax", 1.2, " ", "A/m*m"),
         marked({{"Jmax", {{}}}})},
        {"GroupsOfTwoAreNoThousands", "ABC",
         [](const Solved&) { return Answers{{"Jmin", " 14 67 A/m*m"}}; },
         marked({{"Jmin", {{}}}})},
        // A comma before three digits that give the answer as a decimal
        // comma is one; a single point is the decimal point.
        {"DecimalCommaBeforeThreeDigits", "ABC", grouped("fi(J0)", 1, "", "rad", 3, ','),
         marked({{"fi(J0)", {{Slip::decimal_comma}}}})},
        {"OnePointIsADecimalPoint", "ABC",
         [](const Solved& a) {
             char text[40];
             std::snprintf(text, sizeof text, " %.3f A/m*m", a.values.at("Jmax") * 1e-6);
             return Answers{{"Jmax", text}};
         },
         marked({{"Jmax", {{Slip::power_of_ten}}}})},
        {"MillimetresForMetres", "ABC", scaled("d", 1e3, "m"),
         marked({{"d", {{Slip::power_of_ten}}}})},
        {"AmperesPerSquareMillimetre", "A", scaled("Jmax", 1e-6, "A/m*m"),
         marked({{"Jmax", {{Slip::power_of_ten}}}})},
        {"KilohertzForHertz", "AUU", scaled("f1", 1e-3, "Hz"),
         marked({{"f1", {{Slip::power_of_ten}}}})},
        {"PowerOfTenWithWrongSign", "A", scaled("Li/l", -1e3, "H/m"),
         marked({{"Li/l", {{Slip::power_of_ten, Slip::wrong_sign}}}})},
        {"WrongSign", "ABC", scaled("fi(Jmin)", -1, "rad"),
         marked({{"fi(Jmin)", {{Slip::wrong_sign}}}})},
        {"TwoPiFForOmega", "ABC", scaled("Li/l", 2 * pi, "H/m"),
         marked({{"Li/l", {{Slip::two_pi}}}})},
        {"TwoPiOnTheFrequency", "NOVAK", scaled("f1", 1 / (2 * pi), "Hz"),
         marked({{"f1", {{Slip::two_pi}}}})},
        {"RootTwoEffectiveForPeak", "AUU", scaled("I", 1 / std::sqrt(2.0), "A"),
         marked({{"I", {{Slip::root_two}}}})},
        {"RootTwoOnADensity", "ABC", scaled("Jmin", std::sqrt(2.0), "A/m*m"),
         marked({{"Jmin", {{Slip::root_two}}}})},
        {"FactorTwo", "AUU", scaled("P/l", 2, "W/m"), marked({{"P/l", {{Slip::factor_two}}}})},
        {"FactorHalf", "A", scaled("P/l", 0.5, "W/m"), marked({{"P/l", {{Slip::factor_two}}}})},
        {"Reciprocal", "A",
         [](const Solved& a) {
             return Answers{{"ALFA*h", field(1 / a.values.at("ALFA*h"))}};
         },
         marked({{"ALFA*h", {{Slip::reciprocal}}}})},
        {"DegreesForRadians", "A", scaled("fi(I)", 180 / pi, "rad"),
         marked({{"fi(I)", {{Slip::degrees}}}})},
        {"FractionForPercentage", "ABC", scaled("abs[Jmin/J0] v %", 0.01, " %"),
         marked({{"abs[Jmin/J0] v %", {{Slip::percent_fraction}}}})},
        {"AngleByAFullTurn", "AUU",
         [](const Solved& a) {
             return Answers{{"fi(Jmin)", field(a.values.at("fi(Jmin)") + 2 * pi, "rad")}};
         },
         marked({{"fi(Jmin)", {{Slip::full_turn}}}})},
        // The reciprocal of a ratio near 10 (1/9.962E-02 = 10.04) lies
        // within a per cent of a power of ten too (100·9.962E-02): the
        // reciprocal reproduces it exactly and is named.
        {"ReciprocalOfARatioNearTen", "U",
         [](const Solved& a) { return Answers{{"Ref/Rss", field(1 / a.values.at("Ref/Rss"))}}; },
         marked({{"Ref/Rss", {{Slip::reciprocal}}}})},
        // QQ: fi(J0) = 3.145 rad, just above π. Negated, it lies a turn
        // from its value within 0.2 %, and a turn off it lies as near its
        // negative: each is named by the one that reproduces it exactly.
        {"SignOfAnAngleNearPi", "QQ", scaled("fi(J0)", -1, "rad"),
         marked({{"fi(J0)", {{Slip::wrong_sign}}}})},
        {"FullTurnOfAnAngleNearPi", "QQ",
         [](const Solved& a) {
             return Answers{{"fi(J0)", field(a.values.at("fi(J0)") - 2 * pi, "rad")}};
         },
         marked({{"fi(J0)", {{Slip::full_turn}}}})},
        // An angle of a few milliradians (fi(Jmin) = 7.250E-03), where the
        // rounding of the printed inputs moves it by some 0.005 rad: ten
        // times a wrong 1.041E-03 is 44 % off both the solution and what the
        // printed inputs give, and no power of ten.
        {"ATenthOfATinyAngleIsNoCause", "BB2CZ1DRIC85EFHW",
         [](const Solved&) { return Answers{{"fi(Jmin)", " 1.041E-03 rad"}}; },
         marked({{"fi(Jmin)", {{}}}})},
        // Two slips on one sheet, each named on its own line.
        {"TwoSlipsOnOneSheet", "AUU",
         [](const Solved& a) {
             return Answers{{"d", field(a.values.at("d") * 1e3, "m")},
                            {"P1/l", field(a.values.at("P1/l") * 2, "W/m")}};
         },
         marked({{"d", {{Slip::power_of_ten}}}, {"P1/l", {{Slip::factor_two}}}})},
        // A factor where it cannot occur is no cause: √2 on a resistance,
        // 2π on a width, ×1.37 anywhere.
        {"RootTwoOnAResistanceIsNoCause", "ABC", scaled("Rss/l", std::sqrt(2.0), "Ohm/m"),
         marked({{"Rss/l", {{}}}})},
        {"TwoPiOnAWidthIsNoCause", "A", scaled("b1", 2 * pi, "m"), marked({{"b1", {{}}}})},
        {"APlainWrongNumberIsNoCause", "A", scaled("Ref/l", 1.37, "Ohm/m"),
         marked({{"Ref/l", {{}}}})},
        // ALFA 30 % too large carried into ALFA*h and d by their formulas.
        {"CarriedFromAlfaIntoItsOwnSteps", "ABC",
         [](const Solved& a) {
             const double alfa = a.values.at("ALFA") * 1.3;
             return Answers{
                 {"ALFA", field(alfa, "1/m")},
                 {"ALFA*h", field(alfa * a.values.at("ALFA*h") / a.values.at("ALFA"))},
                 {"d", field(1 / alfa, "m")},
                 {"d1", field(1 / alfa / std::sqrt(10.0), "m")}};
         },
         marked({{"ALFA", {{}}},
                 {"ALFA*h", {{Slip::carried_error}, "ALFA"}},
                 {"d", {{Slip::carried_error}, "ALFA"}},
                 {"d1", {{Slip::carried_error}, "ALFA"}}})},
        // Rss/l a power of ten off, Ref/Rss from it; P/l, h1, b1 from a wrong I.
        {"CarriedThroughTheImpedanceBlock", "A",
         [](const Solved& a) {
             const Values& v = a.values;
             const double rss = v.at("Rss/l") * 1e3;
             const double current = v.at("I") * 1.25;
             return Answers{{"Rss/l", field(rss, "Ohm/m")},
                            {"Ref/Rss", field(v.at("Ref/l") / rss)},
                            {"I", field(current, "A")},
                            {"P/l", field(0.5 * v.at("Ref/l") * current * current, "W/m")},
                            {"h1", field(v.at("h1") * 1.25, "m")},
                            {"b1", field(v.at("b1") * 1.25, "m")}};
         },
         marked({{"Rss/l", {{Slip::power_of_ten}}},
                 {"Ref/Rss", {{Slip::carried_error}, "Rss/l"}},
                 {"I", {{}}},
                 {"P/l", {{Slip::carried_error}, "I"}},
                 {"h1", {{Slip::carried_error}, "I"}},
                 {"b1", {{Slip::carried_error}, "I"}}})},
        {"CarriedAngleOfVariantTwo", "AUU",
         [](const Solved& a) {
             return Answers{{"fi(I)", field(a.values.at("fi(I)") * 1.5, "rad")},
                            {"fi(Z/l)", field(-a.values.at("fi(I)") * 1.5, "rad")}};
         },
         marked({{"fi(I)", {{}}}, {"fi(Z/l)", {{Slip::carried_error}, "fi(I)"}}})},
        // Every later step computed from a wrong ALFA*h, or from a wrong
        // ALFA, in each variant.
        {"ChainFromAlfaHVariantOne", "ABC",
         [](const Solved& a) { return carried_chain(a, 1.3, false); }, chain(1.3, false)},
        {"ChainFromAlfaVariantOne", "NOVAK",
         [](const Solved& a) { return carried_chain(a, 0.8, true); }, chain(0.8, true)},
        {"ChainFromAlfaHVariantTwo", "AUU",
         [](const Solved& a) { return carried_chain(a, 1.2, false); }, chain(1.2, false)},
        {"ChainFromAlfaVariantTwo", "Q",
         [](const Solved& a) { return carried_chain(a, 1.4, true); }, chain(1.4, true)},
        {"ChainFromAlfaHVariantThree", "A",
         [](const Solved& a) { return carried_chain(a, 0.75, false); }, chain(0.75, false)},
        {"ChainFromAlfaVariantThree", "ZZZ",
         [](const Solved& a) { return carried_chain(a, 1.25, true); }, chain(1.25, true)},
        // The same chains written with three significant digits, the least
        // that the students' guide asks for: the rounding of what the
        // student wrote widens the band by its own width.
        {"ChainFromAlfaHVariantOneInThreeDigits", "ABC",
         [](const Solved& a) { return carried_chain(a, 1.3, false, 3); }, chain(1.3, false, 3)},
        {"ChainFromAlfaVariantTwoInThreeDigits", "Q",
         [](const Solved& a) { return carried_chain(a, 1.4, true, 3); }, chain(1.4, true, 3)},
        {"ChainFromAlfaHVariantThreeInThreeDigits", "A",
         [](const Solved& a) { return carried_chain(a, 0.75, false, 3); },
         chain(0.75, false, 3)},
        {"ChainFromAlfaVariantThreeInThreeDigits", "ZZZ",
         [](const Solved& a) { return carried_chain(a, 1.25, true, 3); }, chain(1.25, true, 3)},
        // fi(J0) of variant 3 from a wrong ALFA*h, with atan2 a full turn
        // below the solution's range.
        {"CarriedAngleInAnotherRange", "A",
         [](const Solved& a) {
             Answers answers = carried_chain(a, 0.75, false);
             for (auto& [label, text] : answers)
                 if (label == "fi(J0)") {
                     Assignment wrong = a.assignment;
                     wrong.f *= 0.75 * 0.75;
                     compute_variant(wrong);
                     text = field(wrong.fi_J0 - 2 * pi, "rad");
                 }
             return answers;
         },
         [](const Solved& a) {
             std::map<std::string, Diagnosis> lines = chain(0.75, false)(a);
             lines["fi(J0)"] = {{Slip::carried_error, Slip::full_turn}, "ALFA*h"};
             return lines;
         }},
        // A student who computes from the printed inputs, where their
        // rounding moves an angle near 0 far off the solution (−0.02154
        // against −0.02012), and then slips: the slip is named all the same.
        {"SignOnTopOfThePrintedInputs", "HNVQPGOD",
         [](const Solved& a) {
             return Answers{{"fi(Jmin)", field(-printed_value(a, "fi(Jmin)"), "rad")}};
         },
         marked({{"fi(Jmin)", {{Slip::wrong_sign}}}})},
        {"FullTurnOnTopOfThePrintedInputs", "HNVQPGOD",
         [](const Solved& a) {
             return Answers{{"fi(Jmin)", field(printed_value(a, "fi(Jmin)") + 2 * pi, "rad")}};
         },
         marked({{"fi(Jmin)", {{Slip::full_turn}}}})},
        // ALFA*h 3 % off, accepted, and every later step from it: what
        // the cosh magnifies out of the rule is carried from it.
        {"ChainFromAnAcceptedButInexactAlfaH", "A",
         [](const Solved& a) { return carried_chain(a, 1.03, false); },
         [](const Solved& a) {
             const std::optional<Feedback> f =
                 feedback_of(a, sheet_with(a.solution, carried_chain(a, 1.03, false)));
             EXPECT_TRUE(f->sheet.lines[1].accepted);
             std::map<std::string, Diagnosis> lines;
             for (const JudgedLine& line : f->sheet.lines)
                 if (!line.accepted)
                     lines[line.label] = Diagnosis{{Slip::carried_error}, "ALFA*h"};
             EXPECT_GE(lines.size(), 3u);
             return lines;
         }},
        // Answers within the 5 % rule are never explained, even where a
        // wrong earlier answer and a relation would fit them.
        {"AcceptedAnswersHaveNoSlip", "ABC",
         [](const Solved& a) {
             return Answers{{"ALFA", field(a.values.at("ALFA") * 1.3, "1/m")},
                            {"ALFA*h", field(a.values.at("ALFA*h") * 1.04)},
                            {"Z/l", field(a.values.at("Z/l") * 0.96, "Ohm/m")}};
         },
         marked({{"ALFA", {{}}}})},
        // Three answers each one line down, the count of lines unchanged:
        // a shift, and no factor on any of them.
        {"AnswersShiftedByALine", "ABC",
         shifted({"Z/l", "fi(Z/l)", "Ref/l", "Rss/l"}),
         marked({{"fi(Z/l)", {{Slip::line_shifted}}},
                 {"Ref/l", {{Slip::line_shifted}}},
                 {"Rss/l", {{Slip::line_shifted}}}})},
        {"TwoAnswersSwapped", "AUU",
         [](const Solved& a) {
             return Answers{{"Jmin", field(a.values.at("I"), "A/m*m")},
                            {"I", field(a.values.at("Jmin"), "A")}};
         },
         marked({{"Jmin", {{Slip::answers_swapped}}}, {"I", {{Slip::answers_swapped}}}})},
        // One answer that equals its neighbour's solution, the neighbour
        // itself right: no shift without a run of them.
        {"OneAnswerLikeItsNeighbourIsNoShift", "A",
         [](const Solved& a) {
             return Answers{{"Ref1/l", field(a.values.at("Z1/l"), "Ohm/m")}};
         },
         marked({{"Ref1/l", {{}}}})},
    };
    return table;
}

class SlipCase : public ::testing::TestWithParam<Case> {};

TEST_P(SlipCase, NamesTheSlipOfEachChangedLineAndNoOther)
{
    const Case& c = GetParam();
    const Solved a = assignment_of(c.key);
    const std::optional<Feedback> f = feedback_of(a, sheet_with(a.solution, c.answers(a)));
    ASSERT_TRUE(f);
    const std::map<std::string, Diagnosis> expected = c.expected(a);
    ASSERT_EQ(f->sheet.lines.size(), result_lines(a.variant).size());
    EXPECT_FALSE(f->sheet.count_differs);
    for (std::size_t i = 0; i < f->sheet.lines.size(); ++i) {
        const JudgedLine& line = f->sheet.lines[i];
        const SlipFinding& finding = f->findings[i];
        const auto want = expected.find(line.label);
        if (want == expected.end()) {
            EXPECT_TRUE(line.accepted) << line.label << ": " << line.answer_line;
            EXPECT_TRUE(finding.slips.empty()) << line.label;
            continue;
        }
        EXPECT_FALSE(line.accepted) << line.label << ": " << line.answer_line;
        EXPECT_EQ(finding.slips, want->second.slips)
            << line.label << ": " << line.answer_line << " -> " << finding.detail;
        EXPECT_EQ(finding.root, want->second.root) << line.label << ": " << finding.detail;
        if (!want->second.root.empty()) {
            // The root first, then the input it came through, if another,
            // or how far an accepted root is off.
            const std::string head = "chyba přenesená z " + want->second.root;
            EXPECT_EQ(finding.detail.rfind(head, 0), 0u) << finding.detail;
            const std::string after = finding.detail.substr(head.size(), 7);
            EXPECT_TRUE(after.starts_with(": ") || after.starts_with(" (")) << finding.detail;
        }
        // A factor undone gives the solution back, or what the printed
        // inputs give.
        const std::vector<Slip>& slips = want->second.slips;
        const bool factor = !slips.empty() && slips[0] != Slip::blank_field &&
                            slips[0] != Slip::carried_error && slips[0] != Slip::line_shifted &&
                            slips[0] != Slip::answers_swapped;
        if (factor) {
            const double c = finding.corrected;
            const double margin = 0.01 * std::max(std::abs(line.printed_low),
                                                   std::abs(line.printed_high));
            EXPECT_TRUE(std::abs(c / line.reference - 1) < 0.05 ||
                        (c >= line.printed_low - margin && c <= line.printed_high + margin))
                << line.label << ": " << c;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Slips, SlipCase, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

// The chains reach every later step that follows from ALFA*h and moves by
// 5 % or more with it (the angles of the impedance move less): they are
// not vacuous.
TEST(CarriedChains, ReachTheStepsThatFollowFromAlfaH)
{
    const struct {
        const char* key;
        double factor;  // of ALFA*h
        std::vector<std::string> labels;
    } chains[] = {
        {"ABC", 1.3, {"Jmax", "Jmin", "fi(Jmin)", "abs[Jmin/J0] v %", "f1", "Z/l", "Ref/l",
                      "Li/l", "Ref/Rss", "P/l"}},
        {"AUU", 1.2, {"Jmin", "fi(Jmin)", "abs[Jmin/J0] v %", "I", "psi", "f1", "Z/l", "Ref/l",
                      "Li/l", "Ref/Rss", "P/l", "P1/l"}},
        {"A", 0.75, {"Jmax", "fi(J0)", "I", "fi(I)", "Z/l", "Ref/l", "Li/l", "Ref/Rss", "Z1/l",
                     "Ref1/l", "Li1/l", "Ref1/Rss1", "P/l", "h1", "b1"}},
    };
    for (const auto& c : chains) {
        const Solved a = assignment_of(c.key);
        const std::optional<Feedback> f =
            feedback_of(a, sheet_with(a.solution, carried_chain(a, c.factor, false)));
        ASSERT_TRUE(f);
        std::map<std::string, const SlipFinding*> found;
        for (std::size_t i = 0; i < f->sheet.lines.size(); ++i)
            if (!f->sheet.lines[i].accepted)
                found[f->sheet.lines[i].label] = &f->findings[i];
        for (const std::string& label : c.labels) {
            const auto at = found.find(label);
            if (at == found.end()) {
                ADD_FAILURE() << c.key << ": " << label << " is not marked";
                continue;
            }
            EXPECT_EQ(at->second->slips, std::vector<Slip>{Slip::carried_error})
                << c.key << ": " << label;
            EXPECT_EQ(at->second->root, "ALFA*h") << c.key << ": " << label;
        }
    }
}

// The key words of the cases are of the variants their names say.
TEST(SlipCases, KeyWordsAreOfTheirVariants)
{
    for (const auto& [key, variant] :
         {std::pair{"ABC", Variant::total_current}, {"NOVAK", Variant::total_current},
          {"AUU", Variant::largest_density}, {"Q", Variant::largest_density},
          {"A", Variant::smallest_density}, {"ZZZ", Variant::smallest_density}})
        EXPECT_EQ(assignment_of(key).variant, variant) << key;
}

// Every slip of the table has a case above that names it.
TEST(SlipTable, EverySlipHasACaseAndATextOfItsOwn)
{
    std::map<Slip, int> named;
    for (const Case& c : cases()) {
        const Solved a = assignment_of(c.key);
        for (const auto& [label, diagnosis] : c.expected(a))
            for (const Slip slip : diagnosis.slips)
                ++named[slip];
    }
    std::map<std::string_view, int> texts;
    for (const SlipRow& row : slip_table()) {
        EXPECT_GT(named[row.slip], 0) << row.name;
        EXPECT_EQ(&slip_row(row.slip), &row);
        EXPECT_EQ(++texts[row.text], 1) << row.text;
        EXPECT_NE(row.kinds, 0u) << row.name;
        EXPECT_LE(row.tolerance, 0.05) << row.name;
    }
    EXPECT_EQ(slip_table().size(), 15u);
}

// Every relation of every variant holds for the solutions of that variant,
// so that a correct chain of answers is never taken for an error, and
// names results of its own variant only, each used one earlier in the
// block.
TEST(CarriedRelations, HoldForTheSolutionsOfTheirVariants)
{
    for (const char* key : {"ABC", "AUU", "A", "NOVAK", "ZZZ", "Q", "HNVQPGOD", "AIJKAHI"}) {
        const Solved a = assignment_of(key);
        const std::optional<Feedback> f = feedback_of(a, a.solution);
        ASSERT_TRUE(f);
        std::vector<std::string> order;
        for (const QuantityLine& line : result_lines(a.variant))
            order.emplace_back(line.label);
        const auto position = [&](std::string_view label) {
            return std::find(order.begin(), order.end(), label) - order.begin();
        };
        for (const CarriedRelation& r : carried_relations(a.variant)) {
            ASSERT_LT(position(r.target), static_cast<std::ptrdiff_t>(order.size())) << r.formula;
            double used[max_relation_uses] = {0, 0, 0};
            for (std::size_t i = 0; i < max_relation_uses && !r.uses[i].empty(); ++i) {
                ASSERT_LT(position(r.uses[i]), position(r.target)) << key << ": " << r.formula;
                used[i] = a.values.at(std::string(r.uses[i]));
            }
            // An angle near 0 has no scale of its own: within 0.01 rad
            // there, as the rounding of the printed values moves it.
            const double value = r.value(f->sheet.given, used);
            const double target = a.values.at(std::string(r.target));
            EXPECT_LT(std::abs(value - target), 0.01 * std::max(std::abs(target), 1.0))
                << key << ": " << r.formula << ": " << value << " for " << target;
        }
    }
}

// Every relation of the field's table of steps (a step's own or another
// route to its result), put the generator's own unrounded results and
// inputs, gives the generator's result in every assignment: the relations
// and the field code are the same steps. Relatively within 1e-9
// (the two evaluate their formulas in other orders and in double or long
// double, a few units of the last bit of a double apart, magnified by the
// cosh of a high conductor); an angle within 1e-9 rad, as near 0 it is the
// difference of two angles near the same value.
TEST(CarriedRelations, AgreeWithTheFieldCodeInEveryAssignment)
{
    std::size_t checked = 0;
    for (unsigned value = 0; value <= 32767; value += test::walk_stride) {
        Assignment a;
        ASSERT_EQ(make_assignment(static_cast<std::uint16_t>(value), a), std::nullopt);
        std::map<std::string_view, double> results;
        std::map<std::string_view, bool> angle;
        for (const QuantityLine& line : result_lines(a.variant)) {
            results[line.label] = a.*line.field;
            angle[line.label] = line.unit == "rad";
        }
        GivenValues given{a.f, a.GAMA, a.h, a.h_b, 0, 0, 0};
        if (a.variant == Variant::total_current)
            given.I = a.I;
        else if (a.variant == Variant::largest_density)
            given.Jmax = a.Jmax * 1e6;
        else
            given.Jmin = a.Jmin * 1e6;
        for (const FieldStep& row : field_steps(a.variant)) {
            if (!row.has_relation())
                continue;
            const StepRelation& r = row.relation;
            double used[max_relation_uses] = {0, 0, 0};
            for (std::size_t i = 0; i < max_relation_uses && !r.uses[i].empty(); ++i)
                used[i] = results.at(r.uses[i]);
            const double got = r.value(given, used);
            const double want = results.at(row.name);
            const double off = angle.at(row.name) ? std::abs(got - want)
                                                  : std::abs(got / want - 1);
            EXPECT_LT(off, 1e-9) << value << ": " << r.formula << ": " << got << " for " << want;
            ++checked;
        }
    }
    EXPECT_GT(checked, 20u * (32768 / test::walk_stride));
}

// The relations the diagnosis tries are the rows of the field's table that
// carry one, each as the row writes it and in the row's order, so that a
// step changed in the table is changed in the diagnosis and its texts.
TEST(CarriedRelations, AreTheRelationsOfTheTableOfSteps)
{
    for (const Variant variant :
         {Variant::total_current, Variant::largest_density, Variant::smallest_density}) {
        const std::span<const CarriedRelation> relations = carried_relations(variant);
        std::size_t at = 0;
        for (const FieldStep& row : field_steps(variant)) {
            if (!row.has_relation())
                continue;
            ASSERT_LT(at, relations.size()) << row.name;
            const CarriedRelation& r = relations[at++];
            EXPECT_EQ(r.target, row.name);
            EXPECT_EQ(r.uses, row.relation.uses) << row.name;
            EXPECT_EQ(r.formula, row.relation.formula);
            EXPECT_EQ(r.value, row.relation.value) << row.relation.formula;
        }
        EXPECT_EQ(at, relations.size());
        EXPECT_GE(at, 19u);
    }
}

// A line deleted from the block, or one added: the results are judged on
// the lines of their labels, so a deleted line is missing and nothing else
// is marked, and an added one costs nothing.
TEST(ChangedLineCount, ADeletedLineIsMissingAndAnAddedOneCostsNothing)
{
    const Solved a = assignment_of("ABC");
    std::string deleted = a.solution;
    std::size_t at = deleted.find(" Z/l=");
    deleted.erase(at, deleted.find("\r\n", at) + 2 - at);
    std::string added = a.solution;
    at = added.find(" Z/l=");
    // f1 written twice.
    added.insert(at, " f1= " + number(a.values.at("f1")) + " Hz\r\n");
    for (const bool is_deleted : {true, false}) {
        const std::optional<Feedback> f = feedback_of(a, is_deleted ? deleted : added);
        ASSERT_TRUE(f);
        EXPECT_TRUE(f->sheet.count_differs);
        for (std::size_t i = 0; i < f->sheet.lines.size(); ++i) {
            const JudgedLine& line = f->sheet.lines[i];
            const bool gone = is_deleted && line.label == "Z/l";
            EXPECT_EQ(line.accepted, !gone) << line.label;
            EXPECT_EQ(line.missing, gone) << line.label;
            EXPECT_TRUE(f->findings[i].slips.empty()) << line.label;
        }
        const std::string text = feedback_text(*f, "Jan Novák");
        EXPECT_EQ(text.find("█ chybí      Z/l\n    řádek s tímto popiskem v listu není\n") !=
                      std::string::npos,
                  is_deleted)
            << text;
    }
}

// Where the count of lines differs, one answer of its neighbour is a
// shift, and the detail says a line is added or missing; with the count
// unchanged it never does.
TEST(ShiftedAnswers, SayALineAddedOrMissingOnlyWhereTheCountDiffers)
{
    const Solved a = assignment_of("ABC");
    for (const bool count_differs : {false, true}) {
        SheetLines sheet = feedback_of(a, a.solution)->sheet;
        sheet.count_differs = count_differs;
        // Z/l holds fi(Z/l)'s answer, fi(Z/l) Ref/l's.
        const std::size_t z = 8;
        ASSERT_EQ(sheet.lines[z].label, "Z/l");
        for (const std::size_t i : {z, z + 1}) {
            sheet.lines[i].answer = sheet.lines[i + 1].reference;
            sheet.lines[i].accepted = false;
        }
        const std::vector<SlipFinding> findings = find_slips(sheet);
        for (const std::size_t i : {z, z + 1}) {
            EXPECT_EQ(findings[i].slips, std::vector<Slip>{Slip::line_shifted});
            EXPECT_EQ(findings[i].detail.rfind("odpověď o řádek posunutá: patří k výsledku „" +
                                                   sheet.lines[i + 1].label + "“ o řádek níže",
                                               0),
                      0u)
                << findings[i].detail;
            EXPECT_EQ(findings[i].detail.find("řádek chybí") != std::string::npos,
                      count_differs)
                << findings[i].detail;
            EXPECT_EQ(findings[i].detail.find("přidán"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace zerizo::course

namespace zerizo::course {
namespace {

// Two answers swapped are named together, in the order of the block, and
// get no factor.
TEST(SwappedAnswers, AreNamedAsAPair)
{
    using namespace constructed;
    const Solved a = assignment_of("AUU");
    const std::optional<Feedback> f = feedback_of(
        a, sheet_with(a.solution, {{"Jmin", field(a.values.at("I"), "A/m*m")},
                                   {"I", field(a.values.at("Jmin"), "A")}}));
    ASSERT_TRUE(f);
    std::size_t named = 0;
    for (std::size_t i = 0; i < f->sheet.lines.size(); ++i)
        if (!f->findings[i].slips.empty()) {
            ++named;
            EXPECT_EQ(f->findings[i].slips, std::vector<Slip>{Slip::answers_swapped});
            EXPECT_EQ(f->findings[i].detail, "dvě odpovědi prohozené: Jmin a I");
            EXPECT_EQ(f->findings[i].student_detail, f->findings[i].detail);
        }
    EXPECT_EQ(named, 2u);
}

}  // namespace
}  // namespace zerizo::course
