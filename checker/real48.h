// The 48-bit real in which the checker reads and judges numbers.
//
// Layout of a value: 1 sign bit, an exponent byte with bias 129 and 39
// stored fraction bits under a hidden leading 1, so the significand has 40
// bits. A non-zero value is
//     (-1)^sign * (2^39 + fraction) * 2^(exponent - 129 - 39),
// that is 1.f * 2^(exponent - 129). An exponent byte of 0 means zero; the
// format has neither subnormals, infinities nor NaNs.
//
//     largest   (2 - 2^-39) * 2^126  ~ 1.7014118346e38   (exponent 255)
//     smallest  2^-128               ~ 2.9387358771e-39  (exponent 1)
//
// Zero is kept in one form only (sign, exponent and fraction all clear), so
// that equal numbers have equal members.
#ifndef ZERIZO_CHECKER_REAL48_H
#define ZERIZO_CHECKER_REAL48_H

#include <array>
#include <compare>
#include <cstdint>
#include <optional>

namespace zerizo::checker {

__extension__ typedef unsigned __int128 uint128;

class Real48 {
public:
    static constexpr int bias = 129;
    static constexpr int fraction_bits = 39;
    static constexpr int significand_bits = 40;
    static constexpr std::uint64_t hidden_bit = std::uint64_t{1} << fraction_bits;
    static constexpr std::uint64_t fraction_mask = hidden_bit - 1;

    // Zero.
    constexpr Real48() = default;

    // The value of the given fields. Fraction bits above bit 38 are ignored;
    // an exponent byte of 0 gives zero whatever the other fields hold.
    static constexpr Real48 from_parts(bool negative, std::uint8_t exponent,
                                       std::uint64_t fraction)
    {
        Real48 r;
        if (exponent != 0) {
            r.negative_ = negative;
            r.exponent_ = exponent;
            r.fraction_ = fraction & fraction_mask;
        }
        return r;
    }

    static constexpr Real48 largest() { return from_parts(false, 255, fraction_mask); }
    static constexpr Real48 smallest() { return from_parts(false, 1, 0); }

    constexpr bool is_zero() const { return exponent_ == 0; }
    constexpr bool negative() const { return negative_; }
    constexpr std::uint8_t exponent() const { return exponent_; }
    constexpr std::uint64_t fraction() const { return fraction_; }
    // The 40-bit significand with its hidden bit; 0 for zero.
    constexpr std::uint64_t significand() const
    {
        return is_zero() ? 0 : hidden_bit | fraction_;
    }
    // The power of two that the significand is scaled by:
    // |value| = significand() * 2^scale().
    constexpr int scale() const { return exponent_ - bias - fraction_bits; }

    constexpr Real48 negated() const
    {
        return from_parts(!negative_, exponent_, fraction_);
    }

    // The same number as a double; exact, since 40 bits and the whole
    // exponent range fit into a double.
    double to_double() const;

    // The six bytes as the format stores them: the exponent byte first,
    // then the fraction from its lowest byte up, the sign in the top bit of
    // the last byte.
    std::array<std::uint8_t, 6> bytes() const;

    friend constexpr bool operator==(Real48, Real48) = default;
    // Numeric order.
    friend std::strong_ordering operator<=>(Real48 a, Real48 b);

private:
    bool negative_ = false;
    std::uint8_t exponent_ = 0;
    std::uint64_t fraction_ = 0;
};

// Rounds the number (-1)^negative * (magnitude + tail) * 2^scale to the
// nearest 48-bit real, ties to the even significand. `tail` is not known
// exactly: `inexact` says that it lies strictly between 0 and 1, otherwise it
// is 0. An inexact magnitude must have at least 42 bits, so that the round
// bit lies inside it and the tail only breaks ties.
//
// The significand is rounded first, with an unbounded exponent; then a
// result of 2^127 or more is an overflow (no value), and a result below
// 2^-128 is zero.
std::optional<Real48> round_to_real48(bool negative, uint128 magnitude, int scale,
                                      bool inexact);

}  // namespace zerizo::checker

#endif
