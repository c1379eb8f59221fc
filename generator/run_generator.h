// The generator's main program: one run makes one assignment.
#ifndef ZERIZO_GENERATOR_RUN_GENERATOR_H
#define ZERIZO_GENERATOR_RUN_GENERATOR_H

namespace zerizo {

// argv[1] key word (or XXX to ask for it), argv[2..4] directory prefixes;
// missing ones are empty, further ones ignored. Returns 0 after a complete
// run; a failure ends the process through the error stop instead.
int run_generator(int argc, char** argv);

}  // namespace zerizo

#endif
