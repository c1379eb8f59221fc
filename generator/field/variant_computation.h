// The field solution of each variant: completes the Assignment from its five
// inputs. Exactly one of these runs per assignment, before any file is
// written.
#ifndef ZERIZO_GENERATOR_FIELD_VARIANT_COMPUTATION_H
#define ZERIZO_GENERATOR_FIELD_VARIANT_COMPUTATION_H

#include "generator/assignment.h"

namespace zerizo {

// Total current I given; the current is the phase reference.
void variant_1_computation(Assignment& a);
// Jmax (A/mm^2) given; J0 is the phase reference.
void variant_2_computation(Assignment& a);
// Jmin (A/mm^2) given; the density at the opposite face is the reference.
void variant_3_computation(Assignment& a);

// Runs the computation of a.variant.
void compute_variant(Assignment& a);

}  // namespace zerizo

#endif
