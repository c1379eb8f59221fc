/*
 * Tests BigInteger on numbers too large for a built-in integer, mostly by reaching one value in
 * two ways and comparing. The two helpers build powers of ten by multiplication and powers of two
 * by shifting.
 */
#include "checker/big_integer.h"

#include <gtest/gtest.h>

namespace zerizo::checker {
namespace {

BigInteger power_of_ten(int n)
{
    BigInteger b(1u);
    for (int i = 0; i < n; ++i)
        b.multiply_add(10u, 0);
    return b;
}

BigInteger power_of_two(int n)
{
    BigInteger b(1u);
    b.shift_left(n);
    return b;
}

TEST(BigInteger, BitLength)
{
    EXPECT_EQ(BigInteger().bit_length(), 0);
    EXPECT_EQ(BigInteger(1u).bit_length(), 1);
    // 2^95 is the top bit of the third 32-bit limb.
    EXPECT_EQ(power_of_two(95).bit_length(), 96);
    // 2^99 < 10^30 < 2^100, 2^332 < 10^100 < 2^333.
    EXPECT_EQ(power_of_ten(30).bit_length(), 100);
    EXPECT_EQ(power_of_ten(100).bit_length(), 333);
}

TEST(BigInteger, CompareAndSubtract)
{
    BigInteger a = power_of_two(64);
    BigInteger b(1u);
    EXPECT_EQ(compare(a, b), 1);
    EXPECT_EQ(compare(b, a), -1);
    a.subtract(b);  // 2^64 - 1: borrows through two limbs
    EXPECT_EQ(a.bit_length(), 64);
    // The same 2^64 - 1 without a subtraction: (2^32 - 1) * 2^32 + (2^32 - 1).
    BigInteger c(0xFFFFFFFFu);
    c.shift_left(32);
    c.multiply_add(1u, 0xFFFFFFFFu);
    EXPECT_EQ(compare(a, c), 0);
    a.subtract(c);
    EXPECT_TRUE(a.is_zero());
}

TEST(BigInteger, DigitsBuildTheSameNumberAsShifts)
{
    // 1024^10 = 2^100.
    BigInteger d;
    // Each step makes d * 10 + digit, starting from zero: "12" gives 1, then 12.
    for (const char ch : std::string("1267650600228229401496703205376"))
        d.multiply_add(10u, static_cast<std::uint32_t>(ch - '0'));
    EXPECT_EQ(compare(d, power_of_two(100)), 0);
}

TEST(BigInteger, DivisionWithSmallQuotient)
{
    // (10^50 * 123456789 + 42) / 10^50 = 123456789, remainder 42.
    BigInteger n = power_of_ten(50);
    n.multiply_add(123456789u, 0);
    BigInteger forty_two(42u);
    // n += 42, by way of n * 1 + 42.
    n.multiply_add(1u, 42u);
    // The division works in place: it returns the quotient and leaves the remainder in n, which
    // the next line compares with 42.
    EXPECT_EQ(n.divide_small_quotient(power_of_ten(50), 30), 123456789u);
    EXPECT_EQ(compare(n, forty_two), 0);

    // (2^100 + 7) / 2^98 = 4, remainder 7.
    BigInteger m = power_of_two(100);
    m.multiply_add(1u, 7u);
    EXPECT_EQ(m.divide_small_quotient(power_of_two(98), 3), 4u);
    EXPECT_EQ(compare(m, BigInteger(7u)), 0);
}

}  // namespace
}  // namespace zerizo::checker
