#include "generator/field/real_hyperbolic.h"

#include <cmath>

#include "generator/extended.h"

namespace zerizo {

// Both exponentials, their sum or difference and the halving are extended;
// for |x| <= 60 (the largest argument of the assignments) e^x stays below
// 1.2e26, and the relative error before the final rounding is a few units
// of 2^-64, far below half a unit of the double.
double real_sinh(double x)
{
    return static_cast<double>((std::exp(static_cast<ext>(x)) - std::exp(-static_cast<ext>(x))) / 2);
}

double real_cosh(double x)
{
    return static_cast<double>((std::exp(static_cast<ext>(x)) + std::exp(-static_cast<ext>(x))) / 2);
}

double real_arcsin(double s)
{
    // The formula divides by zero at |s| = 1; the limit is taken instead, so
    // that an argument on the axis raises no floating-point fault.
    if (s >= 1)
        return static_cast<double>(extended::pi / 2);
    if (s <= -1)
        return static_cast<double>(-extended::pi / 2);
    const ext se = s;
    return static_cast<double>(std::atan(se / std::sqrt(1 - se * se)));
}

}  // namespace zerizo
