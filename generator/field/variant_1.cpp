// Variant 1: total current I given.
//
// J0 = I (1+j) ALFA / b coth((1+j) ALFA h), the density at the opposite face
// J0 / cosh((1+j) ALFA h); the current I is the phase reference (angle 0).
#include <cmath>

#include "generator/extended.h"
#include "generator/field/polar.h"
#include "generator/field/shared_steps.h"
#include "generator/field/variant_computation.h"

namespace zerizo {

using namespace extended;

void variant_1_computation(Assignment& a)
{
    field_constants(a);

    const Polar cosh_pair = polar_cosh(a.h, a.ALFA);  // (|C|, psi)
    const Polar coth_pair = polar_coth(a.h, a.ALFA);  // (|K|, arg K)
    a.psi = cosh_pair.angle;
    const double C = cosh_pair.magnitude;
    const double K = coth_pair.magnitude;
    const double arg_K = coth_pair.angle;

    // sqrt2 ALFA is the magnitude of (1+j) ALFA.
    a.Jmax = static_cast<double>(a.I / (static_cast<ext>(a.b) * a.h) * sqrt2 * a.ALFA_h * K);
    a.fi_J0 = static_cast<double>(pi_4 + arg_K);
    a.Jmin = static_cast<double>(static_cast<ext>(a.Jmax) / C);
    // The angle of J0 less psi, summed in this order: the solution file
    // prints (pi/4 + arg K) - psi. Summed as (arg K - psi) + pi/4 it can
    // differ in the last bit of the double.
    a.fi_Jmin = static_cast<double>((pi_4 + arg_K) - a.psi);
    a.abs_Jmin_J0 = static_cast<double>(1 / static_cast<ext>(C) * 100);
    // The frequency at which ALFA*h would equal ln 20.
    const ext q = ln20 / (pi * a.h);
    a.f1 = static_cast<double>((1 / (4e-7L * a.GAMA)) * (q * q));

    impedance_block(a, coth_pair);
    loss_per_metre(a);
    penetration_depth(a);

    // ALFA grows with the square root of the frequency.
    a.d1 = static_cast<double>(a.d / sqrt10);
}

}  // namespace zerizo
