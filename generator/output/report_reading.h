// The one reader of the files that the generator writes: what a text
// report, a data file or a block of a collection says about itself, read by
// the reading rule (common/text_lines.h). Programs that take these files
// back (a course of a whole class) read them here and nowhere else, so the
// frame of the files is known in one place with its writers
// (generator/output/assignment_frame.h).
#ifndef ZERIZO_GENERATOR_OUTPUT_REPORT_READING_H
#define ZERIZO_GENERATOR_OUTPUT_REPORT_READING_H

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generator/variant.h"

namespace zerizo {

struct ReportFacts {
    std::optional<Variant> variant;     // after "Zadani cislo :"; none when unreadable
    std::vector<std::string> inputs;    // the five input lines, trailing blanks off
    bool has_results_block = false;     // a marker line after the inputs
    bool results_block_closed = false;  // the closing marker line is there
    std::vector<std::string> results;   // the lines between the two marker lines, as read
};

// The facts of a text: the last variant line and the five lines behind
// the last "Vstupni hodnoty:" line with its rule of asterisks before the
// results block (the template text above them may quote such lines), then
// the results block between the next two lines that hold the section
// marker. No value when the text has no five input lines.
std::optional<ReportFacts> read_report(std::string_view text);

// Whether a line holds the section marker, as the lines that open and close
// a results block do.
bool is_marker_line(std::string_view line);

// The label of a value line: the text in front of its first "=", without
// the blanks around it; the whole line, so trimmed, when it has no "=".
std::string_view line_label(std::string_view line);

// How a text that has a report's frame was made, by its frame alone: a
// data file or a block of a collection opens with nothing but empty lines
// before its variant line, where a text report has the assignment text;
// a data file's result lines are " label=" with a number text of the
// generator (generator/output/number_text.h), a blank and the unit; a
// protocol of the checker begins with the head of a data file and holds
// the answer lines, a rejected one behind the mark byte.
enum class FrameMade { text_report, data_file, protocol };
FrameMade frame_made(std::string_view text);

// Whether a field is a number text as the generator writes it: sign (blank
// or "-"), a digit, ".", three digits, "E", a sign and four digits.
bool is_number_text(std::string_view field);

// The blocks of a collection of solutions (zerizo_v.dat), each as the
// zerizo_u.dat of its run holds it: with the leading empty lines that a
// new data file has and an appended block has not. A cut block at the end
// is left out.
std::vector<std::string> collection_blocks(std::string_view collection);

}  // namespace zerizo

#endif
