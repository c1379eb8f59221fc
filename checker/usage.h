// What the checker says of itself for --help and --version.
#ifndef ZERIZO_CHECKER_USAGE_H
#define ZERIZO_CHECKER_USAGE_H

#include "common/program_info.h"

namespace zerizo::checker {

const ProgramInfo& checker_program_info();

}  // namespace zerizo::checker

#endif
