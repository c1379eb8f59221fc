/*
 * Appends single lines to the bytes of a file; value and blank lines share one helper and differ
 * only in the field text, which keeps their columns aligned.
 */
#include "generator/output/line_kinds.h"

#include "common/file_facts.h"
#include "common/text_lines.h"
#include "generator/output/number_text.h"

namespace zerizo {

namespace {

void write_field_line(std::string& file, std::string_view label, std::string_view field,
                      std::string_view unit)
{
    // Label h, value 0.02 and unit m give " h= 2.000E-0002 m"; the second blank is the sign column
    // of the number.
    file += ' ';
    file += label;
    file += '=';
    file += field;
    file += ' ';
    append_line(file, unit);
}

}  // namespace

void write_value_line(std::string& file, std::string_view label, double value,
                      std::string_view unit)
{
    write_field_line(file, label, format_number(value), unit);
}

void write_blank_line(std::string& file, std::string_view label, std::string_view unit)
{
    // Parentheses are needed: braces would make a string of two characters.
    write_field_line(file, label, std::string(number_text_width, ' '), unit);
}

void write_text_line(std::string& file, std::string_view text)
{
    append_line(file, text);
}

void write_counted_line(std::string& file, std::string_view text, unsigned number)
{
    file += text;
    append_line(file, std::to_string(number));
}

}  // namespace zerizo
