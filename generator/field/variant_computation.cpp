#include "generator/field/variant_computation.h"

namespace zerizo {

void compute_variant(Assignment& a)
{
    switch (a.variant) {
    case 1:
        variant_1_computation(a);
        break;
    case 2:
        variant_2_computation(a);
        break;
    default:
        variant_3_computation(a);
        break;
    }
}

}  // namespace zerizo
