// The number that a line of a results block carries.
//
// The text to read is what follows the first "=" of the line, at most 100
// characters of it; a line without "=" is read from its start, again at most
// 100 characters. When the number reader fails at position p, the first
// p - 1 characters of that text are read once more, which takes the number
// in front of a unit ("1.000E+0002 A" reads as 100). The value is the result
// of the last reading, 0 when that one fails too.
#ifndef ZERIZO_CHECKER_LINE_VALUE_H
#define ZERIZO_CHECKER_LINE_VALUE_H

#include <cstddef>
#include <string_view>

#include "checker/real48.h"

namespace zerizo::checker {

inline constexpr std::size_t max_value_text_length = 100;

// The text of `line` that its value is read from.
std::string_view value_text(std::string_view line);

Real48 value_of_line(std::string_view line);

}  // namespace zerizo::checker

#endif
