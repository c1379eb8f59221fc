// What the printed inputs give: every result of an assignment recomputed
// from its five inputs as the files print them (four significant digits),
// with the generator's own field code. That is what a student can compute,
// and it differs from the solution, which the generator computed from the
// unrounded inputs: where a result is very sensitive to the inputs (an
// angle near 0 mod 2π above all) by far more than the 5 % rule allows.
//
// With the recomputed value comes the reach of the rounding: the range of
// the result while each input lies anywhere within half a unit of its last
// printed digit, where the unrounded input lies. A student who computes
// right from the printed inputs, in whatever order of operations, lands
// inside it.
#ifndef ZERIZO_COURSE_SHEET_PRINTED_INPUTS_H
#define ZERIZO_COURSE_SHEET_PRINTED_INPUTS_H

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "checker/real48.h"
#include "generator/variant.h"

namespace zerizo::course {

// One result as the printed inputs give it.
struct PrintedResult {
    double value = 0;    // from the printed inputs
    double low = 0;      // the reach of the rounding of the inputs:
    double high = 0;     // low <= value <= high
    bool angle = false;  // in radians; its reach is not reduced mod 2π
};

struct PrintedInputs {
    Variant variant = Variant::total_current;
    // The inputs in the order of the input lines (f, GAMA, h, h/b, the given
    // current quantity in its printed unit), and half a unit of the last
    // printed digit of each.
    std::array<double, 5> inputs{};
    std::array<double, 5> half_units{};
    std::vector<PrintedResult> results;  // one per result line of the variant, in its order
};

// The recomputation from the input lines of a sheet or a solution (the
// generator's files); no value when the text has no variant or five
// readable positive inputs, or when the computation meets a floating-point
// fault.
std::optional<PrintedInputs> recompute_from_printed(std::string_view report);

// Whether `answer` is what the printed inputs give for the result: the
// checker's 5 % rule against the recomputed value, or, for an angle, a value
// within the reach of the rounding (near 0 the relative rule allows almost
// nothing, while the rounding moves the angle by up to a hundredth of a
// radian).
bool printed_inputs_give(checker::Real48 answer, const PrintedResult& result);

}  // namespace zerizo::course

#endif
