/*
 * Gets a number out of a line by cutting out the text to parse and retrying on its front part when
 * parsing stops early.
 */
#include "checker/line_value.h"

#include "checker/number_reader.h"

namespace zerizo::checker {

std::string_view value_text(std::string_view line)
{
    const std::size_t equals = line.find('=');
    if (equals != std::string_view::npos)
        line.remove_prefix(equals + 1);
    return line.substr(0, max_value_text_length);
}

Real48 value_of_line(std::string_view line)
{
    const std::string_view text = value_text(line);
    const NumberReading first = read_number(text);
    if (first.error_position == 0)
        return first.value;
    // For "5 A" the first reading fails at position 2, so the retry sees "5".
    return read_number(text.substr(0, first.error_position - 1)).value;
}

}  // namespace zerizo::checker
