#include "course/sheet/carried_steps.h"

#include <cmath>
#include <numbers>

#include "generator/field/polar.h"

namespace zerizo::course {

namespace {

using G = GivenValues;

constexpr double pi = std::numbers::pi;
constexpr double sqrt2 = std::numbers::sqrt2;
constexpr double ln20 = 2.99573227355399099344;
constexpr double sqrt10 = 3.16227766016837933200;

// The hyperbolic functions of (1+j)·x as magnitude and angle.
Polar cosh_of(double x)
{
    return polar_cosh(1.0, x);
}
Polar tanh_of(double x)
{
    return polar_tanh(1.0, x);
}
Polar coth_of(double x)
{
    return polar_coth(1.0, x);
}

// The conductor width b = h/(h/b) and the section's conductance b·h·GAMA.
double width(const G& g)
{
    return g.h / g.h_b;
}
double conductance(const G& g)
{
    return width(g) * g.h * g.GAMA;
}

// The impedance per metre at the reduced height x: √2·x/(b·h·GAMA)·|coth|.
double impedance(const G& g, double x)
{
    return sqrt2 * x / conductance(g) * coth_of(x).magnitude;
}

// The current carried at the face density j: j·b·h/(√2·x)·|tanh|.
double current(const G& g, double j, double x)
{
    return j * width(g) * g.h / (sqrt2 * x) * tanh_of(x).magnitude;
}

// Steps that every variant takes the same way.
const CarriedRelation alfa_h_step{"ALFA*h", {"ALFA"}, "ALFA*h = ALFA·h",
                                  [](const G& g, const double* u) { return u[0] * g.h; }};
const CarriedRelation impedance_angle_step{
    "fi(Z/l)", {"ALFA*h"}, "fi(Z/l) = π/4 + arg coth((1+j)·ALFA*h)",
    [](const G&, const double* u) { return pi / 4 + coth_of(u[0]).angle; }};
const CarriedRelation impedance_step{
    "Z/l", {"ALFA*h"}, "Z/l = √2·ALFA*h/(b·h·GAMA)·|coth((1+j)·ALFA*h)|",
    [](const G& g, const double* u) { return impedance(g, u[0]); }};
const CarriedRelation resistance_step{
    "Ref/l", {"Z/l", "fi(Z/l)"}, "Ref/l = Z/l·cos fi(Z/l)",
    [](const G&, const double* u) { return u[0] * std::cos(u[1]); }};
const CarriedRelation inductance_step{
    "Li/l", {"Z/l", "fi(Z/l)"}, "Li/l = Z/l·sin fi(Z/l)/(2π·f)",
    [](const G& g, const double* u) { return u[0] * std::sin(u[1]) / (2 * pi * g.f); }};
const CarriedRelation resistance_ratio_step{
    "Ref/Rss", {"Ref/l", "Rss/l"}, "Ref/Rss = (Ref/l)/(Rss/l)",
    [](const G&, const double* u) { return u[0] / u[1]; }};
const CarriedRelation depth_step{"d", {"ALFA"}, "d = 1/ALFA",
                                 [](const G&, const double* u) { return 1 / u[0]; }};

// Variant 1: the current I given, J0 from it.
const CarriedRelation relations_1[] = {
    alfa_h_step,
    {"Jmax", {"ALFA*h"}, "Jmax = I/(b·h)·√2·ALFA*h·|coth((1+j)·ALFA*h)|",
     [](const G& g, const double* u) {
         return g.I / (width(g) * g.h) * sqrt2 * u[0] * coth_of(u[0]).magnitude;
     }},
    {"fi(J0)", {"ALFA*h"}, "fi(J0) = π/4 + arg coth((1+j)·ALFA*h)",
     [](const G&, const double* u) { return pi / 4 + coth_of(u[0]).angle; }},
    {"Jmin", {"Jmax", "ALFA*h"}, "Jmin = Jmax/|cosh((1+j)·ALFA*h)|",
     [](const G&, const double* u) { return u[0] / cosh_of(u[1]).magnitude; }},
    {"fi(Jmin)", {"fi(J0)", "ALFA*h"}, "fi(Jmin) = fi(J0) − arg cosh((1+j)·ALFA*h)",
     [](const G&, const double* u) { return u[0] - cosh_of(u[1]).angle; }},
    {"abs[Jmin/J0] v %", {"ALFA*h"}, "abs[Jmin/J0] = 100/|cosh((1+j)·ALFA*h)|",
     [](const G&, const double* u) { return 100 / cosh_of(u[0]).magnitude; }},
    {"abs[Jmin/J0] v %", {"Jmax", "Jmin"}, "abs[Jmin/J0] = 100·Jmin/Jmax",
     [](const G&, const double* u) { return 100 * u[1] / u[0]; }},
    {"f1", {"ALFA*h"}, "f1 = f·(ln 20/ALFA*h)²",
     [](const G& g, const double* u) { return g.f * std::pow(ln20 / u[0], 2); }},
    {"f1", {"ALFA"}, "f1 = f·(ln 20/(ALFA·h))²",
     [](const G& g, const double* u) { return g.f * std::pow(ln20 / (u[0] * g.h), 2); }},
    impedance_step,
    {"Z/l", {"Jmax"}, "Z/l = Jmax/(GAMA·I)",
     [](const G& g, const double* u) { return u[0] / (g.GAMA * g.I); }},
    impedance_angle_step,
    {"fi(Z/l)", {"fi(J0)"}, "fi(Z/l) = fi(J0)", [](const G&, const double* u) { return u[0]; }},
    resistance_step,
    inductance_step,
    resistance_ratio_step,
    {"P/l", {"Ref/l"}, "P/l = ½·Ref/l·I²",
     [](const G& g, const double* u) { return 0.5 * u[0] * g.I * g.I; }},
    depth_step,
    {"d1", {"d"}, "d1 = d/√10", [](const G&, const double* u) { return u[0] / sqrt10; }},
};

// Variant 2: the density J0 = Jmax given, the current from it.
const CarriedRelation relations_2[] = {
    alfa_h_step,
    {"Jmin", {"ALFA*h"}, "Jmin = Jmax/|cosh((1+j)·ALFA*h)|",
     [](const G& g, const double* u) { return g.Jmax / cosh_of(u[0]).magnitude; }},
    {"fi(Jmin)", {"ALFA*h"}, "fi(Jmin) = −arg cosh((1+j)·ALFA*h)",
     [](const G&, const double* u) { return -cosh_of(u[0]).angle; }},
    {"abs[Jmin/J0] v %", {"ALFA*h"}, "abs[Jmin/J0] = 100/|cosh((1+j)·ALFA*h)|",
     [](const G&, const double* u) { return 100 / cosh_of(u[0]).magnitude; }},
    {"abs[Jmin/J0] v %", {"Jmin"}, "abs[Jmin/J0] = 100·Jmin/Jmax",
     [](const G& g, const double* u) { return 100 * u[0] / g.Jmax; }},
    {"I", {"ALFA*h"}, "I = Jmax·b·h/(√2·ALFA*h)·|tanh((1+j)·ALFA*h)|",
     [](const G& g, const double* u) { return current(g, g.Jmax, u[0]); }},
    {"fi(I)", {"ALFA*h"}, "fi(I) = arg tanh((1+j)·ALFA*h) − π/4",
     [](const G&, const double* u) { return tanh_of(u[0]).angle - pi / 4; }},
    {"psi", {"ALFA*h"}, "psi = arg cosh((1+j)·ALFA*h)",
     [](const G&, const double* u) { return cosh_of(u[0]).angle; }},
    {"psi", {"fi(Jmin)"}, "psi = −fi(Jmin)", [](const G&, const double* u) { return -u[0]; }},
    {"f1", {"ALFA*h"}, "f1 = f·(π/ALFA*h)²",
     [](const G& g, const double* u) { return g.f * std::pow(pi / u[0], 2); }},
    {"f1", {"ALFA"}, "f1 = f·(π/(ALFA·h))²",
     [](const G& g, const double* u) { return g.f * std::pow(pi / (u[0] * g.h), 2); }},
    impedance_step,
    {"Z/l", {"I"}, "Z/l = Jmax/(GAMA·I)",
     [](const G& g, const double* u) { return g.Jmax / (g.GAMA * u[0]); }},
    impedance_angle_step,
    {"fi(Z/l)", {"fi(I)"}, "fi(Z/l) = −fi(I)", [](const G&, const double* u) { return -u[0]; }},
    resistance_step,
    inductance_step,
    resistance_ratio_step,
    {"P/l", {"Ref/l", "I"}, "P/l = ½·Ref/l·I²",
     [](const G&, const double* u) { return 0.5 * u[0] * u[1] * u[1]; }},
    {"P1/l", {"ALFA*h"}, "P1/l = ½·Ref1/l·I1², ALFA1*h = √10·ALFA*h",
     [](const G& g, const double* u) {
         const double x1 = sqrt10 * u[0];
         const Polar k1 = coth_of(x1);
         const double ref1 = impedance(g, x1) * std::cos(pi / 4 + k1.angle);
         const double i1 = current(g, g.Jmax, x1);
         return 0.5 * ref1 * i1 * i1;
     }},
    depth_step,
};

// Variant 3: the density Jmin given, J0 and the current from it.
const CarriedRelation relations_3[] = {
    alfa_h_step,
    {"Jmax", {"ALFA*h"}, "Jmax = Jmin·|cosh((1+j)·ALFA*h)|",
     [](const G& g, const double* u) { return g.Jmin * cosh_of(u[0]).magnitude; }},
    {"fi(J0)", {"ALFA*h"}, "fi(J0) = arg cosh((1+j)·ALFA*h)",
     [](const G&, const double* u) { return cosh_of(u[0]).angle; }},
    {"I", {"Jmax", "ALFA*h"}, "I = Jmax·b·h/(√2·ALFA*h)·|tanh((1+j)·ALFA*h)|",
     [](const G& g, const double* u) { return current(g, u[0], u[1]); }},
    {"fi(I)", {"ALFA*h"}, "fi(I) = arg cosh((1+j)·ALFA*h) + arg tanh((1+j)·ALFA*h) − π/4",
     [](const G&, const double* u) {
         return cosh_of(u[0]).angle + tanh_of(u[0]).angle - pi / 4;
     }},
    {"fi(I)", {"fi(J0)", "ALFA*h"}, "fi(I) = fi(J0) + arg tanh((1+j)·ALFA*h) − π/4",
     [](const G&, const double* u) { return u[0] + tanh_of(u[1]).angle - pi / 4; }},
    impedance_step,
    {"Z/l", {"Jmax", "I"}, "Z/l = Jmax/(GAMA·I)",
     [](const G& g, const double* u) { return u[0] / (g.GAMA * u[1]); }},
    impedance_angle_step,
    {"fi(Z/l)", {"fi(J0)", "fi(I)"}, "fi(Z/l) = fi(J0) − fi(I)",
     [](const G&, const double* u) { return u[0] - u[1]; }},
    resistance_step,
    inductance_step,
    resistance_ratio_step,
    {"Z1/l", {"ALFA*h"}, "Z1/l = √2·ALFA1*h/(b·h·GAMA)·|coth((1+j)·ALFA1*h)|, ALFA1*h = √10·ALFA*h",
     [](const G& g, const double* u) { return impedance(g, sqrt10 * u[0]); }},
    {"fi(Z1/l)", {"ALFA*h"}, "fi(Z1/l) = π/4 + arg coth((1+j)·ALFA1*h), ALFA1*h = √10·ALFA*h",
     [](const G&, const double* u) { return pi / 4 + coth_of(sqrt10 * u[0]).angle; }},
    {"Ref1/l", {"Z1/l", "fi(Z1/l)"}, "Ref1/l = Z1/l·cos fi(Z1/l)",
     [](const G&, const double* u) { return u[0] * std::cos(u[1]); }},
    {"Rss1/l", {"Rss/l"}, "Rss1/l = Rss/l", [](const G&, const double* u) { return u[0]; }},
    {"Li1/l", {"Z1/l", "fi(Z1/l)"}, "Li1/l = Z1/l·sin fi(Z1/l)/(20π·f)",
     [](const G& g, const double* u) { return u[0] * std::sin(u[1]) / (20 * pi * g.f); }},
    {"Ref1/Rss1", {"Ref1/l", "Rss1/l"}, "Ref1/Rss1 = (Ref1/l)/(Rss1/l)",
     [](const G&, const double* u) { return u[0] / u[1]; }},
    {"P/l", {"Ref/l", "I"}, "P/l = ½·Ref/l·I²",
     [](const G&, const double* u) { return 0.5 * u[0] * u[1] * u[1]; }},
    {"h1", {"I", "Jmax"}, "h1 = 10·I/(b·Jmax)",
     [](const G& g, const double* u) { return 10 * u[0] / (width(g) * u[1]); }},
    {"h1", {"ALFA", "ALFA*h"}, "h1 = |tanh((1+j)·ALFA*h)|/(0.1·√2·ALFA)",
     [](const G&, const double* u) { return tanh_of(u[1]).magnitude / (0.1 * sqrt2 * u[0]); }},
    {"b1", {"h1"}, "b1 = h1/(h/b)", [](const G& g, const double* u) { return u[0] / g.h_b; }},
    depth_step,
};

}  // namespace

std::span<const CarriedRelation> carried_relations(Variant variant)
{
    switch (variant) {
    case Variant::total_current:
        return relations_1;
    case Variant::largest_density:
        return relations_2;
    case Variant::smallest_density:
        break;
    }
    return relations_3;
}

}  // namespace zerizo::course
