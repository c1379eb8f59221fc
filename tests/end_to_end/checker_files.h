// Small reference files and answer sheets for the checker's end-to-end
// tests, built in the layout that the generator writes: the reference with
// its two leading empty lines, variant line and inputs, the sheet with a
// template text in front; both with a results block between two lines of 26
// plus signs.
#ifndef ZERIZO_TESTS_END_TO_END_CHECKER_FILES_H
#define ZERIZO_TESTS_END_TO_END_CHECKER_FILES_H

#include <string>
#include <vector>

#include "tests/support/program_files.h"

namespace zerizo::checker_test {

using test::mark;
using test::marked;
using test::plus_line;

// The lines from "Zadani cislo :" through the opening plus line.
inline std::vector<std::string> frame_head()
{
    return {"Zadani cislo :1",
            "Vstupni hodnoty:",
            std::string(28, '*'),
            " Frekvence f= 7.056E+0002 Hz",
            " Vodivost GAMA= 2.767E+0007 S/m",
            " Hloubka drazky h= 2.609E-0002 m",
            " Pomer rozmeru h/b dle obr.= 5.679E+0000  ",
            " Celkovy proud I= 1.250E+0003 A",
            "",
            "Vystupni hodnoty:",
            plus_line};
}

// The reference head that the protocol starts with.
inline std::vector<std::string> reference_head()
{
    std::vector<std::string> head{"", ""};
    for (const std::string& line : frame_head())
        head.push_back(line);
    return head;
}

// A result line " X<i>=<text> A".
inline std::string result_line(std::size_t i, const std::string& text)
{
    return " X" + std::to_string(i + 1) + "=" + text + " A";
}

// Reference lines: the head, one value line per number text, the closing
// plus line.
inline std::vector<std::string> reference_lines(const std::vector<std::string>& numbers)
{
    std::vector<std::string> lines = reference_head();
    for (std::size_t i = 0; i < numbers.size(); ++i)
        lines.push_back(result_line(i, numbers[i]));
    lines.push_back(plus_line);
    return lines;
}

// The answer lines of a sheet, each answer padded to the 12 places of its
// field.
inline std::vector<std::string> answer_lines(const std::vector<std::string>& answers)
{
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        std::string field = answers[i];
        if (field.size() < 12)
            field.resize(12, ' ');
        lines.push_back(result_line(i, field));
    }
    return lines;
}

// A sheet: `template_text`, an empty line, the frame head, the answer lines
// and the closing plus line.
inline std::vector<std::string> sheet_lines(const std::vector<std::string>& template_text,
                                            const std::vector<std::string>& answers)
{
    std::vector<std::string> lines = template_text;
    lines.push_back("");
    for (const std::string& line : frame_head())
        lines.push_back(line);
    for (const std::string& line : answer_lines(answers))
        lines.push_back(line);
    lines.push_back(plus_line);
    return lines;
}

inline const std::vector<std::string> some_template = {"Povrchovy jev v drazce.",
                                                       "Vypoctete vysledky."};

}  // namespace zerizo::checker_test

#endif
