// The data file: the solution. The frame of the text report without the
// assignment text, every result line carrying its number.
#ifndef ZERIZO_GENERATOR_OUTPUT_DATA_FILE_H
#define ZERIZO_GENERATOR_OUTPUT_DATA_FILE_H

#include <string>

#include "generator/assignment.h"
#include "generator/output/output_file.h"

namespace zerizo {

// The number of empty lines that open a data file or a block of it: one
// when appending or in variant 2, else two.
int leading_empty_lines(int variant, OpenMode mode);

// Writes one complete data file, or one block behind the end of an
// existing file in append mode.
void write_data_file(const Assignment& a, const std::string& path, OpenMode mode);

}  // namespace zerizo

#endif
