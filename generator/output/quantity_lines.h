// The labels, units and values of the input lines and of the result lines
// of each variant, in the order in which every report and every data file
// prints them. The text reports print the labels and units with empty
// answer fields, the data files the same lines with the numbers.
#ifndef ZERIZO_GENERATOR_OUTPUT_QUANTITY_LINES_H
#define ZERIZO_GENERATOR_OUTPUT_QUANTITY_LINES_H

#include <array>
#include <span>

#include "generator/assignment.h"

namespace zerizo {

struct QuantityLine {
    const char* label;
    const char* unit;
    double (*value)(const Assignment&);
};

// The five input lines of the variant: f, GAMA, h, h/b, given quantity.
std::array<QuantityLine, 5> input_lines(int variant);

// The result lines of the variant: 17, 18 or 22.
std::span<const QuantityLine> result_lines(int variant);

// Three numbers of the variant 1 solution are formed from the polar pairs
// when the line is written, in extended precision and rounded once:
//   fi(J0)            pi/4 + arg K
//   fi(Jmin)          (pi/4 + arg K) - psi   (the computation sums the other way)
//   abs[Jmin/J0] v %  (1 / |C|) * 100
double written_fi_J0(const Assignment& a);
double written_fi_Jmin(const Assignment& a);
double written_percentage(const Assignment& a);

}  // namespace zerizo

#endif
