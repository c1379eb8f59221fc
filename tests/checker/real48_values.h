// Building 48-bit reals for the tests from doubles that hold them exactly.
#ifndef ZERIZO_TESTS_CHECKER_REAL48_VALUES_H
#define ZERIZO_TESTS_CHECKER_REAL48_VALUES_H

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "checker/real48.h"

namespace zerizo::checker::test {

// The 48-bit real equal to `x`; throws when `x` has more than 40 significant
// bits or lies outside the format's range. Works from frexp alone, so it
// does not lean on the rounding under test.
inline Real48 real(double x)
{
    if (x == 0.0)
        return Real48{};
    int binary_exponent = 0;
    const double fraction = std::frexp(std::fabs(x), &binary_exponent);  // [0.5, 1)
    const double significand = std::ldexp(fraction, Real48::significand_bits);
    if (significand != std::floor(significand))
        throw std::invalid_argument("more than 40 significant bits");
    const int exponent_byte = binary_exponent + 128;
    if (exponent_byte < 1 || exponent_byte > 255)
        throw std::invalid_argument("outside the 48-bit range");
    const auto m = static_cast<std::uint64_t>(significand);
    return Real48::from_parts(x < 0, static_cast<std::uint8_t>(exponent_byte),
                              m - Real48::hidden_bit);
}

}  // namespace zerizo::checker::test

#endif
