// The assignment of a key-word value, complete: the variant drawn from the
// seed, the five inputs drawn from the reset generator, and the field
// solution of the variant. Every number that a file of the run prints is
// then a field of the record.
#ifndef ZERIZO_GENERATOR_MAKE_ASSIGNMENT_H
#define ZERIZO_GENERATOR_MAKE_ASSIGNMENT_H

#include <cstdint>

#include "common/stop.h"
#include "generator/assignment.h"

namespace zerizo {

// Fills `a` for the key-word value. The floating-point faults are cleared
// before the draws and tested once after the computation
// (generator/float_faults.h): a fault is the stop (codes 207, 200, 205) at
// the place of the computation. The drawn inputs never make one.
[[nodiscard]] Outcome make_assignment(std::uint16_t key_word_value, Assignment& a);

}  // namespace zerizo

#endif
