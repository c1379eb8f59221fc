// Floating-point faults. The computations make no checks of their own; the
// exception flags are tested once after them, and a raised one stops the
// run: invalid operation 207, division by zero 200, overflow 205. Inexact
// results and underflow pass.
#ifndef ZERIZO_GENERATOR_FLOAT_FAULTS_H
#define ZERIZO_GENERATOR_FLOAT_FAULTS_H

namespace zerizo {

// Clears all exception flags, before the draws and the computation.
void clear_float_faults();

// The stop code of the raised flags, or 0.
[[nodiscard]] int float_fault_code();

}  // namespace zerizo

#endif
