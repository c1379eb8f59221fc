// The data file: the solution. The frame of the text report without the
// assignment text, every result line carrying its number.
#ifndef ZERIZO_GENERATOR_OUTPUT_DATA_FILE_H
#define ZERIZO_GENERATOR_OUTPUT_DATA_FILE_H

#include <string>

#include "generator/assignment.h"
#include "generator/output/open_mode.h"

namespace zerizo {

// The number of empty lines that open a data file or a block of it: one
// when appending or in variant 2, else two.
int leading_empty_lines(Variant variant, OpenMode mode);

// The bytes of one complete data file, or of the block that is appended to
// an existing one in the append mode.
std::string data_file_bytes(const Assignment& a, OpenMode mode);

}  // namespace zerizo

#endif
