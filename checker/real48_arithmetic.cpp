#include "checker/real48_arithmetic.h"

#include <utility>

namespace zerizo::checker {

namespace {

// Exponent distance up to which a sum is formed exactly in 128 bits: the
// larger significand shifted by it takes at most 40 + 80 = 120 bits.
constexpr int exact_sum_distance = 80;

// Bits of the dividend below the significand: the quotient of two 40-bit
// significands then lies in (2^79, 2^81), far more than the 42 bits that
// rounding needs, and the remainder says only whether a tail is left.
constexpr int quotient_extra_bits = 80;

}  // namespace

std::optional<Real48> add(Real48 a, Real48 b)
{
    if (a.is_zero())
        return b;
    if (b.is_zero())
        return a;
    if (a.exponent() < b.exponent())
        std::swap(a, b);
    const int distance = a.exponent() - b.exponent();
    if (distance > exact_sum_distance) {
        // |b| < 2^40 * 2^-81 units of a's last place, below a quarter of the
        // smallest last place next to |a| (half of a's when |a| is a power
        // of two and b takes away): the sum rounds back to a.
        return a;
    }
    const uint128 big = uint128{a.significand()} << distance;
    const uint128 small = b.significand();
    bool negative = a.negative();
    uint128 magnitude;
    if (a.negative() == b.negative()) {
        magnitude = big + small;
    } else if (big >= small) {
        magnitude = big - small;
    } else {
        magnitude = small - big;
        negative = b.negative();
    }
    return round_to_real48(negative, magnitude, b.scale(), false);
}

std::optional<Real48> subtract(Real48 a, Real48 b)
{
    return add(a, b.negated());
}

std::optional<Real48> multiply(Real48 a, Real48 b)
{
    if (a.is_zero() || b.is_zero())
        return Real48{};
    const uint128 product = uint128{a.significand()} * b.significand();
    return round_to_real48(a.negative() != b.negative(), product, a.scale() + b.scale(),
                           false);
}

std::optional<Real48> divide(Real48 a, Real48 b)
{
    if (b.is_zero())
        return std::nullopt;
    if (a.is_zero())
        return Real48{};
    const uint128 dividend = uint128{a.significand()} << quotient_extra_bits;
    const uint128 quotient = dividend / b.significand();
    const bool inexact = dividend % b.significand() != 0;
    return round_to_real48(a.negative() != b.negative(), quotient,
                           a.scale() - b.scale() - quotient_extra_bits, inexact);
}

}  // namespace zerizo::checker
