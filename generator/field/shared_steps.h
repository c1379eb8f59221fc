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
#include "generator/extended.h"
#include "generator/field/polar.h"

namespace zerizo {

// The internal impedance per metre and its parts, at one frequency.
struct Impedance {
    double Z_l;      // Ohm/m, magnitude
    double fi_Z_l;   // rad, angle
    double Ref_l;    // Ohm/m, effective resistance
    double Rss_l;    // Ohm/m, resistance at uniform current density
    double Li_l;     // H/m, internal inductance
    double Ref_Rss;  // 1
};

void field_constants(Assignment& a);  // S1: needs f, GAMA, h, h/b

// The impedance block for the reduced height `alfa_h` and the coth pair of
// (1+j) alfa_h, at the angular frequency omega_per_f * f (2 pi at the given
// frequency, 20 pi at ten times it). Needs S1.
Impedance impedance_at(const Assignment& a, double alfa_h, const Polar& coth, ext omega_per_f);

// S2 at the given frequency, from the coth pair of (1+j) ALFA*h. Needs S1.
void impedance_block(Assignment& a, const Polar& coth);
// Ref/l at ten times the frequency from the coth pair of (1+j) ALFA1*h, as
// the loss of variant 2 needs it: sqrt10 (sqrt2 ALFA*h / (b h GAMA)) |K1|
// cos(pi/4 + arg K1), one extended expression rounded once. It is not
// impedance_at: that one rounds ALFA1*h and Z1/l to doubles on the way, as
// variant 3 prints them, and the two can differ in the last bit.
double effective_resistance_at_ten_times(const Assignment& a, const Polar& coth1);

void loss_per_metre(Assignment& a);    // S3, first half: needs Ref/l and I
void penetration_depth(Assignment& a); // S3, second half: needs ALFA

}  // namespace zerizo

#endif
