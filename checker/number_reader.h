// Reading a number from a text, with the position where reading failed.
//
// Accepted form, which must fill the text up to its end:
//     blanks*  [+|-]  digits [. digits]  [(E|e) [+|-] digits]
// where only the character 32 counts as a blank, the digits before the point
// may be missing when the point is there ("5", "5." and ".5" are numbers;
// "." alone is 0), and the exponent needs at least one digit. The exponent
// as written must lie in -63..63; leading zeros are allowed.
//
// The number is the exact decimal value rounded to the nearest 48-bit real.
// Beyond the largest value it is an error; below the smallest it is 0.
#ifndef ZERIZO_CHECKER_NUMBER_READER_H
#define ZERIZO_CHECKER_NUMBER_READER_H

#include <cstddef>
#include <string_view>

#include "checker/real48.h"

namespace zerizo::checker {

struct NumberReading {
    // 0 when a reading fails.
    Real48 value;
    // 0 on success; otherwise the 1-based position in the text of the first
    // character not taken (the length + 1 when the text ran out), or the
    // position just behind the number when its exponent or magnitude is out
    // of range.
    std::size_t error_position = 0;
};

NumberReading read_number(std::string_view text);

}  // namespace zerizo::checker

#endif
