// The frame that the text reports and the data files share: the variant
// line, the input values and the lines that open and close the results
// block. The two lines of 26 plus signs are the only lines the generator
// writes with two plus signs in a row; a reader finds the results block by
// them.
#ifndef ZERIZO_GENERATOR_OUTPUT_ASSIGNMENT_FRAME_H
#define ZERIZO_GENERATOR_OUTPUT_ASSIGNMENT_FRAME_H

#include <string>

#include "generator/assignment.h"

namespace zerizo {

// "Zadani cislo :N", "Vstupni hodnoty:", 28 asterisks, the five input value
// lines, an empty line, "Vystupni hodnoty:" and the opening plus line.
void write_assignment_head(std::string& file, const Assignment& a);

// The closing plus line.
void write_results_end(std::string& file);

}  // namespace zerizo

#endif
