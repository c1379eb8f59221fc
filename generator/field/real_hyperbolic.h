// Real hyperbolic functions and the arcsine, each formed in extended
// precision and rounded once to a double.
#ifndef ZERIZO_GENERATOR_FIELD_REAL_HYPERBOLIC_H
#define ZERIZO_GENERATOR_FIELD_REAL_HYPERBOLIC_H

namespace zerizo {

// (e^x - e^-x) / 2
double real_sinh(double x);
// (e^x + e^-x) / 2
double real_cosh(double x);
// arctan(s / sqrt(1 - s^2)) for -1 < s < 1; +-pi/2 at s = +-1.
double real_arcsin(double s);

}  // namespace zerizo

#endif
