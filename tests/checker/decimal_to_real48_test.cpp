#include "checker/decimal_to_real48.h"

#include <gtest/gtest.h>

#include <cmath>

#include "exact_decimal.h"
#include "real48_values.h"

namespace zerizo::checker {
namespace {

using test::exact_decimal;
using test::real;

constexpr std::uint64_t hidden = Real48::hidden_bit;

// Significands (40 bits, hidden bit set) and the power of two of their last
// bit, spread over the whole range: near 1, large integers, deep fractions,
// the largest and the smallest binade.
struct Place48 {
    std::uint64_t significand;
    int scale;
};
const Place48 places[] = {
    {hidden, -39},                          // 1
    {hidden + 0x2A5A5A5A5AULL, -39},        // in [1, 2)
    {hidden + 0x1234567891ULL, 10},         // integer near 2^49
    {hidden + 0x7FFFFFFFFEULL, 60},         // integer near 2^100
    {hidden + 0x0000000003ULL, -120},       // near 2^-81
    {hidden + 0x5555555555ULL, -160},       // near 2^-121
    {hidden + 0x7FFFFFFFFEULL, 87},         // just below the largest
    {hidden + 0x0000000002ULL, -167},       // just above the smallest
};

// The 48-bit real significand * 2^scale for a significand of 40 bits, or
// 2^40 (the carry into the next binade); no value beyond the largest.
std::optional<Real48> at(std::uint64_t significand, int scale)
{
    if (significand == 2 * hidden) {
        significand = hidden;
        ++scale;
    }
    const int exponent = scale + 39 + 129;
    if (exponent > 255)
        return std::nullopt;
    return Real48::from_parts(false, static_cast<std::uint8_t>(exponent), significand - hidden);
}

std::optional<Real48> convert(const test::DecimalNumber& n)
{
    return decimal_to_real48(n.digits, n.exponent10);
}

TEST(DecimalToReal48, ExactValuesComeBackExactly)
{
    for (const Place48& p : places) {
        for (const std::uint64_t m : {p.significand, p.significand + 1}) {
            const std::optional<Real48> r = convert(exact_decimal(m, p.scale));
            ASSERT_TRUE(r.has_value()) << m << " * 2^" << p.scale;
            EXPECT_EQ(*r, at(m, p.scale)) << m << " * 2^" << p.scale;
        }
    }
}

// The point halfway between the significands m and m + 1, and points a hair
// (2^-30 of a unit, beyond the precision of double and long double) to
// either side of it.
TEST(DecimalToReal48, HalfwayPointsRoundToEven)
{
    constexpr int hair = 30;
    for (const Place48& p : places) {
        for (const std::uint64_t m : {p.significand, p.significand + 1}) {
            const std::uint64_t even = (m % 2 == 0) ? m : m + 1;
            const auto halfway = exact_decimal(2 * m + 1, p.scale - 1);
            const auto above =
                exact_decimal(test::shifted_integer(2 * m + 1, hair, +1), p.scale - 1 - hair);
            const auto below =
                exact_decimal(test::shifted_integer(2 * m + 1, hair, -1), p.scale - 1 - hair);
            EXPECT_EQ(convert(halfway), at(even, p.scale)) << "halfway above " << m;
            EXPECT_EQ(convert(above), at(m + 1, p.scale)) << "above halfway, " << m;
            EXPECT_EQ(convert(below), at(m, p.scale)) << "below halfway, " << m;
        }
    }
}

TEST(DecimalToReal48, BeyondTheLargestIsNoValue)
{
    const std::uint64_t top = 2 * hidden - 1;  // significand of the largest
    // Halfway above the largest rounds to the even 2^127, out of range.
    EXPECT_FALSE(convert(exact_decimal(2 * top + 1, 86)).has_value());
    EXPECT_EQ(convert(exact_decimal(test::shifted_integer(2 * top + 1, 30, -1), 86 - 30)),
              Real48::largest());
    EXPECT_FALSE(decimal_to_real48("2", 38).has_value());
    EXPECT_FALSE(decimal_to_real48("1", 39).has_value());
    EXPECT_FALSE(decimal_to_real48(std::string(100, '9'), 0).has_value());
    EXPECT_FALSE(convert(exact_decimal(1, 127)).has_value());
    // 1.7e38 is still inside: within half a unit (2^86) of the text.
    const std::optional<Real48> near_top = decimal_to_real48("17", 37);
    ASSERT_TRUE(near_top.has_value());
    EXPECT_LE(std::fabs(near_top->to_double() - 1.7e38), std::ldexp(1.0, 86));
}

TEST(DecimalToReal48, BelowTheSmallestIsZero)
{
    // Half of the smallest: the format has nothing below 2^-128.
    EXPECT_EQ(convert(exact_decimal(1, -129)), Real48{});
    // A hair below the smallest rounds up to it.
    EXPECT_EQ(convert(exact_decimal((std::uint64_t{1} << 41) - 1, -169)), Real48::smallest());
    EXPECT_EQ(decimal_to_real48("1", -40), Real48{});
    EXPECT_EQ(decimal_to_real48("1", -63 - 100), Real48{});
    // 3e-39 is still inside: within half a unit (2^-168) of the text.
    const std::optional<Real48> near_bottom = decimal_to_real48("3", -39);
    ASSERT_TRUE(near_bottom.has_value());
    EXPECT_LE(std::fabs(near_bottom->to_double() - 3e-39), std::ldexp(1.0, -168));
}

TEST(DecimalToReal48, DecimalAnchors)
{
    // 1e-11 is below half a unit (2^-34) next to 105, 1e-10 is above it.
    EXPECT_EQ(decimal_to_real48("10499999999999", -11), real(105.0));
    EXPECT_EQ(decimal_to_real48("1049999999999", -10), real(105.0 - std::ldexp(1.0, -33)));
    // 0.05 * 2^44 = 879609302220.8: the significand rounds up.
    EXPECT_EQ(decimal_to_real48("5", -2), real(std::ldexp(std::nearbyint(0.05 * 0x1p44), -44)));
    EXPECT_EQ(decimal_to_real48("000123000", -3), real(123.0));
    EXPECT_EQ(decimal_to_real48("", 7), Real48{});
    EXPECT_EQ(decimal_to_real48("0000", 63), Real48{});
}

}  // namespace
}  // namespace zerizo::checker
