// The steps of each variant as relations between a result and the results
// it is computed from, the same steps the worked solution shows: an error
// in an earlier answer is carried into every later answer that a student
// computes from it. One table per variant; a result may have several
// relations (Z/l from ALFA*h or from Jmax and I), each a way a student can
// take through the steps.
//
// A relation takes the student's answers of the results it uses and the
// given values for the rest; the hyperbolic functions of (1+j)·ALFA*h are
// those of the generator's field code, taken at the student's ALFA*h.
#ifndef ZERIZO_COURSE_SHEET_CARRIED_STEPS_H
#define ZERIZO_COURSE_SHEET_CARRIED_STEPS_H

#include <array>
#include <span>
#include <string_view>

#include "generator/variant.h"

namespace zerizo::course {

// The given values of the assignment in SI units, as the solution prints
// them: the current I of variant 1, the density Jmax (A/m²) of variant 2,
// Jmin (A/m²) of variant 3; the others are 0.
struct GivenValues {
    double f = 0;
    double GAMA = 0;
    double h = 0;
    double h_b = 0;
    double I = 0;
    double Jmax = 0;
    double Jmin = 0;
};

inline constexpr std::size_t max_relation_uses = 3;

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

// The relations of the variant, in the order of their targets.
std::span<const CarriedRelation> carried_relations(Variant variant);

}  // namespace zerizo::course

#endif
