// The record of one assignment: the variant, the five inputs and every
// result of the variant. One computation fills it once; every file of the
// run prints from it and nothing else.
//
// Every quantity is an IEEE 754 double in SI units, angles in radians. Each
// field is named after the label that the reports print ("ALFA*h" is
// ALFA_h, "Z/l" is Z_l, "fi(Z/l)" is fi_Z_l) and holds the very value that
// the solution file prints for that label. A variant's computation sets
// only the fields of its variant; the others stay 0 and are never printed.
#ifndef ZERIZO_GENERATOR_ASSIGNMENT_H
#define ZERIZO_GENERATOR_ASSIGNMENT_H

#include "generator/variant.h"

namespace zerizo {

struct Assignment {
    Variant variant = Variant::total_current;

    // Inputs.
    double f = 0;     // Hz, frequency
    double GAMA = 0;  // S/m, conductivity of the conductor
    double h = 0;     // m, slot depth = conductor height
    double h_b = 0;   // 1, ratio of conductor height to width
    double I = 0;     // A, total current (peak): input in 1, result in 2, 3
    double Jmax = 0;  // A/mm^2 as the input of 2; A/m^2 as a result of 1, 3
    double Jmin = 0;  // A/mm^2 as the input of 3; A/m^2 as a result of 1, 2

    // Results.
    double ALFA = 0;         // 1/m, attenuation constant
    double ALFA_h = 0;       // 1, reduced conductor height
    double fi_J0 = 0;        // rad
    double fi_Jmin = 0;      // rad
    double abs_Jmin_J0 = 0;  // %, 100 * Jmin / J0
    double fi_I = 0;         // rad
    double psi = 0;          // rad, angle of cosh((1+j) ALFA*h), 0 to 2 pi
    double f1 = 0;           // Hz
    double Z_l = 0;          // Ohm/m
    double fi_Z_l = 0;       // rad
    double Ref_l = 0;        // Ohm/m
    double Rss_l = 0;        // Ohm/m
    double Li_l = 0;         // H/m
    double Ref_Rss = 0;      // 1
    double P_l = 0;          // W/m
    double P1_l = 0;         // W/m
    double Z1_l = 0;         // Ohm/m
    double fi_Z1_l = 0;      // rad
    double Ref1_l = 0;       // Ohm/m; variant 2 fills it as a working value
    double Rss1_l = 0;       // Ohm/m
    double Li1_l = 0;        // H/m
    double Ref1_Rss1 = 0;    // 1
    double h1 = 0;           // m
    double b1 = 0;           // m
    double d = 0;            // m
    double d1 = 0;           // m

    // The conductor width h / (h/b), a working value of every variant.
    double b = 0;  // m
};

}  // namespace zerizo

#endif
