// Variant 3: the smallest current density amplitude Jmin given.
//
// The density at the opposite face is the phase reference; J0 = Jmin
// cosh((1+j) ALFA h) and I = J0 b / ((1+j) ALFA) tanh((1+j) ALFA h). The
// impedance block is evaluated once more at ten times the frequency, with
// ALFA1 = sqrt10 ALFA.
#include <cmath>

#include "generator/field/extended.h"
#include "generator/field/shared_steps.h"
#include "generator/field/variant_computation.h"

namespace zerizo {

using namespace extended;

void variant_3_computation(Assignment& a)
{
    field_constants(a);
    a.ALFA1 = static_cast<double>(sqrt10 * a.ALFA);
    a.ALFA1_h = static_cast<double>(sqrt10 * a.ALFA_h);

    a.cosh_pair = polar_cosh(a.h, a.ALFA);
    a.tanh_pair = polar_tanh(a.h, a.ALFA);
    a.coth_pair = polar_coth(a.h, a.ALFA);
    a.coth1_pair = polar_coth(a.h, a.ALFA1);
    a.psi = a.cosh_pair.angle;

    // Jmin stays in A/mm^2; Jmax is a result in A/m^2.
    a.Jmax = static_cast<double>(static_cast<ext>(a.Jmin) * 1e6L * a.cosh_pair.magnitude);
    a.fi_J0 = a.psi;
    a.I = static_cast<double>(static_cast<ext>(a.Jmax) * a.b * a.h / (sqrt2 * a.ALFA_h) *
                              a.tanh_pair.magnitude);
    a.fi_I = static_cast<double>((static_cast<ext>(a.psi) + a.tanh_pair.angle) - pi_4);

    impedance_block(a);

    const ext section_conductance = static_cast<ext>(a.b) * a.h * a.GAMA;
    const ext angle1 = pi_4 + a.coth1_pair.angle;
    a.Z1_l = static_cast<double>(sqrt2 * a.ALFA1_h / section_conductance * a.coth1_pair.magnitude);
    a.fi_Z1_l = static_cast<double>(angle1);
    a.Ref1_l = static_cast<double>(std::cos(angle1) * a.Z1_l);
    a.Rss1_l = static_cast<double>(1 / section_conductance);
    // Inductance at the angular frequency 2 pi 10 f.
    a.Li1_l = static_cast<double>((1 / (twenty_pi * a.f)) * a.Z1_l * std::sin(angle1));
    a.Ref1_Rss1 = static_cast<double>(section_conductance * a.Ref1_l);

    loss_per_metre(a);

    // A conductor of width b and height h1 carries I at the uniform
    // density Jmax / 10.
    a.h1 = static_cast<double>((1 / (0.1L * sqrt2 * a.ALFA)) * a.tanh_pair.magnitude);
    a.b1 = static_cast<double>(static_cast<ext>(a.h1) / a.h_b);

    penetration_depth(a);
}

}  // namespace zerizo
