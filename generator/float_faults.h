// Floating-point faults. The computations make no checks of their own; their
// faults are tested once after them, and a fault stops the run: invalid
// operation 207, division by zero 200, overflow 205. Inexact results and
// underflow pass.
//
// Where the processor keeps exception flags (x86-64, aarch64), the raised
// flags decide (float_faults.cpp). WebAssembly keeps none: there the values
// that the computation left decide (float_faults_wasm.cpp), by
// result_fault_code, which gives the codes that the flags give for the
// faults that the field computation can meet.
#ifndef ZERIZO_GENERATOR_FLOAT_FAULTS_H
#define ZERIZO_GENERATOR_FLOAT_FAULTS_H

#include "generator/assignment.h"

namespace zerizo {

// Clears all exception flags, before the draws and the computation.
void clear_float_faults();

// The stop code of the faults of the computation that filled `a` since the
// last clear_float_faults, or 0.
[[nodiscard]] int float_fault_code(const Assignment& a);

// The stop code that the values of the record show, or 0:
//  - a NaN is left by an invalid operation (0/0, inf - inf, 0 * inf, the
//    root of a negative number) and by nothing else: 207;
//  - an infinity without a NaN is an overflow: 205. A division by zero
//    leaves an infinity too, but in the field formulas every divisor that
//    can become zero is also a factor of a later step (section conductance
//    times Ref/l, ALFA*h over ALFA, ...), where 0 * inf or 0 / 0 makes a
//    NaN, so that the flags raise invalid with it and give 207 as well;
//  - finite values, underflowed ones and zeros included: 0.
[[nodiscard]] int result_fault_code(const Assignment& a);

}  // namespace zerizo

#endif
