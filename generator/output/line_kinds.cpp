#include "generator/output/line_kinds.h"

#include <string>

#include "generator/output/number_text.h"

namespace zerizo {

namespace {

void write_field_line(OutputFile& file, std::string_view label, std::string_view field,
                      std::string_view unit)
{
    std::string line;
    line.reserve(label.size() + unit.size() + number_text_width + 3);
    line += ' ';
    line += label;
    line += '=';
    line += field;
    line += ' ';
    line += unit;
    write_text_line(file, line);
}

}  // namespace

void write_value_line(OutputFile& file, std::string_view label, double value, std::string_view unit)
{
    write_field_line(file, label, format_number(value), unit);
}

void write_blank_line(OutputFile& file, std::string_view label, std::string_view unit)
{
    write_field_line(file, label, std::string(number_text_width, ' '), unit);
}

void write_text_line(OutputFile& file, std::string_view text)
{
    check_output(file, file.text.write_line(text), file.write_place);
}

void write_counted_line(OutputFile& file, std::string_view text, unsigned number)
{
    std::string line(text);
    line += std::to_string(number);
    write_text_line(file, line);
}

}  // namespace zerizo
