// The steps of the field solution of each variant, written once: the
// quantity a step gives, its formula as a person reads it, the quantities
// it puts in and its value in the arithmetic of the field code; and, for
// the results a student writes down, the same step as a relation between
// the sheet's results, by which an error in an earlier answer is carried
// into the later ones.
//
// A row of the table is either
//  - a step: `shown` and `value` hold the formula and its evaluation; its
//    `relation`, where it has one, is the same step written with the
//    results of the sheet in place of the working values (|K| as
//    |coth((1+j)·ALFA*h)|, ALFA as ALFA*h/h), or
//  - a relation for diagnosis only: `shown` is empty, and `relation` is
//    another route to a result that a step gives (Z/l from Jmax and I,
//    psi from fi(Jmin)), a way a student can take that the steps do not.
// The rows of a variant follow the steps in the order the solution takes
// them; the relations of one result follow in the order they are tried.
//
// The table is data for the pages and the diagnosis built on the
// generator: the worked solution shows its steps and takes its working
// values from it (step_values). The field code itself computes with its
// own expressions (generator/field/variant_*.cpp), and the tests hold the
// two together for every assignment.
#ifndef ZERIZO_GENERATOR_FIELD_FIELD_STEPS_H
#define ZERIZO_GENERATOR_FIELD_FIELD_STEPS_H

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "generator/assignment.h"
#include "generator/variant.h"

namespace zerizo {

// The given values of an assignment in SI units, as the solution prints
// them: the current I of variant 1, the density Jmax (A/m²) of variant 2,
// Jmin (A/m²) of variant 3; the others are 0.
struct FieldGivens {
    double f = 0;
    double GAMA = 0;
    double h = 0;
    double h_b = 0;
    double I = 0;
    double Jmax = 0;
    double Jmin = 0;
};

inline constexpr std::size_t max_relation_uses = 3;

// A result computed from other results of the sheet and the given values.
// Its arithmetic is double throughout: it judges a student's numbers to
// a few parts in 10^3, not to the last bit.
struct StepRelation {
    // The labels of the results it uses, all earlier in the block; "" for none.
    std::array<std::string_view, max_relation_uses> uses = {};
    std::string_view formula = {};  // as the feedback prints it; "" for no relation
    // The result from the given values and the values of `uses`.
    double (*value)(const FieldGivens& given, const double* used) = nullptr;
};

// The parts of the solution a step belongs to, in the order of the field
// code: the constants, the hyperbolic functions of (1+j)·ALFA*h, the
// densities and the current, the impedance block, the loss (and the second
// conductor of variant 3), and the results at ten times the frequency.
enum class StepPart { constants, hyperbolic, density, impedance, loss, ten_times };

// The value of a step from the numbers its formula puts in, in the order
// in which the formula names them: each operation in the extended real of
// the field code, the result rounded once to a double.
using ShownValue = double (*)(const double* put_in);

struct FieldStep {
    StepPart part;
    std::string_view name;  // the printed label, or the name of a working value
    // The formula, in which {NAME} stands for a quantity of the assignment
    // and {μ0} for the permeability of vacuum; "" on a relation for
    // diagnosis only.
    std::string_view shown = {};
    ShownValue value = nullptr;
    std::string_view working_unit = {};  // "" for a printed result
    StepRelation relation = {};

    constexpr bool is_step() const { return !shown.empty(); }
    constexpr bool has_relation() const { return !relation.formula.empty(); }
};

// The rows of the variant, in the order of its steps.
std::span<const FieldStep> field_steps(Variant variant);

// The names of the quantities that a step's formula as shown puts in, in
// order: its {NAME} placeholders, but the constant {μ0}.
std::vector<std::string_view> formula_operands(std::string_view shown);

// The symbols by which the formulas name the given values: f, GAMA, h,
// h/b and the given quantity of the variant (I, Jmax or Jmin).
std::string_view input_symbol(Variant variant, std::size_t input_line);

// A quantity that the formulas of the steps name, and its value.
struct StepValue {
    std::string_view name;
    double value;
};

// The value of every quantity that the steps of the assignment's variant
// name, as the steps of a solution take them: first the inputs by their
// symbols and the printed results by their labels, as the record holds
// them; then each working value as its step gives it from its operands,
// the steps taken in the table's order. A step's operands are all earlier
// in this list (the FieldSteps tests hold the table to it).
std::vector<StepValue> step_values(const Assignment& a);

// The value of `name` among `values`; NaN for a name that is not there.
double value_named(std::span<const StepValue> values, std::string_view name);

// arg tanh((1+j) x) and arg coth((1+j) x), the principal angles, in
// -pi/2 .. pi/2, from the real and imaginary parts of tanh (see the .cpp).
double principal_arg_tanh(double x);
double principal_arg_coth(double x);

}  // namespace zerizo

#endif
