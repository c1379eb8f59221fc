// The worked solution against the solution file of the same assignment:
// every line of zerizo_u.dat stands on the page beside its label with the
// very number text, and every number on the page is one of the file or of
// a marked working value, or the same value with more digits. Every step,
// read back from the page by a reader of its own, gives its printed result
// from the numbers put in; the formulas are written as a textbook writes
// them. The two plots with their marked points in one unit, and nothing on
// the page that runs or is fetched.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <map>
#include <numbers>
#include <regex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "course/base/parallel.h"
#include "course/sheet/printed_inputs.h"
#include "course/sheet/sheet_judgement.h"
#include "course/pages/worked_solution.h"
#include "generator/generator.h"
#include "generator/output/number_text.h"
#include "generator/output/quantity_lines.h"
#include "tests/course/shown_formula.h"
#include "tests/support/assignment_sample.h"

namespace zerizo::course {
namespace {

// A line of the solution file: its label and its 12-character number.
struct FileLine {
    std::string label;
    std::string number;
};

struct SolutionFile {
    std::vector<FileLine> inputs;
    std::vector<FileLine> results;
};

// The input and result lines of a solution file, read from its bytes: the
// inputs between the row of stars and the empty line, the results between
// the two rows of plus signs.
SolutionFile read_solution(const std::string& bytes)
{
    static const std::regex line_form(R"(^ (.*)=([ -]\d\.\d{3}E[+-]\d{4}) .*$)");
    SolutionFile file;
    std::vector<FileLine>* block = nullptr;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = bytes.find("\r\n", at);
        if (end == std::string::npos)
            end = bytes.size();
        const std::string line = bytes.substr(at, end - at);
        at = end + 2;
        if (line.rfind("****", 0) == 0) {
            block = &file.inputs;
        } else if (line.rfind("++++", 0) == 0) {
            block = block == &file.results ? nullptr : &file.results;
        } else if (line.empty()) {
            block = nullptr;
        } else if (std::smatch m; block && std::regex_match(line, m, line_form)) {
            block->push_back({m[1], m[2]});
        }
    }
    return file;
}

Assignment assignment_of(std::uint16_t value)
{
    Assignment a;
    EXPECT_FALSE(make_assignment(value, a)) << value;
    return a;
}

Assignment assignment_of(const std::string& key_word)
{
    return assignment_of(*key_word_value(upper_case(key_word)));
}

std::size_t count_of(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The row of the page whose header cell is `label`; empty when there is
// none, and a failure when there are several.
std::string row_of(const std::string& page, const std::string& label)
{
    const std::string head = "<th scope=\"row\">" + html_escaped(label) + "</th>";
    const std::size_t at = page.find(head);
    if (at == std::string::npos)
        return {};
    EXPECT_EQ(page.find(head, at + 1), std::string::npos) << "two rows of " << label;
    const std::size_t start = page.rfind("<tr", at);
    return page.substr(start, page.find("</tr>", at) - start);
}

std::string result_cell(const std::string& number)
{
    return "<td class=\"vysledek\"><span class=\"cislo\">" + number + "</span></td>";
}

// The number texts of the page, each as often as it stands there.
std::vector<std::string> numbers_on(const std::string& page)
{
    static const std::regex number(R"(<span class="cislo">([^<]*)</span>)");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(page.begin(), page.end(), number);
         it != std::sregex_iterator(); ++it)
        found.push_back((*it)[1]);
    return found;
}

double value_of(std::string text)
{
    text.erase(0, text.find_first_not_of(' '));
    double v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

int exponent_of(const std::string& number)
{
    return std::stoi(number.substr(number.find('E') + 1));
}

constexpr const char* input_symbols[][5] = {
    {"f", "GAMA", "h", "h/b", "I"},
    {"f", "GAMA", "h", "h/b", "Jmax"},
    {"f", "GAMA", "h", "h/b", "Jmin"},
};

TEST(WorkedSolution, EveryLineOfTheSolutionFileStandsBesideItsLabel)
{
    std::map<Variant, int> pages;
    // 338 values spread over the whole range of the key word.
    for (unsigned value = 0; value <= 32767; value += 97) {
        const Assignment a = assignment_of(static_cast<std::uint16_t>(value));
        const std::string page = worked_solution_page(a, "KEY");
        const SolutionFile file = read_solution(data_file_bytes(a, OpenMode::create));
        ASSERT_EQ(file.inputs.size(), 5u) << value;
        ASSERT_EQ(file.results.size(), result_lines(a.variant).size()) << value;
        ++pages[a.variant];

        for (std::size_t i = 0; i < file.inputs.size(); ++i) {
            const std::string symbol = input_symbols[variant_number(a.variant) - 1][i];
            EXPECT_NE(row_of(page, symbol).find(result_cell(file.inputs[i].number)),
                      std::string::npos)
                << value << " " << symbol << " =" << file.inputs[i].number;
        }
        for (const FileLine& line : file.results) {
            const std::string row = row_of(page, line.label);
            EXPECT_NE(row.find(result_cell(line.number)), std::string::npos)
                << value << " " << line.label << " =" << line.number << " in " << row;
            EXPECT_EQ(row.rfind("<tr>", 0), 0u) << "a printed result is no working value: " << row;
        }
        // No step of a printed result beyond the file's lines.
        EXPECT_EQ(count_of(page, "<tr><td class=\"krok\">"), file.results.size()) << value;

        // Every number on the page, also the values put into the formulas,
        // is a number of the file or the result of a working-value row.
        std::vector<std::string> allowed;
        for (const auto* block : {&file.inputs, &file.results})
            for (const FileLine& line : *block)
                allowed.push_back(line.number);
        static const std::regex working(
            R"(<tr class="pomocna">.*?<td class="vysledek"><span class="cislo">([^<]*)</span>)");
        for (auto it = std::sregex_iterator(page.begin(), page.end(), working);
             it != std::sregex_iterator(); ++it)
            allowed.push_back((*it)[1]);
        // A number put in with more digits lies within half a unit of the
        // fourth digit of one of them.
        const auto rounds_to = [](const std::string& longer, const std::string& four) {
            const double v = value_of(longer);
            const double w = value_of(four);
            const double half_unit = 0.5 * std::pow(10.0, exponent_of(four) - 3);
            return std::abs(v - w) <= half_unit * (1 + 1e-12);
        };
        for (const std::string& number : numbers_on(page)) {
            const bool found =
                number.size() == 12
                    ? std::find(allowed.begin(), allowed.end(), number) != allowed.end()
                    : std::any_of(allowed.begin(), allowed.end(), [&](const std::string& four) {
                          return rounds_to(number, four);
                      });
            EXPECT_TRUE(found) << value << ": " << number
                               << " is on the page but neither in the file nor a working value";
        }
    }
    EXPECT_EQ(pages.size(), 3u) << "every variant among the values";
}

// The steps of a page as it shows them: the quantity, the formula with the
// numbers put in (as text) and the printed result.
struct PageStep {
    std::string name;
    std::string formula;  // symbolic, as HTML
    std::string put_in;   // the formula with its numbers, as text
    std::string result;
};

std::string between(const std::string& text, std::size_t& at, const std::string& open,
                    const std::string& close)
{
    const std::size_t start = text.find(open, at);
    if (start == std::string::npos) {
        at = std::string::npos;
        return {};
    }
    const std::size_t end = text.find(close, start + open.size());
    at = end + close.size();
    return text.substr(start + open.size(), end - start - open.size());
}

std::vector<PageStep> steps_on(const std::string& page)
{
    std::vector<PageStep> steps;
    for (std::size_t at = page.find("<table class=\"postup\">"); at != std::string::npos;) {
        const std::size_t row = page.find("<td class=\"krok\">", at);
        if (row == std::string::npos)
            break;
        at = row;
        PageStep step;
        step.name = test::text_of_html(between(page, at, "<th scope=\"row\">", "</th>"));
        step.formula = between(page, at, "<td class=\"vzorec\">", "</td>");
        step.put_in = test::text_of_html(between(page, at, "<td class=\"dosazeno\">", "</td>"));
        step.result = test::text_of_html(
            between(page, at, "<td class=\"vysledek\"><span class=\"cislo\">", "</span>"));
        steps.push_back(step);
    }
    return steps;
}

// Every step of every assignment, read back from the page: its formula
// with the numbers as they stand there, evaluated by a reader that knows
// nothing of the page's arithmetic, gives the printed result to its last
// printed digit. The angle near 0 mod 2 pi (key word AIJKAHI's psi) and
// the differences of near angles need more digits than the files print.
TEST(WorkedSolution, EveryStepGivesItsPrintedResultFromTheNumbersPutIn)
{
    std::map<Variant, std::size_t> steps_of_variant;
    std::map<std::string, int> failures_of_step;
    std::size_t steps = 0;
    std::size_t failures = 0;
    std::size_t longer = 0;
    for (unsigned value = 0; value <= 32767; value += test::walk_stride) {
        const Assignment a = assignment_of(static_cast<std::uint16_t>(value));
        const std::string page = worked_solution_page(a, "KEY");
        const std::vector<PageStep> shown = steps_on(page);
        ASSERT_GE(shown.size(), result_lines(a.variant).size()) << value;
        steps_of_variant[a.variant] += shown.size();
        longer += count_of(page, "<span class=\"cislo delsi\">");
        for (const PageStep& step : shown) {
            ++steps;
            const test::FormulaValue v = test::formula_value(step.put_in);
            const bool real = std::abs(v.value.imag()) <= 1e-9 * std::abs(v.value.real());
            const bool agrees = v.error.empty() && real && format_number(v.value.real()) == step.result;
            if (agrees)
                continue;
            ++failures;
            if (++failures_of_step[step.name] <= 2)
                ADD_FAILURE() << "assignment " << value << ", " << step.name << " = "
                              << step.put_in << " gives " << v.value.real() << " "
                              << v.error << ", printed" << step.result;
        }
    }
    EXPECT_EQ(steps_of_variant.size(), 3u);
    EXPECT_EQ(failures, 0u) << "of " << steps << " steps";
    for (const auto& [name, count] : failures_of_step)
        ADD_FAILURE() << name << ": " << count << " steps do not give their printed result";
    // Most numbers are put in with the four digits of the files.
    EXPECT_GT(longer, 0u);
    EXPECT_LT(longer, steps);
}

// The reader of the shown formulas against hand-worked values, so that the
// test above cannot pass by a reader that agrees with anything.
TEST(WorkedSolution, TheReaderOfShownFormulasReadsThemAsAPersonDoes)
{
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"1 / (2 · 4)", 0.125},
        {"2 · 3 + 4 · 5", 26},
        {"½ · 2.000E+0000 · (3.000E+0000)²", 9},
        {"−2.500E-0001 − π/4", -0.25 - 0.78539816339744831},
        {"(-1.000E+0000) · 4π · 10⁻⁷", -1.2566370614359173e-06},
        {"4π² · 2", 78.956835208714864},
        {"√(π · 6.000E+0002 · 4π · 10⁻⁷ · 3.000E+0007)", 266.5729762895019},
        {"(ln 20)² / √10", 2.83795821216253},
        {"|cosh((1+j) · 6.294425E+0000)|", 270.773107472014},
        {"arg cosh((1+j) · 6.294425E+0000)", 0.011239616176391043},
        {"arg cosh((1+j) · 3.000E+0000)", 3.000690957169358},
        {"arg sinh((1+j) · 3.000E+0000) − arg cosh((1+j) · 3.000E+0000)", -0.0013852111737606698},
        {"|tanh((1+j) · 1.000E+0000 · 5.000E-0001)|", 0.6937738369807983},
        {"arg tanh((1+j) · 1.000E+0000)", 0.2456486684938275},
        {"arg coth((1+j) · 1.200E+0001)", 6.837360313925775e-11},
        {"2.000E+0000 · cos 1.000E+0000", 1.0806046117362795},
        {"1.000E+0000 · sin 1.000E+0000 / (2π · 5.000E+0001)", 0.0026784853340116378},
        {"1.000E+0006 · 2.000E+0000 · 10⁶", 2e12},
    };
    for (const auto& c : cases) {
        const test::FormulaValue v = test::formula_value(c.text);
        EXPECT_EQ(v.error, "") << c.text;
        EXPECT_NEAR(v.value.real(), c.value, 1e-12 * std::abs(c.value)) << c.text;
        EXPECT_NEAR(v.value.imag(), 0, 1e-12 * std::abs(c.value)) << c.text;
    }
    for (const char* wrong : {"2 ·", "(1 + 2", "arg cos(1)", "3 4", "h / h/b"})
        EXPECT_NE(test::formula_value(wrong).error, "") << wrong;
}

// The formulas as a textbook writes them: mu0 by its name and value, the
// density at the top by its own formula, and a quantity whose name holds a
// "/" in brackets where it is divided or divides.
TEST(WorkedSolution, TheFormulasAreWrittenAsATextbookWritesThem)
{
    for (const char* key : {"ABC", "AUU", "A"}) {
        const Assignment a = assignment_of(key);
        const std::string page = worked_solution_page(a, key);
        const std::vector<PageStep> steps = steps_on(page);
        ASSERT_FALSE(steps.empty());
        EXPECT_EQ(steps[0].name, "ALFA");
        EXPECT_EQ(test::text_of_html(steps[0].formula), "√(π · f · μ0 · GAMA)") << key;
        EXPECT_NE(steps[0].put_in.find("· 4π · 10⁻⁷ ·"), std::string::npos) << steps[0].put_in;
        EXPECT_NE(page.find("μ0 = 4π · 10⁻⁷ H/m"), std::string::npos) << key;
        EXPECT_EQ(page.find("4π²"), std::string::npos) << key;
        EXPECT_NE(page.find(a.variant == Variant::total_current
                                ? "J0 = I · (1+j) · ALFA / b · coth((1+j)·ALFA*h)"
                                : "I = J0 · b / ((1+j) · ALFA) · tanh((1+j)·ALFA*h)"),
                  std::string::npos)
            << key;
        for (const PageStep& step : steps) {
            // "/ <var>h/b</var>" or "<var>Ref/l</var> /" reads as a chain of
            // divisions; "sin <var>fi(Z/l)</var> /" does not.
            static const std::regex bare(R"((/ <var>[^<(]*/[^<]*</var>)|(<var>[^<(]*/[^<]*</var> /))");
            EXPECT_FALSE(std::regex_search(step.formula, bare)) << key << " " << step.name << ": "
                                                                << step.formula;
        }
        const auto b = std::find_if(steps.begin(), steps.end(),
                                    [](const PageStep& s) { return s.name == "b"; });
        ASSERT_NE(b, steps.end());
        EXPECT_EQ(test::text_of_html(b->formula), "h / (h/b)");
    }
}

// The numbers of an SVG attribute, in order.
std::vector<double> attribute_numbers(const std::string& element, const std::string& name)
{
    const std::size_t at = element.find(" " + name + "=\"");
    EXPECT_NE(at, std::string::npos) << name << " in " << element.substr(0, 80);
    const std::size_t start = at + name.size() + 3;
    std::string text = element.substr(start, element.find('"', start) - start);
    std::replace(text.begin(), text.end(), ',', ' ');
    std::vector<double> numbers;
    std::size_t used = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += used)
        numbers.push_back(std::stod(text.substr(pos), &used));
    return numbers;
}

std::vector<std::string> elements(const std::string& svg, const std::string& start)
{
    std::vector<std::string> found;
    for (std::size_t at = svg.find(start); at != std::string::npos; at = svg.find(start, at + 1))
        found.push_back(svg.substr(at, svg.find('>', at) + 1 - at));
    return found;
}

TEST(WorkedSolution, ThePagesOfTheThreeVariantsHoldBothPlotsWithTheirMarkedPoints)
{
    // Both densities are marked in A/m², the given one (A/mm² on the sheet)
    // converted as a step of the page converts it.
    const struct {
        const char* key;
        Variant variant;
        double jmax_factor;
        double jmin_factor;
    } cases[] = {
        {"ABC", Variant::total_current, 1, 1},
        {"AUU", Variant::largest_density, 1e6, 1},
        {"A", Variant::smallest_density, 1, 1e6},
    };
    for (const auto& c : cases) {
        const Assignment a = assignment_of(c.key);
        ASSERT_EQ(a.variant, c.variant) << c.key;
        const std::string page = worked_solution_page(a, c.key);
        ASSERT_EQ(count_of(page, "<svg "), 2u) << c.key;
        ASSERT_EQ(count_of(page, "</svg>"), 2u) << c.key;
        const std::size_t second = page.find("<svg ", page.find("<svg ") + 1);
        const std::string density = page.substr(page.find("<svg "), second - page.find("<svg "));
        const std::string resistance = page.substr(second, page.find("</svg>", second) - second);

        // The density along the height: |J|/|J0| rising from the bottom to
        // the top (smaller SVG y is higher), its phase, and the printed
        // amplitudes marked at the two ends of the magnitude curve.
        const std::vector<std::string> curves = elements(density, "<polyline ");
        ASSERT_EQ(curves.size(), 2u) << c.key;
        const std::vector<double> size_curve = attribute_numbers(curves[0], "points");
        ASSERT_GE(size_curve.size(), 100u);
        for (std::size_t i = 3; i < size_curve.size(); i += 2)
            EXPECT_LE(size_curve[i], size_curve[i - 2]) << c.key << " point " << i / 2;
        EXPECT_LT(size_curve.back(), size_curve[1]) << c.key;
        const std::vector<std::string> marks = elements(density, "<circle class=\"bod\"");
        ASSERT_EQ(marks.size(), 2u) << c.key;
        EXPECT_EQ(attribute_numbers(marks[0], "cx")[0], size_curve[0]) << "Jmin at the bottom";
        EXPECT_EQ(attribute_numbers(marks[0], "cy")[0], size_curve[1]);
        EXPECT_EQ(attribute_numbers(marks[1], "cx")[0], size_curve[size_curve.size() - 2])
            << "Jmax at the top";
        EXPECT_EQ(attribute_numbers(marks[1], "cy")[0], size_curve.back());
        const std::string jmin = format_number(a.Jmin * c.jmin_factor);
        const std::string jmax = format_number(a.Jmax * c.jmax_factor);
        EXPECT_NE(density.find(">Jmin =" + jmin + " A/m²</text>"), std::string::npos) << c.key;
        EXPECT_NE(density.find(">Jmax =" + jmax + " A/m²</text>"), std::string::npos) << c.key;
        EXPECT_EQ(count_of(density, "A/mm²"), 0u) << c.key;
        for (const std::string& number : {jmin, jmax})
            EXPECT_NE(page.find(result_cell(number) + "<td>A/m²</td>"), std::string::npos)
                << c.key << ": " << number << " A/m² is a result of the steps";
        // The phase ends at 0 at the top, where J0 is, and lies below it.
        const std::vector<double> phase_curve = attribute_numbers(curves[1], "points");
        EXPECT_EQ(phase_curve.back(), size_curve.back()) << "arg J0 - arg J0 at the top";
        EXPECT_GT(phase_curve[1], phase_curve.back()) << c.key;

        // Ref/Rss against ALFA*h with this assignment's point on the curve
        // (its neighbours on the curve lie on either side of it in height).
        const std::vector<std::string> ratio_curves = elements(resistance, "<polyline ");
        ASSERT_EQ(ratio_curves.size(), 1u) << c.key;
        const std::vector<double> ratio_curve = attribute_numbers(ratio_curves[0], "points");
        const std::vector<std::string> points = elements(resistance, "<circle class=\"bod\"");
        ASSERT_EQ(points.size(), c.variant == Variant::smallest_density ? 2u : 1u) << c.key;
        const double x = attribute_numbers(points[0], "cx")[0];
        const double y = attribute_numbers(points[0], "cy")[0];
        std::size_t i = 0;
        while (i + 2 < ratio_curve.size() && ratio_curve[i + 2] < x)
            i += 2;
        EXPECT_LE(ratio_curve[i + 3] - 1.0, y) << c.key;
        EXPECT_GE(ratio_curve[i + 1] + 1.0, y) << c.key;
        EXPECT_NE(resistance.find(">ALFA*h =" + format_number(a.ALFA_h) + "</text>"),
                  std::string::npos)
            << c.key;
        EXPECT_NE(resistance.find(">Ref/Rss =" + format_number(a.Ref_Rss) + "</text>"),
                  std::string::npos)
            << c.key;
    }
}

// The phase curve runs continuously from 0 at the top down to the angle of
// cosh((1+j) ALFA*h) followed from 0, which exceeds psi (printed in 0 .. 2
// pi) by whole turns for a high conductor; the page says by how many.
TEST(WorkedSolution, ThePageSaysHowTheBottomOfThePhaseCurveStandsToPsi)
{
    std::map<long long, int> pages_with_turns;
    for (unsigned value = 0; value <= 32767; value += 97) {
        const Assignment a = assignment_of(static_cast<std::uint16_t>(value));
        double followed = 0;
        double previous = 0;
        constexpr int steps = 4000;
        for (int i = 1; i <= steps; ++i) {
            const double angle = std::arg(std::cosh(std::complex<double>(1, 1) * (a.ALFA_h * i / steps)));
            followed += std::remainder(angle - previous, 2 * std::numbers::pi);
            previous = angle;
        }
        const long long turns = std::llround((followed - a.psi) / (2 * std::numbers::pi));
        ++pages_with_turns[turns];
        std::string expected = "arg Jmin − arg J0 = −psi";
        if (turns == 1)
            expected += " − 2π";
        else if (turns > 1)
            expected += " − " + std::to_string(turns) + " · 2π";
        expected += ';';
        EXPECT_NE(worked_solution_page(a, "KEY").find(expected), std::string::npos)
            << value << ": " << expected;
    }
    EXPECT_GE(pages_with_turns[0], 1) << "a low conductor";
    EXPECT_GE(pages_with_turns[1], 1) << "a conductor whose phase turns past 2π";
}

TEST(WorkedSolution, NothingRunsAndNothingIsFetched)
{
    for (const char* key : {"ABC", "AUU", "A"}) {
        const std::string page = worked_solution_page(assignment_of(key), key);
        EXPECT_EQ(page.rfind("<!DOCTYPE html>\n<html lang=\"cs\">", 0), 0u);
        EXPECT_NE(page.find("<meta charset=\"utf-8\"/>"), std::string::npos);
        EXPECT_NE(page.find("@page { size: A4;"), std::string::npos);
        EXPECT_NE(page.find("@media print"), std::string::npos);
        for (const char* absent : {"<script", "src=", "href=", "url(", "@import", "<link", "<img",
                                   "<iframe", "<object", "<embed"})
            EXPECT_EQ(page.find(absent), std::string::npos) << key << ": " << absent;
        EXPECT_FALSE(std::regex_search(page, std::regex(R"(<[^>]*\son[a-z]+=)")))
            << key << ": an event attribute";
        // The only address is the name of the SVG namespace, which is
        // never fetched.
        EXPECT_EQ(count_of(page, "http"), count_of(page, "xmlns=\"http://www.w3.org/2000/svg\""));
        // Czech with its diacritics, in UTF-8.
        EXPECT_NE(page.find("Řešení"), std::string::npos);
        EXPECT_NE(page.find("Proudová hustota po výšce vodiče"), std::string::npos);
    }
}

TEST(WorkedSolution, MarkupInTheKeyWordIsShownAsText)
{
    const struct {
        std::string text;
        std::string escaped;
    } cases[] = {
        {"ABC", "ABC"},
        {"<b>&\"'", "&lt;b&gt;&amp;&quot;&#39;"},
        {"&amp;", "&amp;amp;"},
        {"Řešení", "Řešení"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(html_escaped(c.text), c.escaped) << c.text;

    const std::string key = "<SCRIPT>ALERT('X')</SCRIPT><IMG SRC=\"HTTP://X\">";
    const std::string page = worked_solution_page(assignment_of(7u), key);
    EXPECT_EQ(page.find("<SCRIPT"), std::string::npos);
    EXPECT_EQ(page.find("<IMG"), std::string::npos);
    EXPECT_EQ(count_of(page, html_escaped(key)), 2u) << "in the title and in the text";
}


// FNV-1a of 64 bits, fed bytes or the eight bytes of a digest (lowest
// first): an accidental change passes it with a chance of 2^-64.
class Fnv1a {
public:
    void add(std::string_view bytes)
    {
        for (const char c : bytes)
            add_byte(static_cast<unsigned char>(c));
    }
    void add(std::uint64_t word)
    {
        for (int i = 0; i < 8; ++i)
            add_byte(static_cast<unsigned char>(word >> (8 * i)));
    }
    std::uint64_t value() const { return hash_; }

private:
    void add_byte(unsigned char c)
    {
        hash_ ^= c;
        hash_ *= 0x100000001b3ULL;
    }
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

// The digest of the pages of every Nth assignment (key word "KEY"): the
// FNV-1a of each page, and the FNV-1a of those page digests in the order
// of the key-word values. Each was taken when the page still computed its
// working values itself, on x86-64 Linux, for every stride that a build's
// walk takes (tests/support/assignment_sample.h); the pages that take them
// from the table of steps must give the same bytes. By hand the same was
// seen for the bytes of all 32,768 pages one after the other.
constexpr std::pair<unsigned, std::uint64_t> committed_page_digests[] = {
    {1, 0xa098757c5ea60acbULL},    {2, 0x487aff0c75c446aeULL},    {4, 0xe00b3472805c7feaULL},
    {8, 0x2c54cae9ef6f411cULL},    {16, 0x52eb45a85a7d6d6bULL},   {32, 0x217a35f085f5e28bULL},
    {64, 0xc84c616ec669a420ULL},   {128, 0xf495f02390314382ULL},  {256, 0x47bd620fb1ac36f4ULL},
    {512, 0xbce44ef5145b6aa7ULL},  {1024, 0x8860c10f0596d5c2ULL}, {2048, 0xe5014b7f632556f5ULL},
};

// Every page is the committed bytes: natively all 32,768 (a sample under
// an emulator or the sanitizer, with the digest of that sample), so that a
// change of any working value that moves a digit put in, or of anything
// else on the page, is seen.
TEST(WorkedSolution, EveryAssignmentGivesTheCommittedPage)
{
    const auto committed = std::find_if(
        std::begin(committed_page_digests), std::end(committed_page_digests),
        [](const auto& entry) { return entry.first == test::walk_stride; });
    ASSERT_NE(committed, std::end(committed_page_digests)) << "stride " << test::walk_stride;
    const std::size_t count = (32767 + test::walk_stride) / test::walk_stride;
    std::vector<std::uint64_t> pages(count);
    for_each_index(count, [&](std::size_t i) {
        Assignment a;
        if (make_assignment(static_cast<std::uint16_t>(i * test::walk_stride), a))
            return;
        Fnv1a page;
        page.add(worked_solution_page(a, "KEY"));
        pages[i] = page.value();
    });
    Fnv1a all;
    for (const std::uint64_t page : pages) {
        EXPECT_NE(page, 0u) << "an assignment that was not made";
        all.add(page);
    }
    EXPECT_EQ(all.value(), committed->second) << std::hex << all.value();
}

// A student who takes the steps of the page right from the printed
// inputs, writes the value of every step down with `digits` significant
// digits and goes on with it, and writes his answers on the sheet with
// `written` digits of those.
struct CarriedDigits {
    int digits;
    int written;
};

// How many of the walked assignments such a student fails: the protocol
// marks some answer (the checker's 5 % rule against the solution), or the
// grade does not accept one (the grade also accepts what the printed
// inputs give).
struct CarriedFailures {
    std::size_t assignments = 0;
    std::size_t marked = 0;
    std::size_t not_accepted = 0;
};

// The sheet of `a` with the answers of such a student.
std::string sheet_with_carried_digits(const Assignment& a, const std::string& solution,
                                      const CarriedDigits& c)
{
    const std::vector<double> values = results_with_carried_digits(a, c.digits);
    const auto lines = result_lines(a.variant);
    std::string sheet = solution;
    const std::size_t block = sheet.find("++++");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string start(1, ' ');
        start.append(lines[i].label).append(1, '=');
        const std::size_t at = sheet.find(start, block);
        const std::size_t end = sheet.find("\r\n", at);
        char number[48];
        std::snprintf(number, sizeof number, "%.*E", c.written - 1, values[i]);
        sheet.replace(at, end - at, start + " " + number + " " + std::string(lines[i].unit));
    }
    return sheet;
}

// Every walked assignment judged for each of `students`.
std::vector<CarriedFailures> carried_failures(const std::vector<CarriedDigits>& students)
{
    const std::size_t count = (32767 + test::walk_stride) / test::walk_stride;
    std::vector<std::vector<std::pair<bool, bool>>> verdicts(count);  // marked, not accepted
    for_each_index(count, [&](std::size_t i) {
        Assignment a;
        if (make_assignment(static_cast<std::uint16_t>(i * test::walk_stride), a))
            return;
        const std::string solution = data_file_bytes(a, OpenMode::create);
        for (const CarriedDigits& c : students) {
            const SheetJudgement j =
                judge_sheet(solution, sheet_with_carried_digits(a, solution, c));
            bool marked = false;
            for (const ResultVerdict& v : j.results)
                marked = marked || !v.accepted || v.from_printed;
            verdicts[i].push_back({marked, j.accepted < j.results.size()});
        }
    });
    std::vector<CarriedFailures> failures(students.size());
    for (const auto& of_assignment : verdicts)
        for (std::size_t s = 0; s < of_assignment.size(); ++s) {
            ++failures[s].assignments;
            failures[s].marked += of_assignment[s].first ? 1 : 0;
            failures[s].not_accepted += of_assignment[s].second ? 1 : 0;
        }
    return failures;
}

// With every digit carried, the steps of the page from the printed inputs
// give what the generator's field code gives from them; with fewer digits
// each result moves, as the rounding of its steps moves it.
TEST(CarriedDigits, AllDigitsGiveWhatThePrintedInputsGive)
{
    std::size_t assignments = 0;
    std::size_t compared = 0;
    std::size_t moved = 0;
    for (unsigned value = 0; value <= 32767; value += 97 * test::walk_stride) {
        ++assignments;
        const Assignment a = assignment_of(static_cast<std::uint16_t>(value));
        const std::optional<PrintedInputs> printed =
            recompute_from_printed(data_file_bytes(a, OpenMode::create));
        ASSERT_TRUE(printed) << value;
        const std::vector<double> all = results_with_carried_digits(a, 17);
        const std::vector<double> three = results_with_carried_digits(a, 3);
        ASSERT_EQ(all.size(), printed->results.size()) << value;
        ASSERT_EQ(three.size(), all.size()) << value;
        for (std::size_t i = 0; i < all.size(); ++i) {
            const double want = printed->results[i].value;
            EXPECT_NEAR(all[i], want, 1e-9 * std::max(std::abs(want), 1e-3))
                << value << ": " << result_lines(a.variant)[i].label;
            ++compared;
            moved += three[i] != all[i] ? 1 : 0;
        }
    }
    EXPECT_GT(assignments, 10u);
    EXPECT_GE(compared, 17 * assignments);  // 17, 18 or 22 results each
    EXPECT_GT(moved, compared / 2);
}

// The count in Czech words that the guide uses for digits.
int count_of_word(const std::string& word)
{
    static const std::map<std::string, int> words = {
        {"tři", 3}, {"čtyři", 4}, {"pět", 5}, {"šest", 6}, {"sedm", 7}, {"osm", 8}};
    const auto it = words.find(word);
    return it == words.end() ? 0 : it->second;
}

// What the guide tells a student of the digits: how many to carry in the
// values he goes on with, how many are enough for the answers he writes,
// and its table of the assignments failed by each number of carried digits.
struct GuideOnDigits {
    int carried = 0;
    int written = 0;
    std::vector<std::pair<int, long>> failed;  // carried digits, assignments failed
};

GuideOnDigits guide_on_digits()
{
    std::ifstream in(ZERIZO_GUIDE, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string guide = text.str();
    GuideOnDigits said;
    std::smatch m;
    if (std::regex_search(guide, m, std::regex("Na (\\S+) platné číslice proto stačí zapsat")))
        said.written = count_of_word(m[1]);
    if (std::regex_search(guide, m, std::regex("Mezivýsledky[^.]*?aspoň na (\\S+) platných")))
        said.carried = count_of_word(m[1]);
    // The table: a row of the digits, then one of the failed assignments.
    const auto cells = [&](const std::string& head) {
        std::vector<long> numbers;
        const std::size_t at = guide.find("| " + head);
        if (at == std::string::npos)
            return numbers;
        const std::string row = guide.substr(at, guide.find('\n', at) - at);
        std::size_t cell = row.find('|', 2);
        while (cell != std::string::npos && cell + 1 < row.size()) {
            numbers.push_back(std::strtol(row.c_str() + cell + 1, nullptr, 10));
            cell = row.find('|', cell + 1);
        }
        return numbers;
    };
    const std::vector<long> digits = cells("platných číslic v mezivýsledcích |");
    const std::vector<long> failed = cells("zadání s neuznaným výsledkem (z 32 768) |");
    for (std::size_t i = 0; i < digits.size() && i < failed.size(); ++i)
        said.failed.push_back({static_cast<int>(digits[i]), failed[i]});
    return said;
}

// The guide's advice holds: a student who carries the digits it asks for
// and writes his answers with the digits it says are enough gets every
// answer of every walked assignment accepted. Walking every assignment,
// the figures of its table are those measured, and one digit fewer than it
// asks for fails some assignment: it asks for no more than is needed.
TEST(CarriedDigits, TheGuidesAdviceOnDigitsHolds)
{
    const GuideOnDigits said = guide_on_digits();
    ASSERT_GE(said.carried, 3) << ZERIZO_GUIDE;
    ASSERT_GE(said.written, 3) << ZERIZO_GUIDE;
    ASSERT_LE(said.written, said.carried);
    ASSERT_GE(said.failed.size(), 3u);
    std::vector<CarriedDigits> students = {{said.carried, said.written},
                                           {said.carried - 1, said.written}};
    for (const auto& [digits, failed] : said.failed)
        students.push_back({digits, said.written});
    const std::vector<CarriedFailures> f = carried_failures(students);
    std::string measured;
    for (std::size_t s = 0; s < students.size(); ++s)
        measured += std::to_string(students[s].digits) + " digits carried, " +
                    std::to_string(students[s].written) + " written: " +
                    std::to_string(f[s].not_accepted) + " of " +
                    std::to_string(f[s].assignments) + " assignments not accepted, " +
                    std::to_string(f[s].marked) + " marked\n";
    EXPECT_EQ(f[0].assignments, (32767 + test::walk_stride) / test::walk_stride);
    EXPECT_EQ(f[0].not_accepted, 0u) << measured;
    if (test::walk_stride != 1)
        return;
    EXPECT_GT(f[1].not_accepted, 0u) << measured;
    for (std::size_t i = 0; i < said.failed.size(); ++i)
        EXPECT_EQ(static_cast<long>(f[2 + i].not_accepted), said.failed[i].second)
            << said.failed[i].first << " digits carried\n" << measured;
}

}  // namespace
}  // namespace zerizo::course
