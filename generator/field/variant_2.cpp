// Variant 2: the largest current density amplitude Jmax = |J0| given.
//
// J0 is the phase reference; I = J0 b / ((1+j) ALFA) tanh((1+j) ALFA h) and
// the density at the opposite face is J0 / cosh((1+j) ALFA h). The loss is
// also found at ten times the frequency for the same Jmax, with
// ALFA1 = sqrt10 ALFA.
#include <cmath>

#include "generator/extended.h"
#include "generator/field/polar.h"
#include "generator/field/shared_steps.h"
#include "generator/field/variant_computation.h"

namespace zerizo {

using namespace extended;

void variant_2_computation(Assignment& a)
{
    field_constants(a);
    const double ALFA1 = static_cast<double>(sqrt10 * a.ALFA);

    const Polar cosh_pair = polar_cosh(a.h, a.ALFA);    // (|C|, psi)
    const Polar tanh_pair = polar_tanh(a.h, a.ALFA);    // (|T|, arg T)
    const Polar coth_pair = polar_coth(a.h, a.ALFA);    // (|K|, arg K)
    const Polar tanh1_pair = polar_tanh(a.h, ALFA1);    // (|T1|, arg T1)
    const Polar coth1_pair = polar_coth(a.h, ALFA1);    // (|K1|, arg K1)
    a.psi = cosh_pair.angle;

    // Jmax stays in A/mm^2; 1e6 turns it into A/m^2 where it is used.
    const ext J0 = static_cast<ext>(a.Jmax) * 1e6L;
    a.Jmin = static_cast<double>(J0 / cosh_pair.magnitude);
    a.fi_Jmin = -a.psi;
    a.abs_Jmin_J0 = static_cast<double>(1 / static_cast<ext>(cosh_pair.magnitude) * 100);
    a.I = static_cast<double>(J0 * a.b * a.h / (sqrt2 * a.ALFA_h) * tanh_pair.magnitude);
    a.fi_I = static_cast<double>(static_cast<ext>(tanh_pair.angle) - pi_4);
    // The frequency at which ALFA*h would equal pi.
    a.f1 = static_cast<double>(1 / (4e-7L * a.GAMA * a.h * a.h));

    impedance_block(a, coth_pair);
    loss_per_metre(a);

    // The loss at ten times the frequency for the same Jmax.
    a.Ref1_l = effective_resistance_at_ten_times(a, coth1_pair);
    const double I1 = static_cast<double>(
        (J0 * a.b * a.h / (sqrt2 * a.ALFA_h)) / sqrt10 * tanh1_pair.magnitude);
    a.P1_l = static_cast<double>(0.5L * a.Ref1_l * I1 * I1);

    penetration_depth(a);
}

}  // namespace zerizo
