/*
 * Passes the record to the one computation that its variant selects; a value outside the three
 * enumerators leaves the switch and reaches unreachable.
 */
#include "generator/field/variant_computation.h"

#include "common/unreachable.h"

namespace zerizo {

void compute_variant(Assignment& a)
{
    switch (a.variant) {
    case Variant::total_current:
        variant_1_computation(a);
        return;
    case Variant::largest_density:
        variant_2_computation(a);
        return;
    case Variant::smallest_density:
        variant_3_computation(a);
        return;
    }
    unreachable();
}

}  // namespace zerizo
