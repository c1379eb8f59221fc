// The built checker on assignments made by the built generator: the sheet
// filled with the reference numbers, or with numbers a little inside and a
// little outside the tolerance, and edited the ways a student might.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "checker_harness.h"

namespace zerizo::checker_test {
namespace {

using test::is_marker;
using test::mark;
using test::plus_line;

const std::string generator_program = GENERATOR_PATH;
const fs::path templates = TEMPLATE_DIR;

std::size_t first_marker(const std::vector<std::string>& lines)
{
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (is_marker(lines[i]))
            return i;
    throw std::runtime_error("no marker line");
}

// The next line of 26 plus signs, which the generator writes around the
// results block.
std::size_t next_plus_line(const std::vector<std::string>& lines, std::size_t from = 0)
{
    for (std::size_t i = from; i < lines.size(); ++i)
        if (lines[i] == plus_line)
            return i;
    throw std::runtime_error("no plus line");
}

// The 12-character field behind the first "=" of a result line.
std::string field_of(const std::string& line)
{
    return line.substr(line.find('=') + 1, 12);
}

std::string with_field(std::string line, const std::string& field)
{
    return line.replace(line.find('=') + 1, 12, field);
}

double number_of(const std::string& field)
{
    return std::strtod(field.c_str(), nullptr);
}

// The number in 12 characters: sign or blank, six significant digits.
std::string twelve_characters(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%12.5E", value);
    return text;
}

// 5 % in either direction, by double arithmetic; the tests only use
// numbers well away from the border.
bool within_tolerance(double answer, double reference)
{
    if (reference == 0)
        return answer == 0;
    const double relative = std::fabs((answer - reference) / reference);
    if (std::fabs(relative - 0.05) < 1e-6)
        throw std::runtime_error("too close to the border for this oracle");
    return relative < 0.05;
}

std::string marked_if(bool accepted, const std::string& line)
{
    return accepted ? line : mark + line;
}

// One generated assignment in a folder of its own.
class Assignment {
public:
    // `template_extra`: a line added at the end of every template first.
    explicit Assignment(const std::string& key_word, const std::string& template_extra = "")
    {
        for (const std::string& name : test::template_names) {
            std::string text = read_file(templates / name);
            if (!template_extra.empty())
                text += template_extra + "\r\n";
            write_file(dir_ / name, text);
        }
        const RunResult run = test::run_in(dir_.path(), generator_program, {key_word, "", "", ""});
        if (run.exit_code != 0)
            throw std::runtime_error("generator failed: " + run.output);
        reference = split_crlf(read_file(dir_ / "zerizo_u.dat"));
        sheet = split_crlf(read_file(dir_ / "zerizo_s.txt"));
        reference_open = next_plus_line(reference);
        sheet_open = next_plus_line(sheet);
        const std::size_t reference_close = next_plus_line(reference, reference_open + 1);
        const std::size_t sheet_close = next_plus_line(sheet, sheet_open + 1);
        for (std::size_t i = reference_open + 1; i < reference_close; ++i)
            results.push_back(number_of(field_of(reference[i])));
        result_fields.assign(reference.begin() + static_cast<long>(reference_open) + 1,
                             reference.begin() + static_cast<long>(reference_close));
        for (std::string& line : result_fields)
            line = field_of(line);
        if (sheet_close - sheet_open != reference_close - reference_open)
            throw std::runtime_error("results blocks of different lengths");
    }

    // The head of the reference that every protocol starts with.
    std::vector<std::string> reference_head() const
    {
        return {reference.begin(), reference.begin() + static_cast<long>(reference_open) + 1};
    }
    std::string& answer_line(std::size_t i) { return sheet[sheet_open + 1 + i]; }

    // Runs the checker on the sheet as it is now.
    std::string check(const std::string& sheet_bytes)
    {
        write_file(dir_ / "zerizo_s.txt", sheet_bytes);
        const RunResult run = run_checker(dir_.path());
        if (run.exit_code != 0)
            throw std::runtime_error("checker failed: " + run.output);
        return read_file(dir_ / "zerizo_p.txt");
    }
    std::string check() { return check(joined_crlf(sheet)); }

    std::vector<std::string> reference;
    std::vector<std::string> sheet;
    std::size_t reference_open = 0;
    std::size_t sheet_open = 0;
    std::vector<double> results;
    std::vector<std::string> result_fields;

private:
    TempDir dir_;
};

struct FillCase {
    const char* key_word;
    double factor;  // 0: the reference's own number text
    bool accepted;
};

void PrintTo(const FillCase& c, std::ostream* os)
{
    *os << c.key_word << " x" << c.factor;
}

class FilledSheet : public ::testing::TestWithParam<FillCase> {};

TEST_P(FilledSheet, EveryLineJudged)
{
    const FillCase& c = GetParam();
    Assignment a(c.key_word);
    std::vector<std::string> expected = a.reference_head();
    for (std::size_t i = 0; i < a.results.size(); ++i) {
        const std::string field = c.factor == 0 ? a.result_fields[i]
                                                : twelve_characters(a.results[i] * c.factor);
        ASSERT_EQ(field.size(), 12u);
        std::string& line = a.answer_line(i);
        line = with_field(line, field);
        // A reference of 0 accepts only 0, which every factor keeps.
        expected.push_back(marked_if(c.accepted || a.results[i] == 0, line));
    }
    expected.push_back(plus_line);
    EXPECT_EQ(a.check(), joined_crlf(expected));
}

INSTANTIATE_TEST_SUITE_P(
    KeyWords, FilledSheet,
    ::testing::Values(FillCase{"ABC", 0, true}, FillCase{"AUU", 0, true}, FillCase{"A", 0, true},
                      FillCase{"ABC", 1.049, true}, FillCase{"AUU", 0.951, true},
                      FillCase{"A", 1.049, true}, FillCase{"ABC", 1.051, false},
                      FillCase{"AUU", 1.051, false}, FillCase{"A", 0.949, false}));

// The sheet filled with the reference numbers.
void fill_exactly(Assignment& a)
{
    for (std::size_t i = 0; i < a.results.size(); ++i)
        a.answer_line(i) = with_field(a.answer_line(i), a.result_fields[i]);
}

TEST(GeneratedSheet, BlankFieldsReadAsZeroOrAsTheOneOfOneOverM)
{
    Assignment a("ABC");
    const std::string protocol = a.check();
    const std::vector<std::string> lines = split_crlf(protocol);
    const std::size_t head = a.reference_head().size();
    ASSERT_EQ(lines.size(), head + a.results.size() + 1);
    for (std::size_t i = 0; i < a.results.size(); ++i) {
        // The blank field before "1/m" reads as 1.
        const bool one_over_m = a.answer_line(i).ends_with(" 1/m");
        const double read = one_over_m ? 1.0 : 0.0;
        EXPECT_EQ(lines[head + i], marked_if(within_tolerance(read, a.results[i]), a.answer_line(i)));
    }
}

TEST(GeneratedSheet, LfLineEndsAreJudgedLikeCrLf)
{
    for (const char* key_word : {"ABC", "AUU", "A"}) {
        Assignment a(key_word);
        fill_exactly(a);
        a.answer_line(2) = with_field(a.answer_line(2), twelve_characters(a.results[2] * 1.2));
        const std::string crlf = a.check();
        std::string lf;
        for (const std::string& line : a.sheet)
            lf += line + "\n";
        EXPECT_EQ(a.check(lf), crlf) << key_word;
    }
}

TEST(GeneratedSheet, DeletedAnswerLineShiftsTheLaterPairs)
{
    Assignment a("AUU");
    fill_exactly(a);
    const std::size_t n = a.results.size();
    std::vector<std::string> answers;
    for (std::size_t i = 0; i < n; ++i)
        answers.push_back(a.answer_line(i));
    a.sheet.erase(a.sheet.begin() + static_cast<long>(a.sheet_open) + 1);

    // Answer i + 1 meets reference i; the sheet's closing plus line (0)
    // meets the last result and ends judging.
    std::vector<std::string> expected = a.reference_head();
    for (std::size_t i = 0; i + 1 < n; ++i)
        expected.push_back(marked_if(within_tolerance(a.results[i + 1], a.results[i]), answers[i + 1]));
    expected.push_back(marked_if(within_tolerance(0, a.results[n - 1]), plus_line));
    EXPECT_EQ(a.check(), joined_crlf(expected));
}

TEST(GeneratedSheet, MarkedLineOf255CharactersLosesItsLast)
{
    Assignment a("ABC");
    fill_exactly(a);
    std::string& line = a.answer_line(0);
    line = with_field(line, twelve_characters(a.results[0] * 2));
    line += std::string(255 - line.size() - 1, ' ') + "#";
    ASSERT_EQ(line.size(), 255u);
    const std::vector<std::string> protocol = split_crlf(a.check());
    const std::size_t head = a.reference_head().size();
    EXPECT_EQ(protocol.at(head), mark + line.substr(0, 254));
    EXPECT_EQ(protocol.at(head + 1), a.answer_line(1));
}

TEST(GeneratedSheet, ThirteenPlusSignsInTheTemplateText)
{
    // The marker stands at the end of the template, so the pairs start with
    // the sheet's own head: the empty line, the variant line, the input
    // lines and so on, up to the sheet's opening plus line.
    Assignment a("ABC", "Poznamka +++++++++++++");
    fill_exactly(a);
    const std::size_t fake = first_marker(a.sheet);
    ASSERT_LT(fake, a.sheet_open);
    std::vector<std::string> expected = a.reference_head();
    for (std::size_t k = 0; fake + 1 + k <= a.sheet_open; ++k) {
        const std::string& line = a.sheet[fake + 1 + k];
        const std::size_t equals = line.find('=');
        const double read = equals == std::string::npos ? 0.0 : number_of(field_of(line));
        expected.push_back(marked_if(within_tolerance(read, a.results.at(k)), line));
    }
    EXPECT_EQ(a.check(), joined_crlf(expected));
}

}  // namespace
}  // namespace zerizo::checker_test
