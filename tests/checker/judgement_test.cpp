#include "checker/judgement.h"

#include <gtest/gtest.h>

#include <string>

#include "checker/line_value.h"
#include "checker/real48_arithmetic.h"
#include "real48_values.h"

namespace zerizo::checker {
namespace {

// An answer line judged against a reference value line as the generator
// writes it.
struct PairCase {
    std::string answer_line;
    std::string reference_line;
    bool accepted;
};

void PrintTo(const PairCase& c, std::ostream* os)
{
    *os << '"' << c.answer_line << "\" against \"" << c.reference_line << '"';
}

class Judgement : public ::testing::TestWithParam<PairCase> {};

TEST_P(Judgement, AcceptsWithinFivePercent)
{
    const PairCase& c = GetParam();
    EXPECT_EQ(is_accepted(value_of_line(c.answer_line), value_of_line(c.reference_line)),
              c.accepted);
}

const std::string ref_100 = " Jmax= 1.000E+0002 A/m*m";
const std::string ref_150 = " Jmax= 1.500E+0002 A/m*m";
const std::string ref_0 = " fi(J0)= 0.000E+0000 rad";
const std::string ref_1 = " ALFA= 1.000E+0000 1/m";
const std::string ref_1_5 = " X= 1.500E+0000 A";

INSTANTIATE_TEST_SUITE_P(
    AgainstOneHundred, Judgement,
    ::testing::Values(PairCase{" Jmax=104 A/m*m", ref_100, true},
                      PairCase{" Jmax=96 A/m*m", ref_100, true},
                      PairCase{" Jmax=106 A/m*m", ref_100, false},
                      PairCase{" Jmax=94.9 A/m*m", ref_100, false},
                      PairCase{" Jmax=-100 A/m*m", ref_100, false},
                      PairCase{" Jmax=105 A/m*m", ref_100, false},
                      PairCase{" Jmax=95 A/m*m", ref_100, false},
                      PairCase{" Jmax= 1.000E+0002 A/m*m", ref_100, true},
                      // 104.99999999999 is 105 in the format; 104.9999999999 is
                      // one unit below it, and its relative difference too.
                      PairCase{" Jmax=104.99999999999 A/m*m", ref_100, false},
                      PairCase{" Jmax=104.9999999999 A/m*m", ref_100, true},
                      PairCase{" Jmax=95.00000000001 A/m*m", ref_100, false},
                      PairCase{" Jmax=95.0000000001 A/m*m", ref_100, true}));

INSTANTIATE_TEST_SUITE_P(
    AgainstZero, Judgement,
    ::testing::Values(PairCase{" fi(J0)=0 rad", ref_0, true},
                      PairCase{" fi(J0)=-0.000E+0000 rad", ref_0, true},
                      PairCase{" fi(J0)=1E-30 rad", ref_0, false},
                      PairCase{" fi(J0)=-1E-30 rad", ref_0, false},
                      // Unreadable answers read as 0, which a reference of 0 accepts.
                      PairCase{" fi(J0)=             rad", ref_0, true},
                      PairCase{" fi(J0)=1E64 rad", ref_0, true},
                      PairCase{" fi(J0)=2E38 rad", ref_0, true}));

INSTANTIATE_TEST_SUITE_P(
    AnswerForms, Judgement,
    ::testing::Values(
        // Blank fields read as 0, except in front of "1/m", whose 1 is read.
        PairCase{" Jmax=             A/m*m", ref_100, false},
        PairCase{" ALFA=             1/m", ref_1, true},
        PairCase{" ALFA=             1/m", ref_100, false},
        // A decimal comma ends the number: 1,5 is 1.
        PairCase{" X=1,5 A", ref_1, true}, PairCase{" X=1,5 A", ref_1_5, false},
        // Without "=" the line is read from its start.
        PairCase{"104", ref_100, true}, PairCase{"Jmax 104", ref_100, false},
        PairCase{"", ref_100, false}, PairCase{"", ref_0, true},
        PairCase{" Jmax=", ref_100, false},
        // 150 in the forms a student may use.
        PairCase{" Jmax=1.5e2 A/m*m", ref_150, true}, PairCase{" Jmax=+150 A/m*m", ref_150, true},
        PairCase{" Jmax=150. A/m*m", ref_150, true},
        PairCase{" Jmax= 1.500E+0002 A/m*m", ref_150, true},
        // Out of range: read as 0.
        PairCase{" Jmax=1.5E64 A/m*m", ref_150, false},
        PairCase{" Jmax=2E38 A/m*m", ref_150, false}));

INSTANTIATE_TEST_SUITE_P(
    RangeLimits, Judgement,
    ::testing::Values(
        // (a - r) overflows.
        PairCase{" X= 1.7E+0038 A", " X=-1.700E+0038 A", false},
        // The division overflows.
        PairCase{" X= 1.0E+0038 A", " X= 1.000E-0030 A", false},
        // The square overflows.
        PairCase{" X= 1 A", " X= 1.000E-0030 A", false},
        // A reference at the top of the range is judged normally.
        PairCase{" X= 1.65E+0038 A", " X= 1.700E+0038 A", true},
        // Near the bottom of the range a difference below the smallest
        // value becomes 0, and the answer passes although it is 6.7 % off.
        PairCase{" X= 3.2E-0039 A", " X= 3.000E-0039 A", true},
        PairCase{" X= 6.0E-0039 A", " X= 3.000E-0039 A", false}));

TEST(JudgementTolerance, IsTheSquareOfTheNearestRealToFivePercent)
{
    // 0.05 * 2^44 = 879609302220.8, so the nearest 48-bit real to 0.05 is
    // 879609302221 * 2^-44, a hair above 0.05.
    const Real48 t = test::real(879609302221.0 * 0x1p-44);
    EXPECT_EQ(tolerance_squared(), multiply(t, t));
    EXPECT_GT(tolerance_squared().to_double(), 0.0025);
    EXPECT_LT(tolerance_squared().to_double(), 0.0025 * (1 + 1e-11));
}

}  // namespace
}  // namespace zerizo::checker
