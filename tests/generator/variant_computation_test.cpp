/*
 * Checks three sets of field computations against worked examples given to six digits, and against
 * relations the results must satisfy among themselves. A test fills an Assignment with four common
 * inputs and a fifth that depends on the variant, passes it to that variant's function, which
 * writes its results into the same object, and then reads them back. Tabulated values are compared
 * with a relative tolerance, while the relations use exact equality or much tighter bounds.
 */
#include "generator/field/variant_computation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>


namespace zerizo {
namespace {

constexpr double pi = 3.14159265358979323846;

struct Expected {
    const char* name;
    // A pointer to member lets a single loop read whichever double field a table row names.
    double Assignment::*field;
    double value;  // given to six significant digits
};

// The meaning of fifth follows variant: 1 stores it in I, 2 in Jmax, and any other number in Jmin.
// The densities are passed in A/mm^2.
Assignment inputs(int variant, double f, double GAMA, double h, double h_b, double fifth)
{
    Assignment a;
    a.variant = static_cast<Variant>(variant);
    a.f = f;
    a.GAMA = GAMA;
    a.h = h;
    a.h_b = h_b;
    (variant == 1 ? a.I : variant == 2 ? a.Jmax : a.Jmin) = fifth;
    return a;
}

// The tolerance is relative, so 208.390 may differ by about 0.00125. An expected value of zero
// would leave no tolerance at all. A mismatch doesn't stop the loop, so one run reports every
// wrong field.
void expect_all(const Assignment& a, const std::vector<Expected>& expected)
{
    for (const Expected& e : expected) {
        // Half a unit of the sixth significant digit, a little widened.
        const double tolerance = std::fabs(e.value) * 6e-6;
        EXPECT_NEAR(a.*e.field, e.value, tolerance) << e.name;
    }
}

// Expands to the first two initialisers of an Expected, so the printed name can't drift from the
// field that is read.
#define F(name) #name, &Assignment::name

TEST(Variant1, SecondQuadrantExample)
{
    Assignment a = inputs(1, 550, 2e7, 0.012, 6, 100);
    variant_1_computation(a);
    expect_all(a, {{F(ALFA), 208.390}, {F(ALFA_h), 2.50068}, {F(b), 0.002}, {F(psi), 2.50711},
                   {F(Jmax), 1.47920e7}, {F(fi_J0), 0.798298}, {F(Jmin), 2.42207e6},
                   {F(fi_Jmin), -1.70882}, {F(abs_Jmin_J0), 16.3742}, {F(f1), 789.321},
                   {F(Z_l), 0.00739600}, {F(fi_Z_l), 0.798298}, {F(Ref_l), 0.00516186},
                   {F(Rss_l), 0.00208333}, {F(Li_l), 1.53274e-6}, {F(Ref_Rss), 2.47769},
                   {F(P_l), 25.8093}, {F(d), 0.00479870}, {F(d1), 0.00151748}});
}

TEST(Variant1, ThirdQuadrantExample)
{
    Assignment a = inputs(1, 700, 3.2e7, 0.035, 10, 200);
    variant_1_computation(a);
    expect_all(a, {{F(ALFA_h), 10.4081}, {F(psi), 4.12493}, {F(fi_Jmin), -3.33953},
                   {F(Jmax), 2.40315e7}, {F(Jmin), 1450.86}, {F(abs_Jmin_J0), 0.00603733},
                   {F(f1), 57.9909}, {F(Ref_Rss), 10.4081}, {F(P_l), 53.1026},
                   {F(d1), 0.00106340}});
    // The angle is kept beyond pi: 10.4081 - 2 pi gives 4.1249, where a principal value would be
    // -2.1583.
    EXPECT_GT(a.psi, pi);
    EXPECT_LT(a.psi, 3 * pi / 2);
}

TEST(Variant1, Invariants)
{
    // Eleven heights, 0.01 to 0.047, carry ALFA*h from about 2.75 to 12.9, so psi passes through
    // all four quadrants.
    for (double h = 0.01; h <= 0.05; h += 0.0037) {
        Assignment a = inputs(1, 640, 3e7, h, 9, 50);
        variant_1_computation(a);
        EXPECT_EQ(a.fi_J0, a.fi_Z_l);
        EXPECT_NEAR(a.Rss_l * a.Ref_Rss, a.Ref_l, a.Ref_l * 1e-15);
        // Both phases are measured from the current, so their difference is the full angle across
        // the height: 0.798298 + 1.70882 = 2.50711.
        EXPECT_NEAR(a.fi_J0 - a.fi_Jmin, a.psi, 1e-14);
        EXPECT_NEAR(a.abs_Jmin_J0, a.Jmin / a.Jmax * 100, a.abs_Jmin_J0 * 1e-15);
    }
}

TEST(Variant1, LimitsOfTheReducedHeight)
{
    // Large ALFA*h: angles tend to pi/4 and Ref/Rss to ALFA*h.
    Assignment deep = inputs(1, 900, 4e7, 0.05, 5, 1);
    // ALFA*h is about 18.85 here, so terms of order exp(-2 ALFA*h) vanish far below the 1e-6
    // bounds.
    variant_1_computation(deep);
    EXPECT_NEAR(deep.fi_Z_l, pi / 4, 1e-6);
    EXPECT_NEAR(deep.Ref_Rss / deep.ALFA_h, 1, 1e-6);
}

TEST(Variant2, SecondQuadrantExample)
{
    Assignment a = inputs(2, 550, 2e7, 0.012, 6, 2);
    variant_2_computation(a);
    expect_all(a, {{F(ALFA), 208.390}, {F(ALFA_h), 2.50068}, {F(psi), 2.50711},
                   {F(Jmin), 327483}, {F(fi_Jmin), -2.50711}, {F(abs_Jmin_J0), 16.3742},
                   {F(I), 13.5208}, {F(fi_I), -0.798298}, {F(f1), 868.056},
                   {F(Z_l), 0.00739600}, {F(fi_Z_l), 0.798298}, {F(Ref_l), 0.00516186},
                   {F(Rss_l), 0.00208333}, {F(Li_l), 1.53274e-6}, {F(Ref_Rss), 2.47769},
                   {F(P_l), 0.471828}, {F(P1_l), 0.151748}, {F(Ref1_l), 0.0164746},
                   {F(d), 0.00479870}});
    // The current at ten times the frequency, from P1/l = 1/2 Ref1/l I1^2.
    EXPECT_NEAR(std::sqrt(2 * a.P1_l / a.Ref1_l), 4.29209, 4.29209 * 6e-6);
    // Jmin comes out in A/m^2, so 2 A/mm^2 enters the calculation as 2e6, but the input field
    // itself must not be overwritten.
    EXPECT_EQ(a.Jmax, 2) << "the given density keeps its value in A/mm^2";
}

TEST(Variant2, ThirdQuadrantExample)
{
    Assignment a = inputs(2, 700, 3.2e7, 0.035, 10, 3);
    variant_2_computation(a);
    expect_all(a, {{F(psi), 4.12493}, {F(fi_Jmin), -4.12493}, {F(Jmin), 181.120},
                   {F(I), 24.9672}, {F(fi_I), -0.785398}, {F(f1), 63.7755},
                   {F(P_l), 0.827555}, {F(P1_l), 0.261696}});
    // Jmax is the phase reference in this variant, which makes the phase of Jmin exactly -psi.
    EXPECT_EQ(a.fi_Jmin, -a.psi);
    EXPECT_NEAR(a.abs_Jmin_J0, a.Jmin / (a.Jmax * 1e6) * 100, 1e-12);
}

TEST(Variant3, SecondQuadrantExample)
{
    // 0.0006 A/mm^2 is 600 A/m^2, the scale in which the expected Jmax of 3980.99 is given. The
    // expected b1 keeps the given ratio h_b: 0.0354106 / 6.5 = 0.00544778.
    Assignment a = inputs(3, 500, 2e7, 0.013, 6.5, 0.0006);
    variant_3_computation(a);
    expect_all(a, {{F(ALFA), 198.692}, {F(ALFA_h), 2.58299}, {F(Jmax), 3980.99},
                   {F(fi_J0), 2.58811}, {F(I), 0.0281938}, {F(fi_I), 1.79245},
                   {F(Z_l), 0.00706004}, {F(fi_Z_l), 0.795659}, {F(Ref_l), 0.00494072},
                   {F(Rss_l), 0.00192308}, {F(Li_l), 1.60529e-6}, {F(Ref_Rss), 2.56917},
                   {F(Z1_l), 0.0222144}, {F(fi_Z1_l), 0.785398}, {F(Ref1_l), 0.0157080},
                   {F(Rss1_l), 0.00192308}, {F(Li1_l), 5.00000e-7}, {F(Ref1_Rss1), 8.16814},
                   {F(P_l), 1.96367e-6}, {F(h1), 0.0354106}, {F(b1), 0.00544778},
                   {F(d), 0.00503292}});
    EXPECT_EQ(a.Jmin, 0.0006) << "the given density keeps its value in A/mm^2";
}

TEST(Variant3, FourthQuadrantExample)
{
    Assignment a = inputs(3, 600, 3e7, 0.02, 8, 0.0008);
    variant_3_computation(a);
    expect_all(a, {{F(ALFA_h), 5.33146}, {F(Jmax), 82695.2}, {F(fi_J0), 5.33148},
                   {F(I), 0.548398}, {F(fi_I), 4.54604}, {F(Ref_Rss), 5.33114},
                   {F(Ref1_Rss1), 16.8596}, {F(h1), 0.0265262}, {F(b1), 0.00331578}});
    EXPECT_GT(a.fi_J0, 3 * pi / 2);
    // Rss is the direct-current resistance, so it doesn't change with frequency and the two fields
    // must match exactly.
    EXPECT_EQ(a.Rss1_l, a.Rss_l);
    // h1 carries I at the uniform density Jmax / 10 in a conductor of width b.
    EXPECT_NEAR(a.h1, 10 * a.I / (a.b * a.Jmax), a.h1 * 1e-14);
}

#undef F

}  // namespace
}  // namespace zerizo
