// The 12-character number text of every real number in the generator's
// files: sign (blank or "-"), one digit, ".", three digits, "E", the
// exponent's sign and four exponent digits, e.g. " 7.056E+0002".
#ifndef ZERIZO_GENERATOR_OUTPUT_NUMBER_TEXT_H
#define ZERIZO_GENERATOR_OUTPUT_NUMBER_TEXT_H

#include <string>

namespace zerizo {

// The digits come in two stages: the double is first taken to 18
// significant digits, rounded to nearest from its exact binary value; the
// fourth of these is then rounded half up from the fifth (5 to 9 raise it).
// A carry out of the first digit gives 1.000 and one more in the exponent.
// Zero of either sign is 0.000E+0000 behind its sign.
std::string format_number(double value);

}  // namespace zerizo

#endif
