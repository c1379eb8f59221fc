#include "generator/field/polar.h"

#include <cmath>

#include "generator/extended.h"
#include "generator/field/real_hyperbolic.h"

namespace zerizo {

namespace {

struct Parts {
    double re;
    double im;
};

// x = alfa * h, rounded to a double. Only the product matters, so the order
// of the two arguments does not.
double argument(double h, double alfa)
{
    return static_cast<double>(static_cast<ext>(alfa) * h);
}

// sinh((1+j) x) = sinh x cos x + j cosh x sin x, each part rounded to a double.
Parts sinh_parts(double x)
{
    const ext xe = x;
    return {static_cast<double>(static_cast<ext>(real_sinh(x)) * std::cos(xe)),
            static_cast<double>(static_cast<ext>(real_cosh(x)) * std::sin(xe))};
}

// cosh((1+j) x) = cosh x cos x + j sinh x sin x.
Parts cosh_parts(double x)
{
    const ext xe = x;
    return {static_cast<double>(static_cast<ext>(real_cosh(x)) * std::cos(xe)),
            static_cast<double>(static_cast<ext>(real_sinh(x)) * std::sin(xe))};
}

}  // namespace

double quadrant_angle(double a, double re, double im)
{
    if (re > 0 && im > 0)
        return a;
    if (re < 0 && im > 0)
        return static_cast<double>(extended::pi - a);
    if (re < 0 && im < 0)
        return static_cast<double>(extended::pi + a);
    if (re > 0 && im < 0)
        return static_cast<double>(extended::two_pi - a);
    // On an axis; the assignments never get here.
    if (im > 0)
        return static_cast<double>(extended::pi / 2);
    if (im < 0)
        return static_cast<double>(3 * extended::pi / 2);
    if (re < 0)
        return static_cast<double>(extended::pi);
    return 0;
}

Polar polar_form(double re, double im)
{
    const ext ree = re;
    const ext ime = im;
    const double m = static_cast<double>(std::sqrt(ree * ree + ime * ime));
    if (m == 0)
        return {0, 0};
    const double s = static_cast<double>(std::fabs(ime) / m);
    return {m, quadrant_angle(real_arcsin(s), re, im)};
}

Polar polar_sinh(double h, double alfa)
{
    const Parts p = sinh_parts(argument(h, alfa));
    return polar_form(p.re, p.im);
}

Polar polar_cosh(double h, double alfa)
{
    const Parts p = cosh_parts(argument(h, alfa));
    return polar_form(p.re, p.im);
}

Polar polar_tanh(double h, double alfa)
{
    const Polar s = polar_sinh(h, alfa);
    const Polar c = polar_cosh(h, alfa);
    return {static_cast<double>(static_cast<ext>(s.magnitude) / c.magnitude),
            static_cast<double>(static_cast<ext>(s.angle) - c.angle)};
}

Polar polar_coth(double h, double alfa)
{
    const Polar s = polar_sinh(h, alfa);
    const Polar c = polar_cosh(h, alfa);
    return {static_cast<double>(static_cast<ext>(c.magnitude) / s.magnitude),
            static_cast<double>(static_cast<ext>(c.angle) - s.angle)};
}

}  // namespace zerizo
