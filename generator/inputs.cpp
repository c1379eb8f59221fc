/*
 * Draws the inputs on a logarithmic scale, so equal ratios rather than equal differences are
 * equally likely. All draws share one generator, so adding, dropping or moving a call changes the
 * inputs drawn after it for the same seed.
 */
#include "generator/inputs.h"

#include <cmath>

#include "generator/extended.h"

namespace zerizo {

double draw_log_uniform(RandomGenerator& generator, double a, double b)
{
    const double la = static_cast<double>(std::log(static_cast<ext>(a)));
    const double lb = static_cast<double>(std::log(static_cast<ext>(b)));
    const double r = generator.random_fraction();
    const ext la_e = la;
    // With bounds 5 and 20, r = 0.5 gives exp((ln 5 + ln 20) / 2) = 10, the geometric mean, not
    // 12.5.
    return static_cast<double>(std::exp(la_e + (static_cast<ext>(lb) - la_e) * r));
}

void draw_inputs(RandomGenerator& generator, Assignment& a)
{
    a.f = a.variant == Variant::smallest_density ? draw_log_uniform(generator, 500, 700)
                                                  : draw_log_uniform(generator, 550, 900);
    a.GAMA = draw_log_uniform(generator, 2e7, 4e7);
    a.h_b = draw_log_uniform(generator, 5, 20);
    a.h = draw_log_uniform(generator, 0.01, 0.05);
    switch (a.variant) {
    case Variant::total_current:
        a.I = draw_log_uniform(generator, 1, 500);  // A
        break;
    case Variant::largest_density:
        a.Jmax = draw_log_uniform(generator, 1, 5);  // A/mm^2
        break;
    case Variant::smallest_density:
        a.Jmin = draw_log_uniform(generator, 0.0005, 0.001);  // A/mm^2
        break;
    }
}

}  // namespace zerizo
