// The arithmetic of the page's drawings, the same to the last bit on every
// platform: the elementary functions from the basic IEEE operations alone
// (+, -, *, /, sqrt, and the exact scaling by powers of two), and one rule
// that turns a coordinate into its text in tenths.
//
// The C libraries of the platforms (glibc, mingw-w64's, aarch64's quadruple
// long double) round exp, log, cos and atan2 each its own way in the last
// bit. A plot coordinate that lies on a tie of its tenths (83.75 on a line
// of slope 1.875) then comes out 83.7 on one and 83.8 on another. These
// functions are accurate to a few units of 2^-52, far more than a tenth of
// an SVG unit needs, and give one result everywhere because every
// operation they use is rounded by IEEE 754 itself (the build contracts no
// multiply-add).
#ifndef ZERIZO_COURSE_PAGES_DRAWING_ARITHMETIC_H
#define ZERIZO_COURSE_PAGES_DRAWING_ARITHMETIC_H

#include <string>

namespace zerizo::course::drawing {

inline constexpr double pi = 3.14159265358979323846;

double exp(double x);
// x > 0.
double log(double x);
double log10(double x);
// 10^x.
double power_of_ten(double x);
double cos(double x);
double sin(double x);
// The angle of x + j y in -pi .. pi, negative for y = -0 as for y < 0; 0 at
// the origin.
double atan2(double y, double x);

// The whole number nearest to v, halves away from zero; |v| < 2^62.
long long nearest_whole(double v);

// The integer count of tenths of `v`: v * 10 as one IEEE product, rounded
// half away from zero. 83.75 is 838 tenths and -83.75 is -838.
long long tenths(double v);

// The count of tenths as a coordinate text, "83.8", "-0.5", "0.0".
std::string tenths_text(long long count);

// tenths_text(tenths(v)).
std::string coordinate(double v);

}  // namespace zerizo::course::drawing

#endif
