// The extended real in which the input draws and the field formulas are
// evaluated, and the constants they use.
//
// It is long double wherever that has a significand of at least 64 bits:
// the 80-bit extended format of x86 (64 bits) and the IEEE quadruple format
// of aarch64 Linux (113 bits). Where long double is no wider than double
// (ARM macOS, MSVC), the build option ZERIZO_EXTENDED_DOUBLE makes it double;
// the field formulas then lose the guard bits that keep their printed digits
// the same as those of the 80-bit format.
//
// Every step of a computation forms its expression in extended precision
// from stored doubles and extended constants, and rounds the result once
// when it stores it as a double. The constants are written with more digits
// than the format holds; the compiler rounds each to the nearest extended
// value, which is the value the formulas are defined with.
#ifndef ZERIZO_GENERATOR_EXTENDED_H
#define ZERIZO_GENERATOR_EXTENDED_H

#include <limits>

namespace zerizo {

#ifdef ZERIZO_EXTENDED_DOUBLE
using ext = double;
#else
using ext = long double;
static_assert(std::numeric_limits<ext>::digits >= 64,
              "long double is no wider than double here: configure with "
              "-DZERIZO_EXTENDED_DOUBLE=ON");
#endif

namespace extended {
inline constexpr ext pi = 3.14159265358979323846264338328L;
inline constexpr ext pi_4 = 0.78539816339744830961566084582L;  // pi / 4
inline constexpr ext two_pi = 6.28318530717958647692528676656L;
inline constexpr ext sqrt2 = 1.41421356237309504880168872421L;
inline constexpr ext sqrt10 = 3.16227766016837933199889354443L;
inline constexpr ext ln20 = 2.99573227355399099343522357614L;
// 4 pi^2 and 20 pi as the decimal constants of the formulas.
inline constexpr ext four_pi_squared = 39.47841760435743L;
inline constexpr ext twenty_pi = 62.83185307179586L;
}  // namespace extended

}  // namespace zerizo

#endif
