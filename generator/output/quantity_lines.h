// The labels, units and fields of the input lines and of the result lines
// of each variant, in the order in which every report and every data file
// prints them. The text reports print the labels and units with empty
// answer fields, the data files the same lines with the numbers.
#ifndef ZERIZO_GENERATOR_OUTPUT_QUANTITY_LINES_H
#define ZERIZO_GENERATOR_OUTPUT_QUANTITY_LINES_H

#include <array>
#include <span>
#include <string_view>

#include "generator/assignment.h"

namespace zerizo {

// One line of a file: its label, its unit and the field of the record whose
// value it prints.
struct QuantityLine {
    std::string_view label;
    std::string_view unit;
    double Assignment::*field;
};

// The five input lines of the variant: f, GAMA, h, h/b, given quantity.
std::array<QuantityLine, 5> input_lines(Variant variant);

// The result lines of the variant: 17, 18 or 22.
std::span<const QuantityLine> result_lines(Variant variant);

}  // namespace zerizo

#endif
