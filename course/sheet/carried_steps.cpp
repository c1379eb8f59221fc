#include "course/sheet/carried_steps.h"

#include <vector>

namespace zerizo::course {

namespace {

// The rows of the variant's table that carry a relation, in their order.
std::vector<CarriedRelation> relations_of(Variant variant)
{
    std::vector<CarriedRelation> out;
    for (const FieldStep& row : field_steps(variant))
        if (row.has_relation())
            out.push_back({row.name, row.relation.uses, row.relation.formula, row.relation.value});
    return out;
}

}  // namespace

std::span<const CarriedRelation> carried_relations(Variant variant)
{
    // Built once per variant; the initialisation of a local static is
    // thread-safe, and the table never changes.
    static const std::vector<CarriedRelation> relations[] = {
        relations_of(Variant::total_current), relations_of(Variant::largest_density),
        relations_of(Variant::smallest_density)};
    return relations[variant_number(variant) - 1];
}

}  // namespace zerizo::course
