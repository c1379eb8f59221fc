// What every number that the checker reads must be: zero, or a 48-bit real
// between the smallest and the largest magnitude of the format.
#ifndef ZERIZO_TESTS_FUZZ_REAL48_RANGE_H
#define ZERIZO_TESTS_FUZZ_REAL48_RANGE_H

#include <cmath>

#include "checker/real48.h"

namespace zerizo::fuzz {

inline bool within_real48_range(checker::Real48 value)
{
    const double d = value.to_double();
    if (value.is_zero())
        return d == 0.0 && !std::signbit(d);
    const double magnitude = std::fabs(d);
    return std::isfinite(d) && magnitude >= checker::Real48::smallest().to_double() &&
           magnitude <= checker::Real48::largest().to_double() &&
           std::signbit(d) == value.negative();
}

// True when `value` is the nearest 48-bit real to `exact` as far as a
// double can tell: within 2^-39 of it, relatively (the format rounds to 40
// bits, the double to 53); a magnitude near the bottom of the range may
// also have become zero.
inline bool reads_as(checker::Real48 value, double exact)
{
    const double d = value.to_double();
    if (std::fabs(exact) < 2 * checker::Real48::smallest().to_double() && value.is_zero())
        return true;
    return std::fabs(d - exact) <= std::ldexp(std::fabs(exact), -39);
}

}  // namespace zerizo::fuzz

#endif
