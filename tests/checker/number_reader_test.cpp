/*
 * Feeds texts to read_number and checks the value it gives together with the position, counted
 * from 1, at which reading failed. One parameterised body serves two tables, the first of texts
 * that read cleanly and the second of texts that are refused. The remaining tests build exact
 * halfway points with exact_decimal to pin down the rounding and then probe both ends of the
 * 48-bit range.
 */
#include "checker/number_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "exact_decimal.h"

namespace zerizo::checker {
namespace {

struct ReadingCase {
    std::string text;
    double value;
    std::size_t error_position;  // 0: read without error
};

void PrintTo(const ReadingCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class NumberReader : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(NumberReader, ValueAndErrorPosition)
{
    const ReadingCase& c = GetParam();
    const NumberReading r = read_number(c.text);
    EXPECT_EQ(r.error_position, c.error_position);
    EXPECT_EQ(r.value.to_double(), c.value);
    // A refused text still yields zero, so a caller that ignores the position goes on with 0.
    if (c.error_position != 0) {
        EXPECT_TRUE(r.value.is_zero());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Accepted, NumberReader,
    ::testing::Values(ReadingCase{"150", 150, 0}, ReadingCase{"   150", 150, 0},
                      ReadingCase{"+150", 150, 0}, ReadingCase{"-150", -150, 0},
                      ReadingCase{"150.", 150, 0}, ReadingCase{".5", 0.5, 0},
                      ReadingCase{"-.25", -0.25, 0}, ReadingCase{".", 0, 0},
                      ReadingCase{"1.5e2", 150, 0}, ReadingCase{"1.5E2", 150, 0},
                      ReadingCase{" 1.500E+0002", 150, 0}, ReadingCase{"-1.250E-0001", -0.125, 0},
                      ReadingCase{"15000e-2", 150, 0}, ReadingCase{"+.0015e+5", 150, 0},
                      ReadingCase{std::string(60, '0') + "150", 150, 0},
                      ReadingCase{"1E-63", 0, 0},
                      ReadingCase{"-1e-40", 0, 0}, ReadingCase{"-0", 0, 0}));

// Leading blanks count in the position, so four blanks alone give 5. An exponent beyond 63 in size
// is refused even in 0E64, whose value would be 0, and a value that is too large, such as 2E38, is
// reported one past its last character.
INSTANTIATE_TEST_SUITE_P(
    Refused, NumberReader,
    ::testing::Values(
        ReadingCase{"", 0, 1}, ReadingCase{"    ", 0, 5}, ReadingCase{"+", 0, 2},
        ReadingCase{"  -", 0, 4}, ReadingCase{"e5", 0, 1}, ReadingCase{"+e5", 0, 2},
        ReadingCase{"- 5", 0, 2}, ReadingCase{"\t5", 0, 1}, ReadingCase{"5 ", 0, 2},
        ReadingCase{"1,5", 0, 2}, ReadingCase{"1.5 m", 0, 4}, ReadingCase{"12x", 0, 3},
        ReadingCase{"1..5", 0, 3}, ReadingCase{"5E", 0, 3}, ReadingCase{"5e+", 0, 4},
        ReadingCase{"5E-x", 0, 4}, ReadingCase{"5EE1", 0, 3}, ReadingCase{"1E64", 0, 5}, ReadingCase{"1e63", 0, 5},
        ReadingCase{"1e-64", 0, 6}, ReadingCase{"0E64", 0, 5}, ReadingCase{"1E0064", 0, 7},
        ReadingCase{"1E99999999999999999999", 0, 23},
        ReadingCase{"1E99999999999999999999 m", 0, 23}, ReadingCase{"2E38", 0, 5},
        ReadingCase{"-2E38", 0, 6}, ReadingCase{std::string("1") + std::string(99, '0'), 0, 101},
        ReadingCase{std::string("1\0", 2), 0, 2}, ReadingCase{"1\x1a", 0, 2}));

TEST(NumberReaderRounding, PointTextsRoundToNearestEven)
{
    // Near 1 the 40 significant bits run from 2^0 down to 2^-39.
    const double unit = std::ldexp(1.0, -39);
    // 1 + 2^-40 is halfway between 1 and 1 + 2^-39: 1 is the even one.
    const std::string halfway = test::point_text(test::exact_decimal((1ULL << 40) + 1, -40));
    EXPECT_EQ(read_number(halfway).value.to_double(), 1.0);
    // 1 + 3 * 2^-40 is halfway between 1 + 2^-39 and 1 + 2^-38.
    const std::string next = test::point_text(test::exact_decimal((1ULL << 40) + 3, -40));
    // 1 + 2^-39 is the odd neighbour, so the tie goes up to 1 + 2^-38.
    EXPECT_EQ(read_number(next).value.to_double(), 1.0 + 2 * unit);
    // The same texts with a last digit more lie above the halfway points.
    EXPECT_EQ(read_number(halfway + "1").value.to_double(), 1.0 + unit);
    EXPECT_EQ(read_number("-" + next + "1").value.to_double(), -(1.0 + 2 * unit));
}

TEST(NumberReaderRounding, NearTheLimits)
{
    // 1.7e38 lies below the largest value, 1.70141e38; 1.71e38 beyond it.
    EXPECT_EQ(read_number("1.7E+0038").error_position, 0u);
    EXPECT_EQ(read_number("1.71E+0038").error_position, 11u);
    // This text lies just above 2^-128 and gets the lowest exponent byte, 1. 1.0E-0039 is less
    // than half of 2^-128 and becomes 0 without counting as an error.
    EXPECT_EQ(read_number("2.9387358771E-39").value.exponent(), 1);
    EXPECT_TRUE(read_number("1.0E-0039").value.is_zero());
    EXPECT_EQ(read_number("1.0E-0039").error_position, 0u);
}

}  // namespace
}  // namespace zerizo::checker
