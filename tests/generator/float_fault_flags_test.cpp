// The exception flags of the processor and their codes, where there are
// flags (not on WebAssembly, whose build leaves this file out). The record
// holds no fault here: the flags alone decide.
#include <gtest/gtest.h>

#include <cfenv>

#include "generator/float_faults.h"

namespace zerizo {
namespace {

TEST(FloatFaultFlags, CodesOfTheRaisedFlags)
{
    const struct {
        int flags;
        int code;
    } cases[] = {
        {0, 0},
        {FE_INEXACT, 0},
        {FE_UNDERFLOW | FE_INEXACT, 0},
        {FE_INVALID, 207},
        {FE_DIVBYZERO, 200},
        {FE_OVERFLOW | FE_INEXACT, 205},
        {FE_INVALID | FE_OVERFLOW, 207},
        {FE_DIVBYZERO | FE_OVERFLOW, 200},
    };
    for (const auto& c : cases) {
        clear_float_faults();
        std::feraiseexcept(c.flags);
        EXPECT_EQ(float_fault_code(Assignment{}), c.code) << c.flags;
    }
    clear_float_faults();
}

TEST(FloatFaultFlags, AFaultOfTheArithmeticRaisesItsCode)
{
    clear_float_faults();
    volatile double zero = 0;
    volatile double q = 1 / zero;
    (void)q;
    EXPECT_EQ(float_fault_code(Assignment{}), 200);
    clear_float_faults();
    volatile long double big = 1e4000L;
    volatile double d = static_cast<double>(big);
    (void)d;
    EXPECT_EQ(float_fault_code(Assignment{}), 205);
    clear_float_faults();
    EXPECT_EQ(float_fault_code(Assignment{}), 0);
}

}  // namespace
}  // namespace zerizo
