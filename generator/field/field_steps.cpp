/*
 * Holds a table of calculation steps for each of three variants of a conductor field problem, and
 * runs the chosen table on one assignment. A step pairs a shown formula, whose operands stand in
 * braces, with a function that takes those operands as an array in the order of the braces. Many
 * entries also carry a relation, a second route to the same quantity worked in double instead of
 * extended. step_values lists inputs and recorded results first, then walks the table and finds
 * operands by name. Names, brace order and table order therefore have to agree, or a later step
 * receives the wrong number or NaN.
 */
#include "generator/field/field_steps.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "generator/extended.h"
#include "generator/field/polar.h"
#include "generator/output/quantity_lines.h"

namespace zerizo {

// For x above 0, sinh 2x is positive, so the angle stays between −π/2 and π/2 and takes its sign
// from sin 2x. Example: x = 1 gives atan2(0.9093, 3.6269), about 0.2457 rad.
double principal_arg_tanh(double x)
{
    // tanh((1+j) x) = (sinh 2x + j sin 2x) / (cosh 2x + cos 2x), and the
    // denominator is positive. Formed from the parts the angle keeps its
    // digits where it is a few 1e-12 (x of 10 and more), which the
    // difference of the angles of sinh and cosh, each a double near the
    // same value, does not. Over all assignments that difference, which the
    // field code takes, is the principal angle.
    const ext x2 = 2 * static_cast<ext>(x);
    // The common denominator cosh 2x + cos 2x is left out: being positive, it scales both
    // arguments alike and cannot change the angle.
    return static_cast<double>(std::atan2(std::sin(x2), std::sinh(x2)));
}

double principal_arg_coth(double x)
{
    // coth is 1/tanh, so the angle only changes sign and keeps the digits won above; x = 1 gives
    // about −0.2457 rad.
    return -principal_arg_tanh(x);
}

namespace {

using G = FieldGivens;
using E = ext;
using P = StepPart;

// The hyperbolic functions of (1+j)·x as magnitude and angle, those of the
// field code (angles of cosh and sinh in 0 .. 2 pi).
Polar cosh_of(double x)
{
    // The second factor is 1 because x is already the product ALFA·h. The |T1| and |K1| steps of
    // variant 2 pass h and ALFA1 as two factors instead.
    return polar_cosh(x, 1.0);
}
Polar tanh_of(double x)
{
    return polar_tanh(x, 1.0);
}
Polar coth_of(double x)
{
    return polar_coth(x, 1.0);
}

constexpr FieldStep with_relation(FieldStep step, const StepRelation& relation)
{
    // The step came in by value, so the shared constant keeps its own relation and just the copy
    // in one variant's table differs.
    step.relation = relation;
    return step;
}

// A relation for diagnosis only: another route to the result `name`.
constexpr FieldStep other_route(StepPart part, std::string_view name, StepRelation relation)
{
    // The shown formula and the evaluation stay at their defaults. That lets the same name stand
    // several times in a table while one entry gives its value.
    return {.part = part, .name = name, .relation = relation};
}

// ---- The steps' own arithmetic: extended, rounded once to a double. ----

constexpr E e_pi = extended::pi;
constexpr E e_sqrt2 = extended::sqrt2;
constexpr E e_sqrt10 = extended::sqrt10;
constexpr E e_ln20 = extended::ln20;
constexpr E mu0 = 4 * extended::pi * 1e-7L;  // H/m

double to_double(E v)
{
    return static_cast<double>(v);
}
double product(double a, double b)
{
    // Widening one operand is enough to form the product in extended; without the cast it would be
    // rounded to double before to_double sees it.
    return to_double(static_cast<E>(a) * b);
}

// The evaluations that several steps share.
double quotient(const double* v)
{
    // v holds the operands in the order of the braces in the shown formula, here dividend and then
    // divisor. Swapping the braces in a formula that uses this function would invert the result.
    return to_double(static_cast<E>(v[0]) / v[1]);
}
double difference(const double* v)
{
    return to_double(static_cast<E>(v[0]) - v[1]);
}
double plus_quarter_turn(const double* v)
{
    // Adds 45°, the angle of 1+j. That factor multiplies coth in the ratio of face field to
    // current, so the same shift serves fi(J0), fi(Z/l) and fi(Z1/l).
    return to_double(e_pi / 4 + v[0]);
}
double half_r_i_squared(const double* v)
{
    // The leading 0.5L makes the whole chain extended, as it is worked from left to right. With R
    // = 2e-4 Ω/m and I = 1000 A the result is 0.5 · 2e-4 · 1e6 = 100 W/m.
    return to_double(0.5L * v[0] * v[1] * v[1]);
}
double reciprocal(const double* v)
{
    return to_double(1 / static_cast<E>(v[0]));
}
double percent_of_reciprocal(const double* v)
{
    return to_double(100 / static_cast<E>(v[0]));
}
// A density given in A/mm², in A/m².
double per_square_metre(const double* v)
{
    return to_double(static_cast<E>(v[0]) * 1e6L);
}
double reciprocal_product(const double* v)
{
    return to_double(1 / (static_cast<E>(v[0]) * v[1] * v[2]));
}
// j·b / (√2·alfa)·|T|: the current carried at the face density j.
double current_of_density(const double* v)
{
    // Operands are density, b, ALFA (or ALFA1) and |T|. Summing
    // j·cosh((1+j)·ALFA·y)/cosh((1+j)·ALFA·h) over the height gives tanh divided by (1+j)·ALFA.
    // The magnitude of 1+j is the √2 here, and its angle is the π/4 taken off in fi(I). The
    // density must be in A/m², which is why the steps convert A/mm² first.
    return to_double(static_cast<E>(v[0]) * v[1] / (e_sqrt2 * v[2]) * v[3]);
}
double z_cos(const double* v)
{
    // The angle is widened too, so that the extended cosine is chosen; with a plain double the
    // cosine would be rounded before the product.
    return to_double(static_cast<E>(v[0]) * std::cos(static_cast<E>(v[1])));
}

// ---- The relations' arithmetic: double. ----

namespace in_double {
// The same constants as the e_ ones above, in double, so that a relation does not slip into
// extended arithmetic by mixing the types.
constexpr double pi = std::numbers::pi;
constexpr double sqrt2 = std::numbers::sqrt2;
constexpr double ln20 = 2.99573227355399099344;
constexpr double sqrt10 = 3.16227766016837933200;
}  // namespace in_double

// The conductor width b = h/(h/b) and the section's conductance b·h·GAMA.
double width(const G& g)
{
    // h_b is the ratio of height to width, so the division yields the width: h = 0.02 m and h/b =
    // 4 give b = 0.005 m.
    return g.h / g.h_b;
}
double conductance(const G& g)
{
    // With b = 0.005 m, h = 0.02 m and GAMA = 5e7 S/m this is 5000 S·m, and its reciprocal, 2e-4
    // Ω/m, is what the Rss/l step gives.
    return width(g) * g.h * g.GAMA;
}
// The impedance per metre at the reduced height x: √2·x/(b·h·GAMA)·|coth|.
double impedance_of(const G& g, double x)
{
    // For small x, |coth| approaches 1/(√2·x), so the result tends to 1/(b·h·GAMA), the uniform
    // resistance. x has to be above 0, since coth has no finite value at 0.
    return in_double::sqrt2 * x / conductance(g) * coth_of(x).magnitude;
}
// The current carried at the face density j: j·b·h/(√2·x)·|tanh|.
double current_of(const G& g, double j, double x)
{
    // For small x, |tanh| approaches √2·x and the current tends to j·b·h, a uniform density over
    // the section. x has to be above 0 because it divides.
    return j * width(g) * g.h / (in_double::sqrt2 * x) * tanh_of(x).magnitude;
}

using in_double::ln20;
using in_double::pi;
using in_double::sqrt10;
using in_double::sqrt2;

// ---- Steps that more than one variant takes. ----

constexpr FieldStep alfa_step{P::constants, "ALFA", "√(π · {f} · {μ0} · {GAMA})",
                              [](const double* v) {
                                  // v[0] is f and v[1] is GAMA, since μ0 takes no place among the
                                  // operands. Example: f = 50 Hz and GAMA = 5e7 S/m give √(π · 50
                                  // · 4πe-7 · 5e7) = √9869.6, about 99.35 1/m.
                                  return to_double(std::sqrt(e_pi * v[0] * mu0 * v[1]));
                              }};
// The reduced height on which the hyperbolic steps and most relations rest. 99.35 1/m with h =
// 0.02 m gives about 1.987.
constexpr FieldStep alfa_h_step{
    P::constants, "ALFA*h", "{ALFA} · {h}", [](const double* v) { return product(v[0], v[1]); },
    {}, {{"ALFA"}, "ALFA*h = ALFA·h", [](const G& g, const double* u) { return u[0] * g.h; }}};
constexpr FieldStep width_step{P::constants, "b", "{h} / ({h/b})", quotient, "m"};

constexpr FieldStep c_step{P::hyperbolic, "|C|", "|cosh((1+j) · {ALFA*h})|",
                           [](const double* v) { return cosh_of(v[0]).magnitude; }, ""};
// The angle runs through a full turn instead of being folded to ±π, so an fi(Jmin) derived from it
// can lie below −π.
constexpr FieldStep psi_step{P::hyperbolic, "psi", "arg cosh((1+j) · {ALFA*h})",
                             [](const double* v) { return cosh_of(v[0]).angle; }, "rad"};
constexpr FieldStep t_step{P::hyperbolic, "|T|", "|tanh((1+j) · {ALFA*h})|",
                           [](const double* v) { return tanh_of(v[0]).magnitude; }, ""};
// Uses principal_arg_tanh and not the angle of tanh_of, to keep digits when ALFA*h is large. The
// relations use the angle of tanh_of, so the two routes do not share this arithmetic.
constexpr FieldStep arg_t_step{P::hyperbolic, "arg T", "arg tanh((1+j) · {ALFA*h})",
                               [](const double* v) { return principal_arg_tanh(v[0]); }, "rad"};
constexpr FieldStep k_step{P::hyperbolic, "|K|", "|coth((1+j) · {ALFA*h})|",
                           [](const double* v) { return coth_of(v[0]).magnitude; }, ""};
constexpr FieldStep arg_k_step{P::hyperbolic, "arg K", "arg coth((1+j) · {ALFA*h})",
                               [](const double* v) { return principal_arg_coth(v[0]); }, "rad"};

// The step divides by the working value |C|, while the relation goes back to ALFA*h and forms the
// cosine itself, so that an error in |C| does not reach both.
constexpr FieldStep abs_ratio_step{
    P::density, "abs[Jmin/J0] v %", "100 / {|C|}", percent_of_reciprocal, {},
    {{"ALFA*h"}, "abs[Jmin/J0] = 100/|cosh((1+j)·ALFA*h)|",
     [](const G&, const double* u) { return 100 / cosh_of(u[0]).magnitude; }}};

constexpr FieldStep impedance_step{
    P::impedance, "Z/l", "√2 · {ALFA} / ({b} · {GAMA}) · {|K|}",
    [](const double* v) {
        // Operands are ALFA, b, GAMA and |K|. The relation writes the same quantity with ALFA*h
        // over b·h·GAMA; the extra h cancels.
        return to_double(e_sqrt2 * v[0] / (static_cast<E>(v[1]) * v[2]) * v[3]);
    },
    {},
    {{"ALFA*h"}, "Z/l = √2·ALFA*h/(b·h·GAMA)·|coth((1+j)·ALFA*h)|",
     [](const G& g, const double* u) { return impedance_of(g, u[0]); }}};
// Jmax/(GAMA·I) for Z/l: the field at the face over the current.
constexpr std::string_view face_field_over_current = "Z/l = Jmax/(GAMA·I)";
// In the relation the angle comes from coth_of, in the step from arg K. Both are in radians.
constexpr FieldStep impedance_angle_step{
    P::impedance, "fi(Z/l)", "π/4 + {arg K}", plus_quarter_turn, {},
    {{"ALFA*h"}, "fi(Z/l) = π/4 + arg coth((1+j)·ALFA*h)",
     [](const G&, const double* u) { return pi / 4 + coth_of(u[0]).angle; }}};
// The real part of the impedance, from its magnitude and angle. It needs both impedance steps
// ahead of it in the table if they are working values.
constexpr FieldStep resistance_step{
    P::impedance, "Ref/l", "{Z/l} · cos {fi(Z/l)}", z_cos, {},
    {{"Z/l", "fi(Z/l)"}, "Ref/l = Z/l·cos fi(Z/l)",
     [](const G&, const double* u) { return u[0] * std::cos(u[1]); }}};
constexpr FieldStep uniform_resistance_step{P::impedance, "Rss/l", "1 / ({b} · {h} · {GAMA})",
                                            reciprocal_product};
constexpr FieldStep inductance_step{
    P::impedance, "Li/l", "{Z/l} · sin {fi(Z/l)} / (2π · {f})",
    [](const double* v) {
        // The imaginary part Z·sin fi is the reactance per metre; dividing by 2π·f turns it into
        // an inductance. v[2] is the frequency, the third name in braces.
        return to_double(static_cast<E>(v[0]) * std::sin(static_cast<E>(v[1])) / (2 * e_pi * v[2]));
    },
    {},
    {{"Z/l", "fi(Z/l)"}, "Li/l = Z/l·sin fi(Z/l)/(2π·f)",
     [](const G& g, const double* u) { return u[0] * std::sin(u[1]) / (2 * pi * g.f); }}};
// Tends to 1 at low frequency, where the current fills the section evenly.
constexpr FieldStep resistance_ratio_step{
    P::impedance, "Ref/Rss", "({Ref/l}) / ({Rss/l})", quotient, {},
    {{"Ref/l", "Rss/l"}, "Ref/Rss = (Ref/l)/(Rss/l)",
     [](const G&, const double* u) { return u[0] / u[1]; }}};

// P/l with the current a result of the sheet (variants 2 and 3).
constexpr FieldStep loss_step{
    P::loss, "P/l", "½ · {Ref/l} · {I}²", half_r_i_squared, {},
    {{"Ref/l", "I"}, "P/l = ½·Ref/l·I²",
     [](const G&, const double* u) { return 0.5 * u[0] * u[1] * u[1]; }}};
// The depth at which the factor e^(−ALFA·y) has fallen to 1/e. ALFA = 99.35 1/m gives about
// 0.01007 m.
constexpr FieldStep depth_step{P::loss, "d", "1 / {ALFA}", reciprocal, {},
                               {{"ALFA"}, "d = 1/ALFA",
                                [](const G&, const double* u) { return 1 / u[0]; }}};

// ---- Variant 1: the current I given, J0 from it. ----

constexpr FieldStep steps_1[] = {
    alfa_step,
    alfa_h_step,
    width_step,
    c_step,
    psi_step,
    k_step,
    arg_k_step,
    {P::density, "Jmax", "{I} · √2 · {ALFA} / {b} · {|K|}",
     [](const double* v) {
         // Operands are I, ALFA, b and |K|. This is current_of_density solved for the density,
         // with |K| standing for 1/|T|. The current is the phase reference in this variant, so
         // fi(J0) equals fi(Z/l).
         return to_double(static_cast<E>(v[0]) * e_sqrt2 * v[1] / v[2] * v[3]);
     },
     {},
     {{"ALFA*h"}, "Jmax = I/(b·h)·√2·ALFA*h·|coth((1+j)·ALFA*h)|",
      [](const G& g, const double* u) {
          // Dividing by b·h and multiplying by ALFA*h leaves ALFA/b, the same as the step; the
          // height cancels.
          return g.I / (width(g) * g.h) * sqrt2 * u[0] * coth_of(u[0]).magnitude;
      }}},
    {P::density, "fi(J0)", "π/4 + {arg K}", plus_quarter_turn, {},
     {{"ALFA*h"}, "fi(J0) = π/4 + arg coth((1+j)·ALFA*h)",
      [](const G&, const double* u) { return pi / 4 + coth_of(u[0]).angle; }}},
    {P::density, "Jmin", "{Jmax} / {|C|}", quotient, {},
     {{"Jmax", "ALFA*h"}, "Jmin = Jmax/|cosh((1+j)·ALFA*h)|",
      [](const G&, const double* u) { return u[0] / cosh_of(u[1]).magnitude; }}},
    {P::density, "fi(Jmin)", "{fi(J0)} − {psi}", difference, {},
     {{"fi(J0)", "ALFA*h"}, "fi(Jmin) = fi(J0) − arg cosh((1+j)·ALFA*h)",
      [](const G&, const double* u) { return u[0] - cosh_of(u[1]).angle; }}},
    abs_ratio_step,
    other_route(P::density, "abs[Jmin/J0] v %",
                {{"Jmax", "Jmin"}, "abs[Jmin/J0] = 100·Jmin/Jmax",
                 [](const G&, const double* u) { return 100 * u[1] / u[0]; }}),
    {P::density, "f1", "(ln 20)² / (π · {μ0} · {GAMA} · {h}²)",
     [](const double* v) {
         // The frequency at which ALFA·h equals ln 20. There |cosh((1+j)·ln 20)| is √((200.00 +
         // 0.96)/2), about 10.02, so Jmin is about 9.98 % of Jmax.
         return to_double(e_ln20 * e_ln20 / (e_pi * mu0 * v[0] * v[1] * v[1]));
     }},
    other_route(P::density, "f1",
                {{"ALFA*h"}, "f1 = f·(ln 20/ALFA*h)²",
                 [](const G& g, const double* u) { return g.f * std::pow(ln20 / u[0], 2); }}),
    other_route(P::density, "f1",
                {{"ALFA"}, "f1 = f·(ln 20/(ALFA·h))²", [](const G& g, const double* u) {
                     // ALFA grows with √f, so f is scaled by the square of the wanted over the
                     // present ALFA·h. Unlike the route before it, this one forms the product from
                     // ALFA and the given h and does not depend on the value of ALFA*h.
                     return g.f * std::pow(ln20 / (u[0] * g.h), 2);
                 }}),
    impedance_step,
    other_route(P::impedance, "Z/l",
                {{"Jmax"}, face_field_over_current,
                 [](const G& g, const double* u) { return u[0] / (g.GAMA * g.I); }}),
    impedance_angle_step,
    other_route(P::impedance, "fi(Z/l)",
                {{"fi(J0)"}, "fi(Z/l) = fi(J0)", [](const G&, const double* u) { return u[0]; }}),
    resistance_step,
    uniform_resistance_step,
    inductance_step,
    resistance_ratio_step,
    // The current is given here: P/l uses Ref/l alone.
    with_relation(loss_step, {{"Ref/l"}, "P/l = ½·Ref/l·I²",
                              [](const G& g, const double* u) { return 0.5 * u[0] * g.I * g.I; }}),
    depth_step,
    {P::loss, "d1", "{d} / √10", [](const double* v) { return to_double(v[0] / e_sqrt10); }, {},
     {{"d"}, "d1 = d/√10", [](const G&, const double* u) { return u[0] / sqrt10; }}},
};

// ---- Variant 2: the density J0 = Jmax given, the current from it. ----

constexpr FieldStep steps_2[] = {
    alfa_step,
    alfa_h_step,
    width_step,
    c_step,
    with_relation(psi_step, {{"ALFA*h"}, "psi = arg cosh((1+j)·ALFA*h)",
                             [](const G&, const double* u) { return cosh_of(u[0]).angle; }}),
    other_route(P::hyperbolic, "psi",
                {{"fi(Jmin)"}, "psi = −fi(Jmin)", [](const G&, const double* u) { return -u[0]; }}),
    t_step,
    arg_t_step,
    k_step,
    arg_k_step,
    {P::density, "|J0|", "{Jmax} · 10⁶", per_square_metre, "A/m²"},
    {P::density, "Jmin", "{|J0|} / {|C|}", quotient, {},
     {{"ALFA*h"}, "Jmin = Jmax/|cosh((1+j)·ALFA*h)|",
      [](const G& g, const double* u) { return g.Jmax / cosh_of(u[0]).magnitude; }}},
    {P::density, "fi(Jmin)", "−{psi}", [](const double* v) { return -v[0]; }, {},
     {{"ALFA*h"}, "fi(Jmin) = −arg cosh((1+j)·ALFA*h)",
      [](const G&, const double* u) { return -cosh_of(u[0]).angle; }}},
    abs_ratio_step,
    other_route(P::density, "abs[Jmin/J0] v %",
                {{"Jmin"}, "abs[Jmin/J0] = 100·Jmin/Jmax",
                 [](const G& g, const double* u) { return 100 * u[0] / g.Jmax; }}),
    {P::density, "I", "{|J0|} · {b} / (√2 · {ALFA}) · {|T|}", current_of_density, {},
     {{"ALFA*h"}, "I = Jmax·b·h/(√2·ALFA*h)·|tanh((1+j)·ALFA*h)|",
      [](const G& g, const double* u) { return current_of(g, g.Jmax, u[0]); }}},
    {P::density, "fi(I)", "{arg T} − π/4", [](const double* v) { return to_double(v[0] - e_pi / 4); },
     {},
     {{"ALFA*h"}, "fi(I) = arg tanh((1+j)·ALFA*h) − π/4",
      [](const G&, const double* u) { return tanh_of(u[0]).angle - pi / 4; }}},
    {P::density, "f1", "π / ({μ0} · {GAMA} · {h}²)",
     [](const double* v) { return to_double(e_pi / (mu0 * v[0] * v[1] * v[1])); }},
    other_route(P::density, "f1",
                {{"ALFA*h"}, "f1 = f·(π/ALFA*h)²",
                 [](const G& g, const double* u) { return g.f * std::pow(pi / u[0], 2); }}),
    other_route(P::density, "f1",
                {{"ALFA"}, "f1 = f·(π/(ALFA·h))²",
                 [](const G& g, const double* u) { return g.f * std::pow(pi / (u[0] * g.h), 2); }}),
    impedance_step,
    other_route(P::impedance, "Z/l",
                {{"I"}, face_field_over_current,
                 [](const G& g, const double* u) { return g.Jmax / (g.GAMA * u[0]); }}),
    impedance_angle_step,
    other_route(P::impedance, "fi(Z/l)",
                {{"fi(I)"}, "fi(Z/l) = −fi(I)", [](const G&, const double* u) { return -u[0]; }}),
    resistance_step,
    uniform_resistance_step,
    inductance_step,
    resistance_ratio_step,
    loss_step,
    depth_step,
    {P::ten_times, "ALFA1", "√10 · {ALFA}", [](const double* v) { return to_double(e_sqrt10 * v[0]); },
     "1/m"},
    {P::ten_times, "|T1|", "|tanh((1+j) · {ALFA1} · {h})|",
     [](const double* v) { return polar_tanh(v[1], v[0]).magnitude; }, ""},
    {P::ten_times, "|K1|", "|coth((1+j) · {ALFA1} · {h})|",
     [](const double* v) { return polar_coth(v[1], v[0]).magnitude; }, ""},
    {P::ten_times, "arg K1", "arg coth((1+j) · {ALFA1} · {h})",
     [](const double* v) { return principal_arg_coth(product(v[0], v[1])); }, "rad"},
    {P::ten_times, "Ref1/l", "√2 · {ALFA1} / ({b} · {GAMA}) · {|K1|} · cos(π/4 + {arg K1})",
     [](const double* v) {
         // Operands are ALFA1, b, GAMA, |K1| and arg K1. Magnitude and cosine are taken in one
         // expression because this variant has no separate steps for Z1/l and its angle.
         return to_double(e_sqrt2 * v[0] / (static_cast<E>(v[1]) * v[2]) * v[3] *
                          std::cos(e_pi / 4 + v[4]));
     },
     "Ω/m"},
    {P::ten_times, "I1", "{|J0|} · {b} / (√2 · {ALFA1}) · {|T1|}", current_of_density, "A"},
    {P::ten_times, "P1/l", "½ · {Ref1/l} · {I1}²", half_r_i_squared, {},
     {{"ALFA*h"}, "P1/l = ½·Ref1/l·I1², ALFA1*h = √10·ALFA*h",
      [](const G& g, const double* u) {
          // At ten times the frequency ALFA, and with it the reduced height, grows by √10; 1.987
          // becomes about 6.28.
          const double x1 = sqrt10 * u[0];
          const Polar k1 = coth_of(x1);
          const double ref1 = impedance_of(g, x1) * std::cos(pi / 4 + k1.angle);
          const double i1 = current_of(g, g.Jmax, x1);
          return 0.5 * ref1 * i1 * i1;
      }}},
};

// ---- Variant 3: the density Jmin given, J0 and the current from it. ----

constexpr FieldStep steps_3[] = {
    alfa_step,
    alfa_h_step,
    width_step,
    c_step,
    psi_step,
    t_step,
    arg_t_step,
    k_step,
    arg_k_step,
    {P::density, "Jmin v A/m²", "{Jmin} · 10⁶", per_square_metre, "A/m²"},
    {P::density, "Jmax", "{Jmin v A/m²} · {|C|}",
     [](const double* v) { return to_double(static_cast<E>(v[0]) * v[1]); }, {},
     {{"ALFA*h"}, "Jmax = Jmin·|cosh((1+j)·ALFA*h)|",
      [](const G& g, const double* u) { return g.Jmin * cosh_of(u[0]).magnitude; }}},
    {P::density, "fi(J0)", "{psi}", [](const double* v) { return v[0]; }, {},
     {{"ALFA*h"}, "fi(J0) = arg cosh((1+j)·ALFA*h)",
      [](const G&, const double* u) { return cosh_of(u[0]).angle; }}},
    {P::density, "I", "{Jmax} · {b} / (√2 · {ALFA}) · {|T|}", current_of_density, {},
     {{"Jmax", "ALFA*h"}, "I = Jmax·b·h/(√2·ALFA*h)·|tanh((1+j)·ALFA*h)|",
      [](const G& g, const double* u) { return current_of(g, u[0], u[1]); }}},
    {P::density, "fi(I)", "{psi} + {arg T} − π/4",
     [](const double* v) { return to_double((static_cast<E>(v[0]) + v[1]) - e_pi / 4); }, {},
     {{"ALFA*h"}, "fi(I) = arg cosh((1+j)·ALFA*h) + arg tanh((1+j)·ALFA*h) − π/4",
      [](const G&, const double* u) {
          // Jmin is the phase reference here, so the angle of J0 is arg cosh, and the current adds
          // the angle of tanh less π/4. The sum is not folded back into one turn, just as in the
          // step.
          return cosh_of(u[0]).angle + tanh_of(u[0]).angle - pi / 4;
      }}},
    other_route(P::density, "fi(I)",
                {{"fi(J0)", "ALFA*h"}, "fi(I) = fi(J0) + arg tanh((1+j)·ALFA*h) − π/4",
                 [](const G&, const double* u) { return u[0] + tanh_of(u[1]).angle - pi / 4; }}),
    impedance_step,
    other_route(P::impedance, "Z/l",
                {{"Jmax", "I"}, face_field_over_current,
                 [](const G& g, const double* u) { return u[0] / (g.GAMA * u[1]); }}),
    impedance_angle_step,
    other_route(P::impedance, "fi(Z/l)",
                {{"fi(J0)", "fi(I)"}, "fi(Z/l) = fi(J0) − fi(I)",
                 [](const G&, const double* u) { return u[0] - u[1]; }}),
    resistance_step,
    uniform_resistance_step,
    inductance_step,
    resistance_ratio_step,
    {P::ten_times, "ALFA1*h", "√10 · {ALFA*h}",
     [](const double* v) { return to_double(e_sqrt10 * v[0]); }, ""},
    {P::ten_times, "|K1|", "|coth((1+j) · {ALFA1*h})|",
     [](const double* v) { return coth_of(v[0]).magnitude; }, ""},
    {P::ten_times, "arg K1", "arg coth((1+j) · {ALFA1*h})",
     [](const double* v) { return principal_arg_coth(v[0]); }, "rad"},
    {P::ten_times, "Z1/l", "√2 · {ALFA1*h} / ({b} · {h} · {GAMA}) · {|K1|}",
     [](const double* v) {
         // Operands are ALFA1*h, b, h, GAMA and |K1|. The formula starts from ALFA1*h and not from
         // ALFA1, so h has to stand in the divisor as well.
         return to_double(e_sqrt2 * v[0] / (static_cast<E>(v[1]) * v[2] * v[3]) * v[4]);
     },
     {},
     {{"ALFA*h"}, "Z1/l = √2·ALFA1*h/(b·h·GAMA)·|coth((1+j)·ALFA1*h)|, ALFA1*h = √10·ALFA*h",
      [](const G& g, const double* u) { return impedance_of(g, sqrt10 * u[0]); }}},
    {P::ten_times, "fi(Z1/l)", "π/4 + {arg K1}", plus_quarter_turn, {},
     {{"ALFA*h"}, "fi(Z1/l) = π/4 + arg coth((1+j)·ALFA1*h), ALFA1*h = √10·ALFA*h",
      [](const G&, const double* u) { return pi / 4 + coth_of(sqrt10 * u[0]).angle; }}},
    {P::ten_times, "Ref1/l", "{Z1/l} · cos {fi(Z1/l)}", z_cos, {},
     {{"Z1/l", "fi(Z1/l)"}, "Ref1/l = Z1/l·cos fi(Z1/l)",
      [](const G&, const double* u) { return u[0] * std::cos(u[1]); }}},
    {P::ten_times, "Rss1/l", "1 / ({b} · {h} · {GAMA})", reciprocal_product},
    other_route(P::ten_times, "Rss1/l",
                {{"Rss/l"}, "Rss1/l = Rss/l", [](const G&, const double* u) { return u[0]; }}),
    {P::ten_times, "Li1/l", "{Z1/l} · sin {fi(Z1/l)} / (2π · 10 · {f})",
     [](const double* v) {
         // 20π is 2π times the tenfold frequency; v[2] is still the given f. Rss1/l, in contrast,
         // equals Rss/l, because no frequency enters it.
         return to_double(static_cast<E>(v[0]) * std::sin(static_cast<E>(v[1])) /
                          (20 * e_pi * v[2]));
     },
     {},
     {{"Z1/l", "fi(Z1/l)"}, "Li1/l = Z1/l·sin fi(Z1/l)/(20π·f)",
      [](const G& g, const double* u) { return u[0] * std::sin(u[1]) / (20 * pi * g.f); }}},
    {P::ten_times, "Ref1/Rss1", "({Ref1/l}) / ({Rss1/l})", quotient, {},
     {{"Ref1/l", "Rss1/l"}, "Ref1/Rss1 = (Ref1/l)/(Rss1/l)",
      [](const G&, const double* u) { return u[0] / u[1]; }}},
    loss_step,
    {P::loss, "h1", "10 · {I} / ({b} · {Jmax})",
     [](const double* v) {
         // The height at which the mean density I/(b·h1) is a tenth of Jmax. Example: I = 1000 A,
         // b = 0.005 m and Jmax = 1e7 A/m² give 10000/50000 = 0.2 m, a mean of 1e6 A/m².
         return to_double(10 * static_cast<E>(v[0]) / (static_cast<E>(v[1]) * v[2]));
     },
     {},
     {{"I", "Jmax"}, "h1 = 10·I/(b·Jmax)",
      [](const G& g, const double* u) { return 10 * u[0] / (width(g) * u[1]); }}},
    other_route(P::loss, "h1",
                {{"ALFA", "ALFA*h"}, "h1 = |tanh((1+j)·ALFA*h)|/(0.1·√2·ALFA)",
                 [](const G&, const double* u) {
                     return tanh_of(u[1]).magnitude / (0.1 * sqrt2 * u[0]);
                 }}),
    {P::loss, "b1", "{h1} / ({h/b})", quotient, {},
     {{"h1"}, "b1 = h1/(h/b)", [](const G& g, const double* u) { return u[0] / g.h_b; }}},
    depth_step,
};

}  // namespace

// The span points into the static tables, so it stays valid after the call, and its entries come
// in the order of calculation.
std::span<const FieldStep> field_steps(Variant variant)
{
    static constexpr std::span<const FieldStep> tables[] = {steps_1, steps_2, steps_3};
    // Variant numbers start at 1 and the array at 0. A further variant needs its table added at
    // the matching place, as the index is not checked.
    return tables[variant_number(variant) - 1];
}

// Returns the names in order of appearance, repeats included, because their positions are the
// indices the evaluations read. The views point into `shown`, whose text has to outlive them.
std::vector<std::string_view> formula_operands(std::string_view shown)
{
    std::vector<std::string_view> names;
    for (std::size_t open = shown.find('{'); open != std::string_view::npos;
         open = shown.find('{', open + 1)) {
        const std::size_t close = shown.find('}', open);
        const std::string_view name = shown.substr(open + 1, close - open - 1);
        // The evaluations take μ0 from the constant above. If it were counted, the ALFA formula
        // would yield f, μ0, GAMA and v[1] would no longer be GAMA.
        if (name != "μ0")
            names.push_back(name);
    }
    return names;
}

std::string_view input_symbol(Variant variant, std::size_t input_line)
{
    static constexpr std::string_view symbols[] = {"f", "GAMA", "h", "h/b", "I", "Jmax", "Jmin"};
    // The first four inputs are common; the fifth depends on the variant. Index 3 + 1 is I, 3 + 2
    // is Jmax and 3 + 3 is Jmin.
    return symbols[input_line < 4 ? input_line : 3 + variant_number(variant)];
}

// The first entry with the name wins. An unknown name gives NaN, which carries on through the
// arithmetic and so marks the results that depend on it.
double value_named(std::span<const StepValue> values, std::string_view name)
{
    const auto it = std::find_if(values.begin(), values.end(),
                                 [&](const StepValue& v) { return v.name == name; });
    return it == values.end() ? std::numeric_limits<double>::quiet_NaN() : it->value;
}

// The list holds inputs, then recorded results, then working values in table order. The names are
// views, those of the steps into the static tables.
std::vector<StepValue> step_values(const Assignment& a)
{
    std::vector<StepValue> values;
    const auto inputs = input_lines(a.variant);
    for (std::size_t i = 0; i < inputs.size(); ++i)
        values.push_back({input_symbol(a.variant, i), a.*inputs[i].field});
    for (const QuantityLine& line : result_lines(a.variant))
        values.push_back({line.label, a.*line.field});
    // Fixed before the loop, so that the test below compares a step with inputs and results and
    // not with working values added meanwhile. It is a count and not an iterator because push_back
    // may move the elements.
    const auto recorded = static_cast<std::ptrdiff_t>(values.size());
    std::vector<double> put_in;
    for (const FieldStep& step : field_steps(a.variant)) {
        // The step of a printed result keeps the record's value, which the
        // files print; only a working value is the step's own.
        const auto is_this = [&](const StepValue& v) { return v.name == step.name; };
        // Entries made by other_route have no evaluation to call, so they must be passed over
        // before step.value is reached.
        if (!step.is_step() || std::any_of(values.begin(), values.begin() + recorded, is_this))
            continue;
        // One buffer serves the whole loop; without clearing it, the operands of the previous step
        // would still hold the first places.
        put_in.clear();
        for (const std::string_view name : formula_operands(step.shown))
            put_in.push_back(value_named(values, name));
        // Appending at once makes the value available to later steps. A step whose operand is
        // worked out further down the table would receive NaN.
        values.push_back({step.name, step.value(put_in.data())});
    }
    return values;
}

}  // namespace zerizo
