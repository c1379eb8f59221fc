// The worked solution against the solution file of the same assignment:
// every line of zerizo_u.dat stands on the page beside its label with the
// very number text, and every number on the page is one of the file or of
// a marked working value. The two plots with their marked points, and
// nothing on the page that runs or is fetched.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "course/pages/worked_solution.h"
#include "generator/generator.h"
#include "generator/output/number_text.h"
#include "generator/output/quantity_lines.h"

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
        for (const std::string& number : numbers_on(page))
            EXPECT_NE(std::find(allowed.begin(), allowed.end(), number), allowed.end())
                << value << ": " << number << " is on the page but neither in the file nor a "
                << "working value";
    }
    EXPECT_EQ(pages.size(), 3u) << "every variant among the values";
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
    const struct {
        const char* key;
        Variant variant;
        const char* jmax_unit;
        const char* jmin_unit;
    } cases[] = {
        {"ABC", Variant::total_current, " A/m²", " A/m²"},
        {"AUU", Variant::largest_density, " A/mm²", " A/m²"},
        {"A", Variant::smallest_density, " A/m²", " A/mm²"},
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
        EXPECT_NE(density.find(">Jmin =" + format_number(a.Jmin) + c.jmin_unit + "</text>"),
                  std::string::npos)
            << c.key;
        EXPECT_NE(density.find(">Jmax =" + format_number(a.Jmax) + c.jmax_unit + "</text>"),
                  std::string::npos)
            << c.key;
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

}  // namespace
}  // namespace zerizo::course
