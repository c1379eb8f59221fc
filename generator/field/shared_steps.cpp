/*
 * Computes a conductor's field constants, impedance, loss and penetration depth, handing values on
 * through the Assignment. The constants must come first, since the impedance formulas read them;
 * the loss then reads the stored resistance and a current already set.
 */
#include "generator/field/shared_steps.h"

#include <cmath>

#include "generator/extended.h"

namespace zerizo {

using namespace extended;

void field_constants(Assignment& a)
{
    // ALFA = sqrt(pi f mu0 GAMA), mu0 = 4 pi 1e-7 H/m, with the product
    // taken in the order 4 pi^2, f, 1e-7, GAMA.
    a.ALFA = static_cast<double>(std::sqrt(four_pi_squared * a.f * 1e-7L * a.GAMA));
    a.ALFA_h = static_cast<double>(static_cast<ext>(a.ALFA) * a.h);
    // h_b is the ratio h/b and must not be zero: h = 60 with h_b = 6 gives b = 10.
    a.b = static_cast<double>(static_cast<ext>(a.h) / a.h_b);
}

Impedance impedance_at(const Assignment& a, double alfa_h, const Polar& coth, ext omega_per_f)
{
    const ext section_conductance = static_cast<ext>(a.b) * a.h * a.GAMA;  // S/m * m^2
    const ext angle = pi_4 + coth.angle;
    Impedance z{};
    z.Z_l = static_cast<double>(sqrt2 * alfa_h / section_conductance * coth.magnitude);
    z.fi_Z_l = static_cast<double>(angle);
    // Takes the extended angle but the already rounded Z_l; using the stored fi_Z_l instead could
    // change the last bit.
    z.Ref_l = static_cast<double>(std::cos(angle) * z.Z_l);
    z.Rss_l = static_cast<double>(1 / section_conductance);
    z.Li_l = static_cast<double>((1 / (omega_per_f * a.f)) * z.Z_l * std::sin(angle));
    // Multiplying by the conductance avoids the rounded Rss_l. With a coth pair of (1, 0) this is
    // sqrt2 alfa_h cos(pi/4), so alfa_h = 5 gives about 5.
    z.Ref_Rss = static_cast<double>(section_conductance * z.Ref_l);
    return z;
}

void impedance_block(Assignment& a, const Polar& coth)
{
    const Impedance z = impedance_at(a, a.ALFA_h, coth, two_pi);
    a.Z_l = z.Z_l;
    a.fi_Z_l = z.fi_Z_l;
    a.Ref_l = z.Ref_l;
    a.Rss_l = z.Rss_l;
    a.Li_l = z.Li_l;
    a.Ref_Rss = z.Ref_Rss;
}

double effective_resistance_at_ten_times(const Assignment& a, const Polar& coth1)
{
    return static_cast<double>(sqrt10 *
                               (sqrt2 * a.ALFA_h / (static_cast<ext>(a.b) * a.h * a.GAMA)) *
                               coth1.magnitude * std::cos(pi_4 + coth1.angle));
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
