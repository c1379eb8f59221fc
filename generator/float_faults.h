// Floating-point faults. The computations make no checks of their own; the
// exception flags are tested after them and a fault ends the run:
// invalid operation 207, division by zero 200, overflow 205. Inexact results
// and underflow pass.
#ifndef ZERIZO_GENERATOR_FLOAT_FAULTS_H
#define ZERIZO_GENERATOR_FLOAT_FAULTS_H

#include "common/places.h"

namespace zerizo {

// Clears all exception flags; done once when the run starts.
void clear_float_faults();

// The stop code of the raised flags, or 0.
int float_fault_code();

// Stops the run with float_fault_code() when it is not 0.
void stop_on_float_fault(Place place);

}  // namespace zerizo

#endif
