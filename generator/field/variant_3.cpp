// Variant 3: the smallest current density amplitude Jmin given.
//
// The density at the opposite face is the phase reference; J0 = Jmin
// cosh((1+j) ALFA h) and I = J0 b / ((1+j) ALFA) tanh((1+j) ALFA h). The
// impedance block is evaluated once more at ten times the frequency, with
// ALFA1 = sqrt10 ALFA.
#include <cmath>

#include "generator/extended.h"
#include "generator/field/polar.h"
#include "generator/field/shared_steps.h"
#include "generator/field/variant_computation.h"

namespace zerizo {

using namespace extended;

void variant_3_computation(Assignment& a)
{
    field_constants(a);
    const double ALFA1 = static_cast<double>(sqrt10 * a.ALFA);
    const double ALFA1_h = static_cast<double>(sqrt10 * a.ALFA_h);

    const Polar cosh_pair = polar_cosh(a.h, a.ALFA);  // (|C|, psi)
    const Polar tanh_pair = polar_tanh(a.h, a.ALFA);  // (|T|, arg T)
    const Polar coth_pair = polar_coth(a.h, a.ALFA);  // (|K|, arg K)
    const Polar coth1_pair = polar_coth(a.h, ALFA1);  // (|K1|, arg K1)
    a.psi = cosh_pair.angle;

    // Jmin stays in A/mm^2; Jmax is a result in A/m^2.
    a.Jmax = static_cast<double>(static_cast<ext>(a.Jmin) * 1e6L * cosh_pair.magnitude);
    a.fi_J0 = a.psi;
    a.I = static_cast<double>(static_cast<ext>(a.Jmax) * a.b * a.h / (sqrt2 * a.ALFA_h) *
                              tanh_pair.magnitude);
    a.fi_I = static_cast<double>((static_cast<ext>(a.psi) + tanh_pair.angle) - pi_4);

    impedance_block(a, coth_pair);

    // The same block at ten times the frequency: ALFA1 in place of ALFA and
    // the angular frequency 2 pi 10 f.
    const Impedance z1 = impedance_at(a, ALFA1_h, coth1_pair, twenty_pi);
    a.Z1_l = z1.Z_l;
    a.fi_Z1_l = z1.fi_Z_l;
    a.Ref1_l = z1.Ref_l;
    a.Rss1_l = z1.Rss_l;
    a.Li1_l = z1.Li_l;
    a.Ref1_Rss1 = z1.Ref_Rss;

    loss_per_metre(a);

    // A conductor of width b and height h1 carries I at the uniform
    // density Jmax / 10.
    a.h1 = static_cast<double>((1 / (0.1L * sqrt2 * a.ALFA)) * tanh_pair.magnitude);
    a.b1 = static_cast<double>(static_cast<ext>(a.h1) / a.h_b);

    penetration_depth(a);
}

}  // namespace zerizo
