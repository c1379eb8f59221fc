/*
 * Checks that the inputs of an assignment follow from its key word number and variant alone. The
 * worked examples run the whole path: key word to number, number to variant, generator reset, then
 * draw_inputs into an Assignment, compared as a number and as printed text. The other tests put
 * the generator into chosen states to pin the ends of a range and the order of the draws.
 */
#include "generator/inputs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "generator/key_word.h"
#include "generator/output/number_text.h"
#include "tests/support/lcg.h"

namespace zerizo {
namespace {

struct Draw {
    double value;  // to seven significant digits
    const char* text;
};

struct InputCase {
    std::string key;
    unsigned variant;
    Draw f, GAMA, h_b, h, fifth;
};

TEST(DrawInputs, WorkedExamples)
{
    const InputCase cases[] = {
        {"ABC", 1, {705.5916, " 7.056E+0002"}, {2.767159e7, " 2.767E+0007"},
         {12.00486, " 1.200E+0001"}, {0.02608998, " 2.609E-0002"}, {5.679480, " 5.679E+0000"}},
        {"AUU", 2, {764.9852, " 7.650E+0002"}, {3.633669e7, " 3.634E+0007"},
         {5.792393, " 5.792E+0000"}, {0.01532411, " 1.532E-0002"}, {1.305131, " 1.305E+0000"}},
        {"A", 3, {695.1203, " 6.951E+0002"}, {3.505753e7, " 3.506E+0007"},
         {8.319641, " 8.320E+0000"}, {0.01729507, " 1.730E-0002"},
         {0.0006342602, " 6.343E-0004"}},
        {"", 1, {550.0000, " 5.500E+0002"}, {2.088924e7, " 2.089E+0007"},
         {7.349949, " 7.350E+0000"}, {0.01919535, " 1.920E-0002"}, {29.73121, " 2.973E+0001"}},
    };
    for (const InputCase& c : cases) {
        const std::uint16_t value = *key_word_value(c.key);
        RandomGenerator g;
        Assignment a;
        a.variant = g.choose_variant(value);
        ASSERT_EQ(variant_number(a.variant), c.variant) << c.key;
        // choose_variant has already moved the generator on, so without this reset f would come
        // from the second state and not the first. For "ABC" the first fraction is 0.505848, and
        // 550 * (900/550)^0.505848 = 705.59.
        g.reset_generator(value);
        draw_inputs(g, a);
        const double fifth = c.variant == 1 ? a.I : c.variant == 2 ? a.Jmax : a.Jmin;
        const std::pair<double, Draw> draws[] = {
            {a.f, c.f}, {a.GAMA, c.GAMA}, {a.h_b, c.h_b}, {a.h, c.h}, {fifth, c.fifth}};
        for (const auto& [got, want] : draws) {
            // Seven significant digits leave a relative error of up to 5e-7 in the expected value,
            // hence the 1e-6.
            EXPECT_NEAR(got, want.value, std::fabs(want.value) * 1e-6) << c.key;
            EXPECT_EQ(format_number(got), want.text) << c.key;
        }
    }
}

TEST(DrawLogUniform, EndsAndMiddle)
{
    RandomGenerator g;
    g.set_state(test::state_before(0));  // r = 0
    EXPECT_NEAR(draw_log_uniform(g, 550, 900), 550.0, 550 * 1e-15);  // ln a is rounded to a double
    g.set_state(0);  // next state 1: r = 2^-31, a hair above the lower bound
    const double low = draw_log_uniform(g, 550, 900);
    EXPECT_GT(low, 550.0);
    EXPECT_LT(low, 550.000001);
    EXPECT_EQ(format_number(low), " 5.500E+0002");
    // State 2^31 gives r = 1 and the upper bound, up to rounding.
    g.set_state(test::state_before(0x80000000u));
    EXPECT_NEAR(draw_log_uniform(g, 0.01, 0.05), 0.05, 1e-16);
    EXPECT_EQ(g.state(), 0x80000000u);
}

TEST(DrawInputs, FrequencyRangeDependsOnTheVariant)
{
    for (std::uint32_t seed = 0; seed < 2000; seed += 7) {
        for (int variant = 1; variant <= 3; ++variant) {
            RandomGenerator g;
            g.reset_generator(static_cast<std::uint16_t>(seed));
            Assignment a;
            // The variant is set before the draw because draw_inputs picks the frequency range by
            // it.
            a.variant = static_cast<Variant>(variant);
            draw_inputs(g, a);
            if (variant == 3) {
                EXPECT_GE(a.f, 500.0);
                EXPECT_LE(a.f, 700.0);
            } else {
                EXPECT_GE(a.f, 550.0);
                EXPECT_LE(a.f, 900.0);
            }
            EXPECT_GE(a.h_b, 5.0);
            // The upper bound gets a little slack because a fraction near 1 can round to just
            // above 0.05.
            EXPECT_LE(a.h, 0.05 * (1 + 1e-15));
        }
    }
}

TEST(DrawInputs, HeightRatioIsDrawnBeforeHeight)
{
    // The third fraction goes to h/b and the fourth to h.
    RandomGenerator g;
    g.reset_generator(263);
    Assignment a;
    a.variant = Variant::total_current;
    draw_inputs(g, a);
    RandomGenerator manual;
    manual.reset_generator(263);
    // Two fractions are thrown away, those of f and GAMA, so that the next one is the third.
    manual.random_fraction();
    manual.random_fraction();
    const double r3 = manual.random_fraction();
    EXPECT_DOUBLE_EQ(r3, 0.631809170357883);
    EXPECT_NEAR(a.h_b, 5 * std::pow(4.0, r3), 1e-12);
}

}  // namespace
}  // namespace zerizo
