// Judging an answer against its reference.
//
// With r the reference and a the answer, both 48-bit reals:
//  - r = 0: accepted exactly when a = 0;
//  - otherwise accepted when ((a - r) / r)^2 < t^2, strictly, where t is the
//    48-bit real nearest to 0.05 and every step (a - r, the division, both
//    squares) rounds to nearest in the format. A step that overflows puts
//    the answer far outside the tolerance: it is not accepted.
#ifndef ZERIZO_CHECKER_JUDGEMENT_H
#define ZERIZO_CHECKER_JUDGEMENT_H

#include "checker/real48.h"

namespace zerizo::checker {

// t^2, the square of the 48-bit real nearest to 0.05, rounded in the format.
Real48 tolerance_squared();

bool is_accepted(Real48 answer, Real48 reference);

}  // namespace zerizo::checker

#endif
