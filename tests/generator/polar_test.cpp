/*
 * Checks the hyperbolic functions of the complex argument x + jx, with x = alfa * h, given as
 * magnitude and angle. The real functions are tested first, then quadrant_angle and polar_form,
 * and last the polar functions against worked values. Angles of sinh and cosh run from 0 to 2 pi,
 * while those of tanh and coth are signed differences.
 */
#include "generator/field/polar.h"

#include <gtest/gtest.h>

#include <cmath>

#include "generator/field/real_hyperbolic.h"

namespace zerizo {
namespace {

constexpr double pi = 3.14159265358979323846;

TEST(RealHyperbolic, KnownValues)
{
    // Seven decimals are given, so the tolerance is half a unit of the last one.
    EXPECT_NEAR(real_sinh(1), 1.1752012, 5e-8);
    EXPECT_NEAR(real_cosh(1), 1.5430806, 5e-8);
    EXPECT_NEAR(real_arcsin(0.5), 0.5235988, 5e-8);
    EXPECT_NEAR(real_arcsin(0.5), pi / 6, 2e-16);
    EXPECT_EQ(real_sinh(-2), -real_sinh(2));
    EXPECT_EQ(real_cosh(-2), real_cosh(2));
    // Extended intermediates: correct to the last bit of the double here.
    EXPECT_EQ(real_sinh(20), std::sinh(20.0));
}

// At 1 and -1 the form arctan(x / sqrt(1 - x * x)) has a zero divisor, yet the results must be the
// quarter turns.
TEST(RealArcsin, AxisNeedsNoDivisionByZero)
{
    EXPECT_DOUBLE_EQ(real_arcsin(1), pi / 2);
    EXPECT_DOUBLE_EQ(real_arcsin(-1), -pi / 2);
}

// The first argument is the acute angle without sign; the signs of the other two choose between a,
// pi - a, pi + a and 2 pi - a.
TEST(QuadrantAngle, FourQuadrantsAndAxes)
{
    const double a = 0.3;
    EXPECT_EQ(quadrant_angle(a, 1, 1), a);
    EXPECT_DOUBLE_EQ(quadrant_angle(a, -1, 1), pi - a);
    EXPECT_DOUBLE_EQ(quadrant_angle(a, -1, -1), pi + a);
    EXPECT_DOUBLE_EQ(quadrant_angle(a, 1, -1), 2 * pi - a);
    EXPECT_EQ(quadrant_angle(0, 1, 0), 0);
    EXPECT_DOUBLE_EQ(quadrant_angle(pi / 2, 0, 1), pi / 2);
    EXPECT_DOUBLE_EQ(quadrant_angle(0, -1, 0), pi);
    EXPECT_DOUBLE_EQ(quadrant_angle(pi / 2, 0, -1), 3 * pi / 2);
}

TEST(PolarForm, MagnitudeAndAngle)
{
    const Polar p = polar_form(-3, 4);
    EXPECT_EQ(p.magnitude, 5);
    // The acute angle is asin(4/5) = 0.9273, and (-3, 4) lies in the second quadrant, so the
    // result is 2.2143.
    EXPECT_DOUBLE_EQ(p.angle, pi - std::asin(0.8));
}

struct PolarCase {
    double x;
    Polar sinh, cosh, tanh, coth;
};

TEST(PolarFunctions, WorkedExamplesInEveryQuadrant)
{
    // The tanh column is the quotient of the two before it: at x = 1, 1.445397 / 1.293454 =
    // 1.117470 and 1.115976 - 0.870327 = 0.245649. coth has the inverse magnitude and the opposite
    // angle.
    const PolarCase cases[] = {
        {1, {1.445397, 1.115976}, {1.293454, 0.870327}, {1.117470, 0.245649}, {0.894879, -0.245649}},
        {2, {3.739109, 1.986304}, {3.650657, 2.014028}, {1.024229, -0.027725}, {0.976344, 0.027725}},
        {4, {27.300409, 4.000332}, {27.297744, 3.999668}, {1.000098, 0.000664}, {0.999902, -0.000664}},
        {5, {74.209406, 4.999975}, {74.203753, 5.000025}, {1.000076, -0.000049}, {0.999924, 0.000049}},
    };
    const auto expect_pair = [](const Polar& got, const Polar& want, double x, const char* what) {
        EXPECT_NEAR(got.magnitude, want.magnitude, 1.5e-6) << what << " x=" << x;
        EXPECT_NEAR(got.angle, want.angle, 1.5e-6) << what << " x=" << x;
    };
    for (const PolarCase& c : cases) {
        // Only the product alfa * h matters; pass it split in two ways.
        expect_pair(polar_sinh(c.x, 1), c.sinh, c.x, "sinh");
        expect_pair(polar_cosh(0.5, 2 * c.x), c.cosh, c.x, "cosh");
        expect_pair(polar_tanh(2 * c.x, 0.5), c.tanh, c.x, "tanh");
        expect_pair(polar_coth(1, c.x), c.coth, c.x, "coth");
        EXPECT_EQ(polar_sinh(c.x, 0.25).angle, polar_sinh(0.25, c.x).angle);
    }
}

TEST(PolarFunctions, AnglesOfSinhAndCoshShareTheQuadrant)
{
    // Third quadrant at x = 4, fourth at x = 5.
    EXPECT_GT(polar_cosh(4, 1).angle, pi);
    EXPECT_LT(polar_cosh(4, 1).angle, 3 * pi / 2);
    EXPECT_GT(polar_sinh(5, 1).angle, 3 * pi / 2);
    EXPECT_LT(polar_sinh(5, 1).angle, 2 * pi);
    // For positive x the real and imaginary parts of sinh and cosh have the same signs, so their
    // angles differ by less than a quarter turn. Angles on different sides of the 2 pi wrap would
    // show up here as a difference near 2 pi.
    for (double x = 2.0; x < 60.0; x += 0.37) {
        EXPECT_LT(std::fabs(polar_tanh(x, 1).angle), pi / 2) << x;
        EXPECT_EQ(polar_coth(x, 1).angle, -polar_tanh(x, 1).angle) << x;
    }
}

}  // namespace
}  // namespace zerizo
