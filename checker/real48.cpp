#include "checker/real48.h"

#include <cassert>
#include <cmath>

namespace zerizo::checker {

namespace {

int bit_width(uint128 x)
{
    int n = 0;
    while (x != 0) {
        x >>= 1;
        ++n;
    }
    return n;
}

}  // namespace

double Real48::to_double() const
{
    if (is_zero())
        return 0.0;
    const double m = std::ldexp(static_cast<double>(significand()), scale());
    return negative_ ? -m : m;
}

std::array<std::uint8_t, 6> Real48::bytes() const
{
    std::array<std::uint8_t, 6> b{};
    b[0] = exponent_;
    for (int i = 1; i < 6; ++i)
        b[i] = static_cast<std::uint8_t>(fraction_ >> (8 * (i - 1)));
    if (negative_)
        b[5] |= 0x80;
    return b;
}

std::strong_ordering operator<=>(Real48 a, Real48 b)
{
    if (a == b)
        return std::strong_ordering::equal;
    // Zero has a clear sign, so signs alone order a negative against a
    // non-negative number.
    if (a.negative_ != b.negative_)
        return a.negative_ ? std::strong_ordering::less : std::strong_ordering::greater;
    // Same sign: the magnitudes are ordered by exponent byte, then fraction.
    const auto magnitude = (a.exponent_ != b.exponent_) ? a.exponent_ <=> b.exponent_
                                                        : a.fraction_ <=> b.fraction_;
    return a.negative_ ? 0 <=> magnitude : magnitude;
}

std::optional<Real48> round_to_real48(bool negative, uint128 magnitude, int scale,
                                      bool inexact)
{
    if (magnitude == 0)
        return Real48{};
    const int width = bit_width(magnitude);
    assert(!inexact || width >= Real48::significand_bits + 2);

    std::uint64_t kept;
    int shift = width - Real48::significand_bits;
    if (shift > 0) {
        kept = static_cast<std::uint64_t>(magnitude >> shift);
        const uint128 rest = magnitude & ((uint128{1} << shift) - 1);
        const uint128 half = uint128{1} << (shift - 1);
        // A tail below one unit of `magnitude` cannot lift `rest` past the
        // half unless `rest` already is the half: it only breaks that tie.
        if (rest > half || (rest == half && (inexact || (kept & 1) != 0)))
            ++kept;
        if (kept == (std::uint64_t{1} << Real48::significand_bits)) {
            kept >>= 1;
            ++shift;
        }
    } else {
        kept = static_cast<std::uint64_t>(magnitude) << -shift;
    }

    // kept is in [2^39, 2^40) and the number is kept * 2^(scale + shift).
    const long exponent = long{scale} + shift + Real48::fraction_bits + Real48::bias;
    if (exponent > 255)
        return std::nullopt;
    if (exponent < 1)
        return Real48{};
    return Real48::from_parts(negative, static_cast<std::uint8_t>(exponent),
                              kept & Real48::fraction_mask);
}

}  // namespace zerizo::checker
