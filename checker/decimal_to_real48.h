// Conversion of a decimal number to the nearest 48-bit real.
//
// The number digits * 10^exponent10 is converted from its exact value: the
// significand is the correctly rounded quotient of two big integers, so the
// result is the 48-bit real nearest to the decimal number (ties to the even
// significand), with no intermediate rounding through another format. That
// is what makes 104.99999999999 come out as exactly 105.
#ifndef ZERIZO_CHECKER_DECIMAL_TO_REAL48_H
#define ZERIZO_CHECKER_DECIMAL_TO_REAL48_H

#include <optional>
#include <string_view>

#include "checker/real48.h"

namespace zerizo::checker {

// `digits` holds only the characters '0' to '9' (leading zeros allowed, an
// empty text is zero). The result is non-negative; it is no value when the
// number rounds to beyond the largest 48-bit real, and zero when it rounds
// to below the smallest.
std::optional<Real48> decimal_to_real48(std::string_view digits, int exponent10);

}  // namespace zerizo::checker

#endif
