/*
 * Checks the four basic operations on 48-bit reals against results known exactly beforehand. A
 * table row holds an operation, two operands and the expected real or no value; apply runs the
 * operation and one test body compares the outcome. Numbers enter through test::real, which throws
 * if they need more than 40 significant bits, so a row cannot be rounded unnoticed while it is
 * built. The last test reaches the same quotients a second way, through decimal_to_real48.
 */
#include "checker/real48_arithmetic.h"

#include <gtest/gtest.h>

#include <cmath>

#include "checker/decimal_to_real48.h"
#include "real48_values.h"

namespace zerizo::checker {
namespace {

using test::real;

enum class Op { add, subtract, multiply, divide };

struct OperationCase {
    const char* what;
    Op op;
    Real48 a;
    Real48 b;
    std::optional<Real48> expected;  // no value: overflow
};

std::optional<Real48> apply(Op op, Real48 a, Real48 b)
{
    switch (op) {
    case Op::add:
        return add(a, b);
    case Op::subtract:
        return subtract(a, b);
    case Op::multiply:
        return multiply(a, b);
    case Op::divide:
        return divide(a, b);
    }
    // Each enumerator returns above, so only a value outside the enum gets here.
    return std::nullopt;
}

// GoogleTest finds this overload through the namespace of OperationCase and prints the row's name
// instead of its raw bytes.
void PrintTo(const OperationCase& c, std::ostream* os)
{
    *os << c.what;
}

class Real48Operation : public ::testing::TestWithParam<OperationCase> {};

TEST_P(Real48Operation, RoundsOnceToNearest)
{
    const OperationCase& c = GetParam();
    const std::optional<Real48> r = apply(c.op, c.a, c.b);
    // This check ends the test on a mismatch, so c.expected is dereferenced below only when it
    // holds a value.
    ASSERT_EQ(r.has_value(), c.expected.has_value()) << c.what;
    if (r) {
        EXPECT_EQ(r->to_double(), c.expected->to_double()) << c.what;
    }
}

double two_to(int n)
{
    return std::ldexp(1.0, n);
}

const Real48 largest = Real48::largest();
const Real48 smallest = Real48::smallest();
// As an expected result this stands for overflow and, in the division table, also for a zero
// divisor.
const std::optional<Real48> none;

// A unit in the last place of 1 is 2^-39.
INSTANTIATE_TEST_SUITE_P(
    Subtraction, Real48Operation,
    ::testing::Values(
        OperationCase{"exact", Op::subtract, real(104), real(100), real(4)},
        OperationCase{"sign change", Op::subtract, real(1), real(3), real(-2)},
        OperationCase{"equal gives zero", Op::subtract, real(-7.5), real(-7.5), Real48{}},
        OperationCase{"exact across binade", Op::subtract, real(1), real(two_to(-40)),
                      real(1 - two_to(-40))},
        OperationCase{"tie to even 1", Op::subtract, real(1), real(two_to(-41)), real(1)},
        OperationCase{"nearest below 1", Op::subtract, real(1), real(3 * two_to(-42)),
                      real(1 - two_to(-40))},
        OperationCase{"far smaller operand", Op::subtract, real(1), real(two_to(-100)),
                      real(1)},
        OperationCase{"far larger subtrahend", Op::subtract, real(two_to(-100)), real(-1),
                      real(1)},
        OperationCase{"overflow", Op::subtract, largest, largest.negated(), none},
        OperationCase{"underflow to zero", Op::subtract,
                      real((1 + two_to(-39)) * two_to(-128)), smallest, Real48{}}));

// The last place of largest is worth 2^87. Adding 2^86 is therefore a tie, and as the significand
// of largest is all ones and so odd, it rounds up out of the range; 2^85 is a quarter of a unit
// and rounds back. In the carry row, 2 - 2^-39 is all ones too, and one more unit gives exactly 2.
INSTANTIATE_TEST_SUITE_P(
    Addition, Real48Operation,
    ::testing::Values(
        OperationCase{"tie stays even", Op::add, real(1), real(two_to(-40)), real(1)},
        OperationCase{"tie goes to even", Op::add, real(1 + two_to(-39)), real(two_to(-40)),
                      real(1 + two_to(-38))},
        OperationCase{"carry into next binade", Op::add, real(2 - two_to(-39)),
                      real(two_to(-39)), real(2)},
        OperationCase{"zero operand", Op::add, Real48{}, real(-3), real(-3)},
        OperationCase{"half unit above largest", Op::add, largest, real(two_to(86)), none},
        OperationCase{"below half unit above largest", Op::add, largest, real(two_to(85)),
                      largest}));

// (1 + 2^-39) squared is 1 + 2^-38 + 2^-78, and the last term is far below half a unit. Three
// times 1 + 2^-39 is 3 + 3 * 2^-39, which is one and a half units of 2^-38 above 3, so the tie
// goes to the even neighbour two units up, 3 + 2^-37.
INSTANTIATE_TEST_SUITE_P(
    Multiplication, Real48Operation,
    ::testing::Values(
        OperationCase{"exact", Op::multiply, real(-2), real(3), real(-6)},
        OperationCase{"below half", Op::multiply, real(1 + two_to(-39)), real(1 + two_to(-39)),
                      real(1 + two_to(-38))},
        OperationCase{"tie to even up", Op::multiply, real(1 + two_to(-39)), real(3),
                      real(3 + two_to(-37))},
        OperationCase{"zero", Op::multiply, Real48{}, largest, Real48{}},
        OperationCase{"overflow", Op::multiply, largest, real(2), none},
        OperationCase{"overflow by rounding", Op::multiply, real(2 - two_to(-39)),
                      real(two_to(126) * (1 + two_to(-39))), none},
        OperationCase{"underflow", Op::multiply, smallest, real(0.5), Real48{}},
        OperationCase{"underflow of squares", Op::multiply, smallest, smallest, Real48{}},
        OperationCase{"negative underflow is plain zero", Op::multiply, smallest.negated(),
                      real(two_to(-20)), Real48{}}));

// 1/3 lies between 2^-2 and 2^-1, so its 40-bit significand is 2^41 / 3 rounded, scaled by 2^-41.
// 2/3 has the same significand one binade higher, hence 2^-40. Dividing 1 by smallest would give
// 2^128, which is out of range.
INSTANTIATE_TEST_SUITE_P(
    Division, Real48Operation,
    ::testing::Values(
        OperationCase{"exact", Op::divide, real(-6), real(-2), real(3)},
        // 2^41 / 3 = 733007751850.67: the significand rounds up.
        OperationCase{"one third", Op::divide, real(1), real(3),
                      real(std::nearbyint(two_to(41) / 3) * two_to(-41))},
        OperationCase{"two thirds", Op::divide, real(-2), real(3),
                      real(-std::nearbyint(two_to(40) * 2 / 3) * two_to(-40))},
        OperationCase{"zero dividend", Op::divide, Real48{}, real(7), Real48{}},
        OperationCase{"zero divisor", Op::divide, real(1), Real48{}, none},
        OperationCase{"overflow", Op::divide, largest, real(0.5), none},
        OperationCase{"tiny divisor", Op::divide, real(1), smallest, none},
        OperationCase{"underflow", Op::divide, smallest, real(2), Real48{}},
        OperationCase{"largest by one", Op::divide, largest, real(1), largest}));

TEST(Real48Division, AgreesWithTheCorrectlyRoundedDecimal)
{
    // Both are the 48-bit real nearest to the same rational number.
    EXPECT_EQ(divide(real(1), real(10)), decimal_to_real48("1", -1));
    // Neither way is exact here: both must arrive at 879609302221 * 2^-44.
    EXPECT_EQ(divide(real(5), real(100)), decimal_to_real48("5", -2));
    // 1/7 = 0.(001) in binary is nowhere near a halfway point, so its
    // 42-digit decimal (off by less than 10^-42) rounds the same way.
    EXPECT_EQ(divide(real(-1), real(7)),
              decimal_to_real48("142857142857142857142857142857142857142857", -42)->negated());
}

}  // namespace
}  // namespace zerizo::checker
