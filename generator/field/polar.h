// Magnitude and angle of hyperbolic functions of the complex argument
// (1+j) x, from real arithmetic alone.
//
// A complex value is carried as a polar pair. The angles of sinh and cosh
// lie in 0 .. 2 pi, in the quadrant of their real and imaginary parts; the
// angles of tanh and coth are differences of two such angles and are not
// reduced. Each function takes the conductor height first and the
// attenuation constant second and forms x = alfa * h itself.
#ifndef ZERIZO_GENERATOR_FIELD_POLAR_H
#define ZERIZO_GENERATOR_FIELD_POLAR_H

namespace zerizo {

struct Polar {
    double magnitude = 0;  // never negative
    double angle = 0;      // rad
};

// The angle of re + j im from the reference angle a in 0 .. pi/2:
// a, pi - a, pi + a or 2 pi - a by quadrant. On an axis: 0, pi/2, pi or
// 3 pi/2; the origin gives 0.
double quadrant_angle(double a, double re, double im);

// The polar pair of re + j im.
Polar polar_form(double re, double im);

Polar polar_sinh(double h, double alfa);
Polar polar_cosh(double h, double alfa);
Polar polar_tanh(double h, double alfa);
Polar polar_coth(double h, double alfa);

}  // namespace zerizo

#endif
