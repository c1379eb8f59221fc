// The fault codes of the field computation, the same on every build: from
// the exception flags where the processor keeps them, from the values of
// the record on WebAssembly (generator/float_faults.h).
#include "generator/float_faults.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "generator/field/variant_computation.h"

namespace zerizo {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Inputs far outside those of the draws, each with the code that the flags
// of x86-64 give for it in each variant, the same whether the formulas run
// in extended precision or in double (ZERIZO_EXTENDED_DOUBLE). Every zero
// divisor meets a 0 * inf or a 0 / 0 in a later step as well (invalid,
// 207); an infinity alone is an overflow (205).
struct Inputs {
    const char* name;
    double f, GAMA, h, h_b, I, Jmax, Jmin;
    int code[3];  // variants 1, 2, 3
};

const Inputs cases[] = {
    {"inside the draws", 700, 3e7, 0.03, 10, 100, 5, 5, {0, 0, 0}},
    {"no current", 700, 3e7, 0.03, 10, 0, 0, 0, {0, 0, 0}},
    {"a thin film", 700, 3e7, 0.03, 1e300, 100, 5, 5, {0, 0, 0}},
    {"no frequency", 0, 3e7, 0.03, 10, 100, 5, 5, {207, 207, 207}},
    {"no conductivity", 700, 0, 0.03, 10, 100, 5, 5, {207, 207, 207}},
    {"no height", 700, 3e7, 0, 10, 100, 5, 5, {207, 207, 207}},
    {"no ratio h/b", 700, 3e7, 0.03, 0, 100, 5, 5, {207, 207, 207}},
    {"a negative frequency", -700, 3e7, 0.03, 10, 100, 5, 5, {207, 207, 207}},
    {"an infinite frequency", inf, 3e7, 0.03, 10, 100, 5, 5, {207, 207, 207}},
    {"no number as frequency", nan, 3e7, 0.03, 10, 100, 5, 5, {207, 207, 207}},
    {"a huge frequency", 1e300, 3e7, 0.03, 10, 100, 5, 5, {207, 207, 207}},
    {"a slot 30 m deep", 700, 3e7, 30, 10, 100, 5, 5, {207, 207, 207}},
    {"a huge current", 700, 3e7, 0.03, 10, 1e307, 1e307, 1e307, {205, 205, 205}},
    {"a tiny conductivity", 700, 1e-300, 0.03, 10, 100, 5, 5, {205, 205, 205}},
};

TEST(FloatFaults, CodesOfTheComputationOutsideTheDraws)
{
    for (const Inputs& c : cases) {
        for (unsigned variant = 1; variant <= 3; ++variant) {
            Assignment a;
            a.variant = static_cast<Variant>(variant);
            a.f = c.f;
            a.GAMA = c.GAMA;
            a.h = c.h;
            a.h_b = c.h_b;
            a.I = c.I;
            a.Jmax = c.Jmax;
            a.Jmin = c.Jmin;
            clear_float_faults();
            compute_variant(a);
            const int expected = c.code[variant - 1];
            // The flags where there are any, the values on WebAssembly.
            EXPECT_EQ(float_fault_code(a), expected) << c.name << ", variant " << variant;
            // The values on every build: natively this is the test that the
            // values give the codes of the flags.
            EXPECT_EQ(result_fault_code(a), expected) << c.name << ", variant " << variant;
        }
    }
    clear_float_faults();
}

// The values that each kind of fault leaves, one at a time in a field of
// the record, and what the test of the values makes of them.
TEST(FloatFaults, CodesOfTheValuesOfTheRecord)
{
    volatile double zero = 0;
    volatile long double big = 1e4000L;
    const struct {
        const char* name;
        double value;
        int code;
    } values[] = {
        {"a finite value", 2.5, 0},
        {"an inexact quotient", 1 / 3.0, 0},
        {"the largest double", std::numeric_limits<double>::max(), 0},
        {"an underflowed value", std::numeric_limits<double>::denorm_min(), 0},
        {"an underflow to zero", -0.0, 0},
        {"0/0, invalid", zero / zero, 207},
        {"the root of -1, invalid", std::sqrt(-1 + zero), 207},
        {"an overflow on rounding to double", static_cast<double>(big), 205},
        {"a negative overflow", -static_cast<double>(big), 205},
        // Alone, a division by zero leaves what an overflow leaves; in the
        // field formulas it never comes alone (the table above).
        {"1/0 alone", 1 / zero, 205},
    };
    for (const auto& v : values) {
        for (double Assignment::*field : {&Assignment::f, &Assignment::Ref_l, &Assignment::b}) {
            Assignment a;
            a.*field = v.value;
            EXPECT_EQ(result_fault_code(a), v.code) << v.name;
        }
    }
    // A NaN decides over an infinity, as invalid does over overflow.
    Assignment both;
    both.Z_l = inf;
    both.d1 = nan;
    EXPECT_EQ(result_fault_code(both), 207);
    clear_float_faults();
}

}  // namespace
}  // namespace zerizo
