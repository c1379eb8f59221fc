// What the generator says of itself for --help and --version.
#ifndef ZERIZO_GENERATOR_USAGE_H
#define ZERIZO_GENERATOR_USAGE_H

#include "common/program_info.h"

namespace zerizo {

const ProgramInfo& generator_program_info();

}  // namespace zerizo

#endif
