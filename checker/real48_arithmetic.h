// Arithmetic on 48-bit reals.
//
// Each operation forms its result exactly and rounds it once to the nearest
// 48-bit real, ties to even (see round_to_real48). A result beyond the
// largest value is an overflow and gives no value; a result below the
// smallest becomes zero. The error of every result that exists is at most
// half a unit in the last place of the 40-bit significand.
#ifndef ZERIZO_CHECKER_REAL48_ARITHMETIC_H
#define ZERIZO_CHECKER_REAL48_ARITHMETIC_H

#include <optional>

#include "checker/real48.h"

namespace zerizo::checker {

std::optional<Real48> add(Real48 a, Real48 b);
std::optional<Real48> subtract(Real48 a, Real48 b);
std::optional<Real48> multiply(Real48 a, Real48 b);
// A zero divisor gives no value, as an overflow does.
std::optional<Real48> divide(Real48 a, Real48 b);

}  // namespace zerizo::checker

#endif
