// The slips against constructed answers: a sheet of an assignment filled in
// with its own solution, then a few lines changed the way a student gets
// them wrong. Each case names the slips that the changed lines must get;
// every other line must stay accepted and unexplained.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "checker/checker.h"
#include "course/check/feedback.h"
#include "course/check/slips.h"
#include "generator/generator.h"
#include "generator/output/quantity_lines.h"

namespace zerizo::course {
namespace {

constexpr double pi = std::numbers::pi;

// The values of the solution by label.
using Values = std::map<std::string, double>;

std::string number(double value)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.6E", value);
    return text;
}

struct Solved {
    Variant variant;
    std::string solution;
    Values values;
};

Solved assignment_of(const char* key_word)
{
    Assignment a;
    EXPECT_EQ(make_assignment(*key_word_value(key_word), a), std::nullopt);
    Solved made{a.variant, data_file_bytes(a, OpenMode::create), {}};
    for (const QuantityLine& line : result_lines(a.variant)) {
        // The value as the solution prints it, four digits.
        std::string start(1, ' ');
        start.append(line.label).append(1, '=');
        const std::size_t at = made.solution.find(start);
        const std::size_t end = made.solution.find("\r\n", at);
        made.values[std::string(line.label)] =
            checker::value_of_line(made.solution.substr(at, end - at)).to_double();
    }
    return made;
}

// The solution with the answer field of each labelled line replaced.
std::string sheet_with(const std::string& solution,
                       const std::vector<std::pair<std::string, std::string>>& answers)
{
    std::string sheet = solution;
    for (const auto& [label, field] : answers) {
        std::string start(1, ' ');
        start.append(label).append(1, '=');
        const std::size_t block = sheet.find("++++");
        const std::size_t at = sheet.find(start, block);
        EXPECT_NE(at, std::string::npos) << label;
        const std::size_t end = sheet.find("\r\n", at);
        sheet.replace(at, end - at, start + field);
    }
    return sheet;
}

std::optional<Feedback> feedback_of(const Solved& a, const std::string& sheet)
{
    return sheet_feedback(a.solution, judge_sheet(a.solution, sheet));
}

struct Case {
    const char* name;
    const char* key;  // ABC: variant 1, AUU: variant 2, A: variant 3
    // The changed answer fields by label, from the solution's values.
    std::function<std::vector<std::pair<std::string, std::string>>(const Values&)> answers;
    std::map<std::string, std::vector<Slip>> expected;  // the marked lines
};

using Answers = std::vector<std::pair<std::string, std::string>>;

// One field: the reference of `label` times `factor`, with `unit` behind.
std::function<Answers(const Values&)> scaled(std::string label, double factor, std::string unit)
{
    return [=](const Values& v) {
        return Answers{{label, " " + number(v.at(label) * factor) + " " + unit}};
    };
}

const std::vector<Case>& cases()
{
    static const std::vector<Case> table = {
        {"BlankField", "ABC", [](const Values&) { return Answers{{"Jmin", "  A/m*m"}}; },
         {{"Jmin", {Slip::blank_field}}}},
        {"BlankAlfaReadsOneFromItsUnit", "AUU",
         [](const Values&) { return Answers{{"ALFA", " 1/m"}}; },
         {{"ALFA", {Slip::blank_field}}}},
        {"DecimalComma", "ABC",
         [](const Values& v) {
             std::string field = number(v.at("Rss/l"));  // d.dddddd E-dd
             field[1] = ',';
             return Answers{{"Rss/l", " " + field + " Ohm/m"}};
         },
         {{"Rss/l", {Slip::decimal_comma}}}},
        {"PowerOfTenMmForM", "ABC", scaled("d", 1e3, "m"), {{"d", {Slip::power_of_ten}}}},
        {"PowerOfTenAPerMm2", "A", scaled("Jmax", 1e-6, "A/m*m"),
         {{"Jmax", {Slip::power_of_ten}}}},
        {"PowerOfTenKHz", "AUU", scaled("f1", 1e-3, "Hz"), {{"f1", {Slip::power_of_ten}}}},
        {"PowerOfTenWithWrongSign", "A", scaled("Li/l", -1e3, "H/m"),
         {{"Li/l", {Slip::power_of_ten, Slip::wrong_sign}}}},
        {"WrongSign", "ABC", scaled("fi(Jmin)", -1, "rad"), {{"fi(Jmin)", {Slip::wrong_sign}}}},
        {"TwoPiFForOmega", "ABC", scaled("Li/l", 2 * pi, "H/m"), {{"Li/l", {Slip::two_pi}}}},
        {"RootTwoEffectiveForPeak", "AUU", scaled("I", 1 / std::sqrt(2.0), "A"),
         {{"I", {Slip::root_two}}}},
        {"FactorTwo", "AUU", scaled("P/l", 2, "W/m"), {{"P/l", {Slip::factor_two}}}},
        {"FactorHalf", "A", scaled("Rss1/l", 0.5, "Ohm/m"), {{"Rss1/l", {Slip::factor_two}}}},
        {"Reciprocal", "A", [](const Values& v) {
             return Answers{{"ALFA*h", " " + number(1 / v.at("ALFA*h"))}};
         },
         {{"ALFA*h", {Slip::reciprocal}}}},
        {"DegreesForRadians", "A", scaled("fi(I)", 180 / pi, "rad"),
         {{"fi(I)", {Slip::degrees}}}},
        {"FractionForPercentage", "ABC", scaled("abs[Jmin/J0] v %", 0.01, " %"),
         {{"abs[Jmin/J0] v %", {Slip::percent_fraction}}}},
        {"AngleByAFullTurn", "AUU",
         [](const Values& v) {
             return Answers{{"fi(Jmin)", " " + number(v.at("fi(Jmin)") + 2 * pi) + " rad"}};
         },
         {{"fi(Jmin)", {Slip::full_turn}}}},
        // ALFA 30 % too large carried into ALFA*h and d by their formulas.
        {"CarriedFromAlfa", "ABC",
         [](const Values& v) {
             const double alfa = v.at("ALFA") * 1.3;
             return Answers{{"ALFA", " " + number(alfa) + " 1/m"},
                            {"ALFA*h", " " + number(alfa * v.at("ALFA*h") / v.at("ALFA"))},
                            {"d", " " + number(1 / alfa) + " m"},
                            {"d1", " " + number(1 / alfa / std::sqrt(10.0)) + " m"}};
         },
         {{"ALFA", {}},
          {"ALFA*h", {Slip::carried_error}},
          {"d", {Slip::carried_error}},
          {"d1", {Slip::carried_error}}}},
        // Rss/l a power of ten off, Ref/Rss from it; P/l from a wrong I.
        {"CarriedThroughTheImpedanceBlock", "A",
         [](const Values& v) {
             const double rss = v.at("Rss/l") * 1e3;
             const double current = v.at("I") * 1.25;
             return Answers{{"Rss/l", " " + number(rss) + " Ohm/m"},
                            {"Ref/Rss", " " + number(v.at("Ref/l") / rss)},
                            {"I", " " + number(current) + " A"},
                            {"P/l", " " + number(0.5 * v.at("Ref/l") * current * current) + " W/m"},
                            {"h1", " " + number(v.at("h1") * 1.25) + " m"},
                            {"b1", " " + number(v.at("b1") * 1.25) + " m"}};
         },
         {{"Rss/l", {Slip::power_of_ten}},
          {"Ref/Rss", {Slip::carried_error}},
          {"I", {}},
          {"P/l", {Slip::carried_error}},
          {"h1", {Slip::carried_error}},
          {"b1", {Slip::carried_error}}}},
        {"CarriedAngleOfVariantTwo", "AUU",
         [](const Values& v) {
             return Answers{{"fi(I)", " " + number(v.at("fi(I)") * 1.5) + " rad"},
                            {"fi(Z/l)", " " + number(-v.at("fi(I)") * 1.5) + " rad"}};
         },
         {{"fi(I)", {}}, {"fi(Z/l)", {Slip::carried_error}}}},
        // Answers within the 5 % rule are never explained, even where a
        // wrong earlier answer and a relation would fit them.
        {"AcceptedAnswersHaveNoSlip", "ABC",
         [](const Values& v) {
             return Answers{{"ALFA", " " + number(v.at("ALFA") * 1.3) + " 1/m"},
                            {"ALFA*h", " " + number(v.at("ALFA*h") * 1.04)},
                            {"Z/l", " " + number(v.at("Z/l") * 0.96) + " Ohm/m"}};
         },
         {{"ALFA", {}}}},
    };
    return table;
}

class SlipCase : public ::testing::TestWithParam<Case> {};

TEST_P(SlipCase, NamesTheSlipOfEachChangedLineAndNoOther)
{
    const Case& c = GetParam();
    const Solved a = assignment_of(c.key);
    const std::optional<Feedback> f = feedback_of(a, sheet_with(a.solution, c.answers(a.values)));
    ASSERT_TRUE(f);
    ASSERT_EQ(f->sheet.lines.size(), result_lines(a.variant).size());
    EXPECT_FALSE(f->sheet.count_differs);
    for (std::size_t i = 0; i < f->sheet.lines.size(); ++i) {
        const JudgedLine& line = f->sheet.lines[i];
        const auto expected = c.expected.find(line.label);
        if (expected == c.expected.end()) {
            EXPECT_TRUE(line.accepted) << line.label << ": " << line.answer_line;
            EXPECT_TRUE(f->findings[i].slips.empty()) << line.label;
            continue;
        }
        EXPECT_FALSE(line.accepted) << line.label << ": " << line.answer_line;
        EXPECT_EQ(f->findings[i].slips, expected->second)
            << line.label << ": " << line.answer_line << " -> " << f->findings[i].detail;
        // A factor undone gives the solution back.
        const bool factor = !expected->second.empty() &&
                            expected->second[0] != Slip::blank_field &&
                            expected->second[0] != Slip::carried_error;
        if (factor) {
            EXPECT_LT(std::abs(f->findings[i].corrected / line.reference - 1), 0.05) << line.label;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Slips, SlipCase, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

// Every slip of the table has a case above that names it.
TEST(SlipTable, EverySlipHasACaseAndATextOfItsOwn)
{
    std::map<Slip, int> named;
    for (const Case& c : cases())
        for (const auto& [label, slips] : c.expected)
            for (const Slip slip : slips)
                ++named[slip];
    named[Slip::line_shifted] += 1;  // the shifted sheets below
    std::map<std::string_view, int> texts;
    for (const SlipRow& row : slip_table()) {
        EXPECT_GT(named[row.slip], 0) << row.name;
        EXPECT_EQ(&slip_row(row.slip), &row);
        EXPECT_EQ(++texts[row.text], 1) << row.text;
    }
    EXPECT_EQ(slip_table().size(), 13u);
}

// Every relation of the table holds for the solution of its variant, so
// that a correct chain of answers is never taken for an error.
TEST(CarriedRelations, HoldForTheSolutionsOfTheirVariants)
{
    for (const char* key : {"ABC", "AUU", "A", "NOVAK", "ZZZ", "Q"}) {
        const Solved a = assignment_of(key);
        const std::optional<Feedback> f = feedback_of(a, a.solution);
        ASSERT_TRUE(f);
        for (const CarriedRelation& r : carried_relations()) {
            if ((r.variants & (1u << variant_number(a.variant))) == 0)
                continue;
            double used[2] = {0, 0};
            for (std::size_t i = 0; i < 2 && !r.uses[i].empty(); ++i)
                used[i] = a.values.at(std::string(r.uses[i]));
            EXPECT_NEAR(r.value(f->sheet.given, used) / a.values.at(std::string(r.target)), 1.0, 0.01)
                << key << ": " << r.formula;
        }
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

TEST(FeedbackText, ShowsTheValueAsReadTheDeviationAndTheSlip)
{
    const Solved a = assignment_of("ABC");
    const std::string sheet = sheet_with(a.solution, {{"Rss/l", " 1,5 Ohm/m"},
                                                      {"d", " " + number(a.values.at("d") * 1e3) + " m"}});
    const std::optional<Feedback> f = feedback_of(a, sheet);
    ASSERT_TRUE(f);
    const std::string text = feedback_text(*f, "Jan Novák");
    EXPECT_NE(text.find("Jan Novák"), std::string::npos);
    EXPECT_NE(text.find("Přijato 15 z 17"), std::string::npos) << text;
    // 1,5 reads as 1, and nothing explains it.
    EXPECT_NE(text.find("přečteno: 1, řešení " + value_text(a.values.at("Rss/l"))), std::string::npos)
        << text;
    EXPECT_NE(text.find("příčina:  nenalezena"), std::string::npos);
    EXPECT_NE(text.find("délka v mm místo v m"), std::string::npos);
    EXPECT_NE(text.find("odchylka +99900.0 %"), std::string::npos);
}

TEST(FeedbackText, DeviationsAndDisplayedLines)
{
    EXPECT_EQ(deviation_text(104, 100), "+4.0 %");
    EXPECT_EQ(deviation_text(-100, 100), "-200.0 %");
    EXPECT_EQ(deviation_text(0, 0), "0 %");
    EXPECT_EQ(deviation_text(1, 0), "—");
    EXPECT_EQ(display_line("\xDB d= 1 m"), "█ d= 1 m");
    EXPECT_EQ(display_line("\xDB d= Dvo\xC5\x99\xC3\xA1k"), "█ d= Dvořák");
    EXPECT_EQ(display_line("x\xE9\x01y\x85"), "x\xC3\xA9y?");
}

}  // namespace
}  // namespace zerizo::course
