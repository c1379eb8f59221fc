// Sheets of constructed students: an assignment filled in with its own
// solution, then some answer fields changed the way a student gets them
// wrong.
#ifndef ZERIZO_TESTS_COURSE_CONSTRUCTED_SHEETS_H
#define ZERIZO_TESTS_COURSE_CONSTRUCTED_SHEETS_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "checker/checker.h"
#include "course/sheet/feedback.h"
#include "course/sheet/sheet_judgement.h"
#include "generator/field/variant_computation.h"
#include "generator/generator.h"
#include "generator/output/number_text.h"
#include "generator/output/quantity_lines.h"

namespace zerizo::course::constructed {

// The values of the solution by label.
using Values = std::map<std::string, double>;
// Changed answer fields by label.
using Answers = std::vector<std::pair<std::string, std::string>>;

// Seven digits: the value as a careful student writes it.
inline std::string number(double value)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.6E", value);
    return text;
}

// An answer field: a blank, the number, and the unit behind a blank.
inline std::string field(double value, const std::string& unit = {})
{
    std::string text(1, ' ');
    text += number(value);
    if (!unit.empty())
        text.append(1, ' ').append(unit);
    return text;
}

struct Solved {
    Assignment assignment;
    Variant variant = Variant::total_current;
    std::string solution;
    Values values;  // as the solution prints them, four digits
};

// The assignment of a key word's 16-bit value.
inline Solved assignment_of(std::uint16_t key_word_value)
{
    Solved made;
    EXPECT_EQ(make_assignment(key_word_value, made.assignment), std::nullopt);
    made.variant = made.assignment.variant;
    made.solution = data_file_bytes(made.assignment, OpenMode::create);
    for (const QuantityLine& line : result_lines(made.variant)) {
        std::string start(1, ' ');
        start.append(line.label).append(1, '=');
        const std::size_t at = made.solution.find(start);
        const std::size_t end = made.solution.find("\r\n", at);
        made.values[std::string(line.label)] =
            checker::value_of_line(made.solution.substr(at, end - at)).to_double();
    }
    return made;
}

inline Solved assignment_of(const std::string& key_word)
{
    return assignment_of(*key_word_value(key_word));
}

// The solution with the answer field of each labelled line replaced.
inline std::string sheet_with(const std::string& solution, const Answers& answers)
{
    std::string sheet = solution;
    for (const auto& [label, field] : answers) {
        std::string start(1, ' ');
        start.append(label).append(1, '=');
        const std::size_t block = sheet.find("++++");
        const std::size_t at = sheet.find(start, block);
        EXPECT_NE(at, std::string::npos) << label;
        if (at == std::string::npos)
            continue;
        const std::size_t end = sheet.find("\r\n", at);
        sheet.replace(at, end - at, start + field);
    }
    return sheet;
}

inline std::optional<Feedback> feedback_of(const Solved& a, const std::string& sheet)
{
    return sheet_feedback(a.solution, judge_sheet(a.solution, sheet));
}

// The unit of a result line of the variant.
inline std::string unit_of(Variant variant, const std::string& label)
{
    for (const QuantityLine& line : result_lines(variant))
        if (line.label == label)
            return std::string(line.unit);
    return {};
}

// The results of a student whose ALFA (or only his ALFA*h) is `factor`
// times too large and who computed every later step from it, each written
// as the sheets print numbers. The values come from the field computation
// at the frequency factor² times f, where ALFA is factor times larger;
// what a student takes from the given f instead (the inductances, f1 from
// ALFA*h) is put back to that f, and what does not depend on ALFA stays.
// `digits` significant digits are written: four as the files print them,
// three as the least that the students' guide asks for.
inline Answers carried_chain(const Solved& a, double factor, bool from_alfa, int digits = 4)
{
    Assignment wrong = a.assignment;
    wrong.f *= factor * factor;
    compute_variant(wrong);
    Answers answers;
    for (const QuantityLine& line : result_lines(a.variant)) {
        const std::string label(line.label);
        double value = wrong.*line.field;
        if (label == "Li/l" || label == "Li1/l")
            value *= factor * factor;
        if (label == "f1")
            value = a.assignment.f1 / (factor * factor);
        if (!from_alfa && (label == "ALFA" || label == "d" || label == "d1"))
            value = a.assignment.*line.field;
        char text[40];
        std::snprintf(text, sizeof text, " %.*E", digits - 1, value);
        answers.push_back({label, (digits == 4 ? format_number(value) : std::string(text)) +
                                      " " + std::string(line.unit)});
    }
    return answers;
}

}  // namespace zerizo::course::constructed

#endif
