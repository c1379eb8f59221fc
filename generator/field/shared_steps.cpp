#include "generator/field/shared_steps.h"

#include <cmath>

#include "generator/field/extended.h"

namespace zerizo {

using namespace extended;

void field_constants(Assignment& a)
{
    // ALFA = sqrt(pi f mu0 GAMA), mu0 = 4 pi 1e-7 H/m, with the product
    // taken in the order 4 pi^2, f, 1e-7, GAMA.
    a.ALFA = static_cast<double>(std::sqrt(four_pi_squared * a.f * 1e-7L * a.GAMA));
    a.ALFA_h = static_cast<double>(static_cast<ext>(a.ALFA) * a.h);
    a.b = static_cast<double>(static_cast<ext>(a.h) / a.h_b);
}

void impedance_block(Assignment& a)
{
    const ext section_conductance = static_cast<ext>(a.b) * a.h * a.GAMA;  // S/m * m^2
    const ext angle = pi_4 + a.coth_pair.angle;
    a.Z_l = static_cast<double>(sqrt2 * a.ALFA_h / section_conductance * a.coth_pair.magnitude);
    a.fi_Z_l = static_cast<double>(angle);
    a.Ref_l = static_cast<double>(std::cos(angle) * a.Z_l);
    a.Rss_l = static_cast<double>(1 / section_conductance);
    a.Li_l = static_cast<double>((1 / (two_pi * a.f)) * a.Z_l * std::sin(angle));
    a.Ref_Rss = static_cast<double>(section_conductance * a.Ref_l);
}

void loss_per_metre(Assignment& a)
{
    // Peak current: P/l = 1/2 Ref/l I^2.
    a.P_l = static_cast<double>(0.5L * a.Ref_l * a.I * a.I);
}

void penetration_depth(Assignment& a)
{
    a.d = static_cast<double>(1 / static_cast<ext>(a.ALFA));
}

}  // namespace zerizo
