// The frame that the text reports and the data files share: the variant
// line, the input values and the lines that open and close the results
// block. The two lines of 26 plus signs are the only lines the generator
// writes with two plus signs in a row; a reader finds the results block by
// them.
#ifndef ZERIZO_GENERATOR_OUTPUT_ASSIGNMENT_FRAME_H
#define ZERIZO_GENERATOR_OUTPUT_ASSIGNMENT_FRAME_H

#include <string>
#include <string_view>

#include "generator/assignment.h"

namespace zerizo {

// The texts of the frame, which the writers put out and the reader of the
// generator's files (generator/output/report_reading.h) looks for.
inline constexpr std::string_view variant_line_head = "Zadani cislo :";
inline constexpr std::string_view inputs_heading = "Vstupni hodnoty:";
inline constexpr std::string_view inputs_rule = "****************************";
inline constexpr std::string_view results_heading = "Vystupni hodnoty:";

// The given densities Jmax and Jmin are printed in A/mm² among the
// inputs and in A/m² among the results: this many A/m² make 1 A/mm².
inline constexpr double square_metres_per_square_millimetre = 1e6;

// "Zadani cislo :N", "Vstupni hodnoty:", 28 asterisks, the five input value
// lines, an empty line, "Vystupni hodnoty:" and the opening plus line.
void write_assignment_head(std::string& file, const Assignment& a);

// The closing plus line.
void write_results_end(std::string& file);

}  // namespace zerizo

#endif
