// The generator's main program: one run makes one assignment.
#ifndef ZERIZO_GENERATOR_RUN_GENERATOR_H
#define ZERIZO_GENERATOR_RUN_GENERATOR_H

#include "common/stop.h"

namespace zerizo {

// argv[1] key word (or XXX to ask for it), argv[2..4] directory prefixes;
// missing ones are empty, further ones ignored. Makes the assignment and
// writes its six files in their order; gives the stop of the first failure,
// after which nothing more is touched.
[[nodiscard]] Outcome run_generator(int argc, char** argv);

}  // namespace zerizo

#endif
