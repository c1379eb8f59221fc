// The steps that all three variants share.
//
// S1 field constants:   ALFA, ALFA*h and the conductor width b.
// S2 impedance block:   Z/l, fi(Z/l), Ref/l, Rss/l, Li/l, Ref/Rss from the
//                       coth pair (|K|, arg K) of (1+j) ALFA*h.
// S3 loss and depth:    P/l from Ref/l and I, and d = 1 / ALFA.
// Each step rounds its result once to a double; later steps use the stored
// value.
#ifndef ZERIZO_GENERATOR_FIELD_SHARED_STEPS_H
#define ZERIZO_GENERATOR_FIELD_SHARED_STEPS_H

#include "generator/assignment.h"

namespace zerizo {

void field_constants(Assignment& a);   // S1: needs f, GAMA, h, h/b
void impedance_block(Assignment& a);   // S2: needs S1 and coth_pair
void loss_per_metre(Assignment& a);    // S3, first half: needs Ref/l and I
void penetration_depth(Assignment& a); // S3, second half: needs ALFA

}  // namespace zerizo

#endif
