// The generator's main program: one run makes one assignment.
#ifndef ZERIZO_GENERATOR_RUN_GENERATOR_H
#define ZERIZO_GENERATOR_RUN_GENERATOR_H

#include <string>
#include <vector>

#include "common/stop.h"

namespace zerizo {

// The command line, the program's name first: parameter 1 the key word (or
// XXX to ask for it), parameters 2 to 4 the directory prefixes;
// missing ones are empty, further ones ignored. Makes the assignment and
// writes its six files in their order; gives the stop of the first failure,
// after which nothing more is touched.
[[nodiscard]] Outcome run_generator(const std::vector<std::string>& parameters);

}  // namespace zerizo

#endif
