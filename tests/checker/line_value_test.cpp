#include "checker/line_value.h"

#include <gtest/gtest.h>

#include <string>

namespace zerizo::checker {
namespace {

struct LineCase {
    std::string line;
    double value;
};

void PrintTo(const LineCase& c, std::ostream* os)
{
    *os << '"' << c.line << '"';
}

class LineValue : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineValue, ReadsTheNumberBehindTheFirstEquals)
{
    EXPECT_EQ(value_of_line(GetParam().line).to_double(), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LineValue,
    ::testing::Values(
        // The reference's value lines: number, blank, unit.
        LineCase{" Jmax= 1.000E+0002 A/m*m", 100}, LineCase{" fi(J0)=-7.500E-0001 rad", -0.75},
        LineCase{" ALFA*h= 1.200E+0001  ", 12}, LineCase{" abs[Jmin/J0] v %= 2.500E+0001  %", 25},
        // Answer fields as a student fills them.
        LineCase{" ALFA=96           1/m", 96}, LineCase{" d=1.25e-1 m", 0.125},
        LineCase{" ALFA=             1/m", 1}, LineCase{" d=             m", 0},
        LineCase{" X=1,5", 1}, LineCase{" X=5E m", 0}, LineCase{" X=2E38 A", 0},
        LineCase{" X=1E64", 0}, LineCase{" X=", 0}, LineCase{"", 0},
        // No "=": the line is read from its start.
        LineCase{"150", 150}, LineCase{"  -2.5 A", -2.5}, LineCase{"Jmax 150", 0},
        // The first "=" counts: behind it stands "J0 = ...".
        LineCase{" Max.hodnota proudove hustoty Jmax=J0 = 3.000E+0000 A/mm*mm", 0},
        LineCase{"++++++++++++++++++++++++++", 0},
        // Only 100 characters behind "=" are read.
        LineCase{" X=" + std::string(99, ' ') + "12", 1},
        LineCase{" X=" + std::string(98, ' ') + "12", 12},
        LineCase{std::string(100, ' ') + "7", 0}, LineCase{std::string(99, ' ') + "7", 7}));

TEST(LineValueText, IsWhatFollowsTheFirstEquals)
{
    EXPECT_EQ(value_text(" a=b=c"), "b=c");
    EXPECT_EQ(value_text("abc"), "abc");
    EXPECT_EQ(value_text("=" + std::string(150, 'x')), std::string(100, 'x'));
}

}  // namespace
}  // namespace zerizo::checker
