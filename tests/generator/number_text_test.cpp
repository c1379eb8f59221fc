#include "generator/output/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zerizo {
namespace {

struct NumberCase {
    double value;
    const char* text;
};

void PrintTo(const NumberCase& c, std::ostream* os)
{
    *os << c.text;
}

class NumberText : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberText, TwelveCharacters)
{
    const std::string text = format_number(GetParam().value);
    EXPECT_EQ(text, GetParam().text) << GetParam().value;
    EXPECT_EQ(text.size(), 12u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, NumberText,
    ::testing::Values(
        NumberCase{705.59157, " 7.056E+0002"}, NumberCase{2.7671588e7, " 2.767E+0007"},
        NumberCase{0.026089978, " 2.609E-0002"}, NumberCase{5.6794799, " 5.679E+0000"},
        NumberCase{-0.78539816, "-7.854E-0001"}, NumberCase{-0.00125, "-1.250E-0003"},
        NumberCase{0.0, " 0.000E+0000"}, NumberCase{-0.0, "-0.000E+0000"},
        NumberCase{100, " 1.000E+0002"}, NumberCase{3, " 3.000E+0000"},
        // A fifth digit of exactly 5 rounds up; the carry gives 1.000.
        NumberCase{1.0625, " 1.063E+0000"}, NumberCase{9.99951, " 1.000E+0001"},
        NumberCase{9.9994, " 9.999E+0000"}, NumberCase{9.9995, " 9.999E+0000"},
        NumberCase{-9.99951e-5, "-1.000E-0004"}, NumberCase{0.1, " 1.000E-0001"},
        // 9.9995 as a double is 9.99949999999999939; it stays below the half.
        // 1234.5 is the half itself and rounds up.
        NumberCase{1234.5, " 1.235E+0003"}, NumberCase{1.23449999999999, " 1.234E+0000"},
        NumberCase{1e300, " 1.000E+0300"}, NumberCase{1.5e-310, " 1.500E-0310"},
        NumberCase{std::numeric_limits<double>::max(), " 1.798E+0308"},
        NumberCase{std::numeric_limits<double>::denorm_min(), " 4.941E-0324"}));

TEST(NumberText, EighteenDigitStageDecidesNearHalves)
{
    // The double nearest 1.0175e-6 lies 1.0e-24 below the half of the
    // fourth digit: its 18 digits read 1.01750000000000000e-06, and the
    // fifth digit 5 rounds up. Rounding the exact value would give 1.017.
    EXPECT_EQ(format_number(1.0175e-6), " 1.018E-0006");
    // 1.2345 as a double lies 6.9e-17 below the half, far enough for the
    // 18-digit stage to keep it below: 1.23449999999999993.
    EXPECT_EQ(format_number(1.2345), " 1.234E+0000");
}

}  // namespace
}  // namespace zerizo
