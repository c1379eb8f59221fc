// The steps of each variant as relations between a result and the results
// it is computed from, read from the field's table of steps (the steps the
// worked solution shows, and the other routes a student can take): an
// error in an earlier answer is carried into every later answer that a
// student computes from it. A result may have several relations (Z/l from
// ALFA*h or from Jmax and I), each a way through the steps.
//
// A relation takes the student's answers of the results it uses and the
// given values for the rest; the hyperbolic functions of (1+j)·ALFA*h are
// those of the generator's field code, taken at the student's ALFA*h.
#ifndef ZERIZO_COURSE_SHEET_CARRIED_STEPS_H
#define ZERIZO_COURSE_SHEET_CARRIED_STEPS_H

#include <array>
#include <span>
#include <string_view>

#include "generator/field/field_steps.h"
#include "generator/variant.h"

namespace zerizo::course {

// The given values of the assignment in SI units (see FieldGivens).
using GivenValues = FieldGivens;

using zerizo::max_relation_uses;

// A result computed by the variant's own formula from other results and
// the given values.
struct CarriedRelation {
    std::string_view target;  // the label of the result
    // The labels of the results it uses, all earlier in the block; "" for none.
    std::array<std::string_view, max_relation_uses> uses;
    std::string_view formula;  // as the feedback prints it
    // The result from the given values and the values of `uses`.
    double (*value)(const GivenValues& given, const double* used);
};

// The relations of the variant, in the order of the table's rows: the
// steps in the order of the solution, the relations of one result in the
// order they are tried.
std::span<const CarriedRelation> carried_relations(Variant variant);

}  // namespace zerizo::course

#endif
