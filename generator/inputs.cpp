/*
 * Gives an assignment random inputs spread evenly over the logarithm of each range. draw_inputs
 * keeps the ranges as logarithms and passes them, with the generator, to one draw_log_uniform call
 * per value.
 */
#include "generator/inputs.h"

#include <cmath>

#include "generator/extended.h"

namespace zerizo {

LogRange log_range(double a, double b)
{
    // Both bounds must be above zero, or the logarithm gives minus infinity or NaN.
    return {static_cast<double>(std::log(static_cast<ext>(a))),
            static_cast<double>(std::log(static_cast<ext>(b)))};
}

double draw_log_uniform(RandomGenerator& generator, const LogRange& range)
{
    const double r = generator.random_fraction();
    const ext la_e = range.la;
    // r = 0.5 gives the geometric mean of the bounds: for 0.01 to 0.05 about 0.0224, not 0.03.
    return static_cast<double>(std::exp(la_e + (static_cast<ext>(range.lb) - la_e) * r));
}

double draw_log_uniform(RandomGenerator& generator, double a, double b)
{
    return draw_log_uniform(generator, log_range(a, b));
}

void draw_inputs(RandomGenerator& generator, Assignment& a)
{
    // The bounds' logarithms, computed at the first draw only.
    static const LogRange f_low = log_range(500, 700);
    static const LogRange f_high = log_range(550, 900);
    static const LogRange gama = log_range(2e7, 4e7);
    static const LogRange h_b = log_range(5, 20);
    static const LogRange h = log_range(0.01, 0.05);
    static const LogRange current = log_range(1, 500);            // A
    static const LogRange largest_density = log_range(1, 5);      // A/mm^2
    static const LogRange smallest_density = log_range(0.0005, 0.001);  // A/mm^2
    // The draws share one generator, so adding or moving one changes the values drawn after it.
    a.f = draw_log_uniform(generator, a.variant == Variant::smallest_density ? f_low : f_high);
    a.GAMA = draw_log_uniform(generator, gama);
    a.h_b = draw_log_uniform(generator, h_b);
    a.h = draw_log_uniform(generator, h);
    // Sets one of the three quantities; the variant's field computation derives the other two from
    // it.
    switch (a.variant) {
    case Variant::total_current:
        a.I = draw_log_uniform(generator, current);
        break;
    case Variant::largest_density:
        a.Jmax = draw_log_uniform(generator, largest_density);
        break;
    case Variant::smallest_density:
        a.Jmin = draw_log_uniform(generator, smallest_density);
        break;
    }
}

}  // namespace zerizo
