#include "generator/make_assignment.h"

#include "generator/field/variant_computation.h"
#include "generator/float_faults.h"
#include "generator/inputs.h"
#include "generator/random_generator.h"

namespace zerizo {

Outcome make_assignment(std::uint16_t key_word_value, Assignment& a)
{
    clear_float_faults();
    a = Assignment{};
    RandomGenerator generator;
    a.variant = generator.choose_variant(key_word_value);
    // The inputs are drawn from the seed once more, not from the state that
    // the variant draw left.
    generator.reset_generator(key_word_value);
    draw_inputs(generator, a);
    compute_variant(a);
    if (const int fault = float_fault_code(a); fault != 0)
        return Stop{fault, place::field_computation};
    return std::nullopt;
}

}  // namespace zerizo
