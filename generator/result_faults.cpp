#include <cmath>

#include "common/stop.h"
#include "generator/float_faults.h"

namespace zerizo {

namespace {

// Every double of the record: the inputs, the results and the width b.
constexpr double Assignment::*record_values[] = {
    &Assignment::f,       &Assignment::GAMA,        &Assignment::h,       &Assignment::h_b,
    &Assignment::I,       &Assignment::Jmax,        &Assignment::Jmin,    &Assignment::ALFA,
    &Assignment::ALFA_h,  &Assignment::fi_J0,       &Assignment::fi_Jmin, &Assignment::abs_Jmin_J0,
    &Assignment::fi_I,    &Assignment::psi,         &Assignment::f1,      &Assignment::Z_l,
    &Assignment::fi_Z_l,  &Assignment::Ref_l,       &Assignment::Rss_l,   &Assignment::Li_l,
    &Assignment::Ref_Rss, &Assignment::P_l,         &Assignment::P1_l,    &Assignment::Z1_l,
    &Assignment::fi_Z1_l, &Assignment::Ref1_l,      &Assignment::Rss1_l,  &Assignment::Li1_l,
    &Assignment::Ref1_Rss1, &Assignment::h1,        &Assignment::b1,      &Assignment::d,
    &Assignment::d1,      &Assignment::b,
};
// A double added to the record must be added above: the record is the
// variant, padded to a double, and these values.
static_assert(sizeof(Assignment) ==
              sizeof(double) * (1 + sizeof record_values / sizeof record_values[0]));

}  // namespace

int result_fault_code(const Assignment& a)
{
    bool infinite = false;
    for (double Assignment::*value : record_values) {
        if (std::isnan(a.*value))
            return code::invalid_operation;
        if (std::isinf(a.*value))
            infinite = true;
    }
    return infinite ? code::overflow : 0;
}

}  // namespace zerizo
