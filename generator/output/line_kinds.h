// The kinds of line of the generator's files, each appended to the bytes of
// a file with its CR LF.
//
//   value line        " " label "=" number-text " " unit
//   blank-field line  " " label "=" 12 blanks   " " unit
//   text line         text
//   counted line      text number   (no blank between)
//   empty line        (nothing)
// A value line and the blank-field line of the same label and unit have the
// same length: the answer field takes the columns of the number text.
#ifndef ZERIZO_GENERATOR_OUTPUT_LINE_KINDS_H
#define ZERIZO_GENERATOR_OUTPUT_LINE_KINDS_H

#include <string>
#include <string_view>

namespace zerizo {

void write_value_line(std::string& file, std::string_view label, double value,
                      std::string_view unit);
void write_blank_line(std::string& file, std::string_view label, std::string_view unit);
void write_text_line(std::string& file, std::string_view text);
void write_counted_line(std::string& file, std::string_view text, unsigned number);

}  // namespace zerizo

#endif
