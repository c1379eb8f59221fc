/*
 * Checks the 48-bit real itself: how sign, exponent byte and fraction make up a value, how they
 * are stored in six bytes, and how values compare. The later part drives round_to_real48 with a
 * table of integers scaled by powers of two, covering ties, carries and both ends of the range.
 * Expected values are doubles, whose 53-bit significand holds each 48-bit real exactly, so they
 * can be compared without a tolerance.
 */
#include "checker/real48.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "real48_values.h"

namespace zerizo::checker {
namespace {

using test::real;

TEST(Real48, FieldsGiveTheirValue)
{
    EXPECT_EQ(Real48::from_parts(false, 129, 0).to_double(), 1.0);
    // The exponent byte is biased by 129 and the fraction has 39 bits below a leading 1. Here 2^38
    // is half of that leading bit, which gives -(1 + 0.5) * 2^1 = -3.
    EXPECT_EQ(Real48::from_parts(true, 130, std::uint64_t{1} << 38).to_double(), -3.0);
    EXPECT_EQ(Real48::from_parts(false, 129, 1).to_double(), 1.0 + std::ldexp(1.0, -39));
    EXPECT_EQ(Real48::largest().to_double(),
              std::ldexp(std::ldexp(1.0, 40) - 1.0, 127 - 40));
    EXPECT_NEAR(Real48::largest().to_double(), 1.7014118346e38, 1e28);
    EXPECT_EQ(Real48::smallest().to_double(), std::ldexp(1.0, -128));
    EXPECT_NEAR(Real48::smallest().to_double(), 2.9387358771e-39, 1e-49);
}

TEST(Real48, ExponentByteZeroIsTheOneZero)
{
    // Exponent byte 0 makes the sign and the fraction meaningless, so all of these must collapse
    // into one value.
    const Real48 zeros[] = {Real48::from_parts(true, 0, 12345), Real48::from_parts(false, 0, 1),
                            Real48{}.negated(), Real48::from_parts(true, 0, 0)};
    for (const Real48 z : zeros) {
        EXPECT_TRUE(z.is_zero());
        EXPECT_FALSE(z.negative());
        EXPECT_EQ(z, Real48{});
        EXPECT_EQ(z.to_double(), 0.0);
        // The comparison above cannot tell -0.0 from 0.0, so the sign bit is checked separately.
        EXPECT_FALSE(std::signbit(z.to_double()));
    }
}

TEST(Real48, FractionBitsAboveTheFieldAreIgnored)
{
    // The hidden bit is the first bit above the 39-bit fraction field, so a full 40-bit
    // significand gives the same real as its fraction alone.
    EXPECT_EQ(Real48::from_parts(false, 129, Real48::hidden_bit | 5),
              Real48::from_parts(false, 129, 5));
}

TEST(Real48, StoredBytes)
{
    using Bytes = std::array<std::uint8_t, 6>;
    EXPECT_EQ(real(1.0).bytes(), (Bytes{0x81, 0, 0, 0, 0, 0}));
    // The exponent byte comes first and the fraction follows from its lowest byte up. The last
    // byte shares its top bit with the sign: 0x80 for minus and 0x40 for the half make 0xC0.
    EXPECT_EQ(real(-1.5).bytes(), (Bytes{0x81, 0, 0, 0, 0, 0xC0}));
    EXPECT_EQ(Real48::largest().bytes(), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}));
    EXPECT_EQ(Real48::smallest().negated().bytes(), (Bytes{0x01, 0, 0, 0, 0, 0x80}));
    EXPECT_EQ(Real48{}.bytes(), (Bytes{0, 0, 0, 0, 0, 0}));
}

TEST(Real48, NumericOrder)
{
    // Ascending; every pair is checked both ways.
    const std::vector<Real48> ascending = {
        Real48::largest().negated(), real(-3.0),  real(-1.5), real(-1.0),
        Real48::smallest().negated(), Real48{},   Real48::smallest(),
        real(0.75),                   real(1.0),  real(1.0 + std::ldexp(1.0, -39)),
        real(1.5),                    real(2.0),  Real48::largest(),
    };
    // The diagonal is included, so an element must be neither below nor above itself.
    for (std::size_t i = 0; i < ascending.size(); ++i) {
        for (std::size_t j = 0; j < ascending.size(); ++j) {
            EXPECT_EQ(ascending[i] < ascending[j], i < j) << i << " " << j;
            EXPECT_EQ(ascending[i] == ascending[j], i == j) << i << " " << j;
            EXPECT_EQ(ascending[i] > ascending[j], i > j) << i << " " << j;
        }
    }
}

struct RoundingCase {
    const char* what;
    bool negative;
    std::uint64_t magnitude;
    int scale;
    // Set when the true value lies above the magnitude by less than one unit of it.
    bool inexact;
    double expected;  // NAN: no value (overflow)
};

void PrintTo(const RoundingCase& c, std::ostream* os)
{
    *os << c.what;
}

class Real48Rounding : public ::testing::TestWithParam<RoundingCase> {};

TEST_P(Real48Rounding, NearestTiesToEven)
{
    const RoundingCase& c = GetParam();
    const std::optional<Real48> r = round_to_real48(c.negative, c.magnitude, c.scale, c.inexact);
    // NaN equals nothing, not even itself, so overflow rows have to be recognised before any
    // comparison.
    if (std::isnan(c.expected)) {
        EXPECT_FALSE(r.has_value()) << c.what;
    } else {
        ASSERT_TRUE(r.has_value()) << c.what;
        EXPECT_EQ(r->to_double(), c.expected) << c.what;
    }
}

constexpr std::uint64_t p40 = std::uint64_t{1} << 40;
constexpr std::uint64_t p41 = std::uint64_t{1} << 41;
const double inf_none = NAN;

// From 2^40 up the reals are 2 apart, so p40 + 1 is a tie that falls to p40, while p40 + 3 rises
// to p40 + 4, the neighbour with the even significand. The range is judged after rounding: p41 - 1
// has 41 one bits and rounds up to 2^41, which at scale 86 is 2^127 and overflows, and at scale
// -169 is 2^-128, just reaching smallest.
INSTANTIATE_TEST_SUITE_P(
    Cases, Real48Rounding,
    ::testing::Values(
        RoundingCase{"40 bits are exact", false, p40 - 1, 0, false, double(p40 - 1)},
        RoundingCase{"short magnitude is exact", true, 3, -1, false, -1.5},
        RoundingCase{"tie to even below", false, p40 + 1, 0, false, double(p40)},
        RoundingCase{"tie to even above", false, p40 + 3, 0, false, double(p40 + 4)},
        RoundingCase{"tail breaks the tie", false, 2 * p40 + 2, -1, true, double(p40 + 2)},
        RoundingCase{"tail below the half", false, 4 * p40 + 1, -2, true, double(p40)},
        RoundingCase{"above the half", false, p41 + 3, -2, false, double(p40 / 2 + 1)},
        RoundingCase{"carry into next binade", false, p41 - 1, 0, false, double(p41)},
        RoundingCase{"largest exact", false, p40 - 1, 87, false,
                     std::ldexp(double(p40 - 1), 87)},
        RoundingCase{"rounds up beyond largest", false, p41 - 1, 86, false, inf_none},
        RoundingCase{"2^127 overflows", true, 1, 127, false, inf_none},
        RoundingCase{"smallest exact", false, 1, -128, false, std::ldexp(1.0, -128)},
        RoundingCase{"half of smallest is zero", true, 1, -129, false, 0.0},
        RoundingCase{"rounds up to smallest", false, p41 - 1, -169, false,
                     std::ldexp(1.0, -128)},
        RoundingCase{"zero", false, 0, 5, false, 0.0}));

}  // namespace
}  // namespace zerizo::checker
