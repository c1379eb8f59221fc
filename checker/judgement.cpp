/*
 * Decides by relative error whether an answer passes, squaring the error so that its sign drops
 * out before the comparison with a limit computed once.
 */
#include "checker/judgement.h"

#include <optional>

#include "checker/decimal_to_real48.h"
#include "checker/real48_arithmetic.h"

namespace zerizo::checker {

Real48 tolerance_squared()
{
    // 5 * 10^-2 lies well inside the format, and so does its square.
    static const Real48 square = [] {
        const Real48 tolerance = *decimal_to_real48("5", -2);
        return *multiply(tolerance, tolerance);
    }();
    return square;
}

bool is_accepted(Real48 answer, Real48 reference)
{
    // Handled first because the division below needs a non-zero reference.
    if (reference.is_zero())
        return answer.is_zero();
    const std::optional<Real48> difference = subtract(answer, reference);
    if (!difference)
        return false;
    const std::optional<Real48> relative = divide(*difference, reference);
    if (!relative)
        return false;
    const std::optional<Real48> square = multiply(*relative, *relative);
    if (!square)
        return false;
    // For reference 100, answer 104 gives about 0.0016, below 0.0025; answer 106 gives about
    // 0.0036 and fails.
    return *square < tolerance_squared();
}

}  // namespace zerizo::checker
