// What a sheet or a solution says about itself: its variant, its five input
// lines, and the lines of its results block. A returned sheet is matched to
// its student by the input lines, which the generator wrote and the
// student had no reason to change.
#ifndef ZERIZO_COURSE_CHECK_SHEET_READING_H
#define ZERIZO_COURSE_CHECK_SHEET_READING_H

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zerizo::course {

struct SheetFacts {
    unsigned variant = 0;               // after "Zadani cislo :", 0 when unreadable
    std::vector<std::string> inputs;    // the five input lines, trailing blanks off
    bool has_results_block = false;     // a marker line after the inputs
    std::size_t result_lines = 0;       // lines between the two marker lines
    bool results_block_closed = false;  // the closing marker line is there
};

// Reads an 8-bit text by the reading rule: the five lines behind the line
// of 28 asterisks that follows "Vstupni hodnoty:", then the results block
// between the first two lines with the section marker. No value when the
// text has no five input lines.
std::optional<SheetFacts> read_sheet_facts(std::string_view text);

// The five input lines as one key, for matching.
std::string inputs_key(const std::vector<std::string>& inputs);

}  // namespace zerizo::course

#endif
