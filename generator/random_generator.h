// The pseudo-random generator of the assignment: a 32-bit linear
// congruential generator seeded with the key-word value. It is the only
// source of randomness; the same seed gives the same variant and inputs on
// every machine.
#ifndef ZERIZO_GENERATOR_RANDOM_GENERATOR_H
#define ZERIZO_GENERATOR_RANDOM_GENERATOR_H

#include <cstdint>

#include "generator/variant.h"

namespace zerizo {

class RandomGenerator {
public:
    // state := state * 134775813 + 1 (mod 2^32)
    void next_state();
    // next_state, then the high 16 bits of the state modulo n (1 <= n <= 65535).
    unsigned random_below(unsigned n);
    // next_state, then |s| / 2^31 for the state read as a signed 32-bit s:
    // exact in a double, 0 <= r <= 1, and 1 only for the state 2^31.
    double random_fraction();
    // Seeds with the key-word value and draws the variant 1, 2 or 3.
    Variant choose_variant(std::uint16_t key_word_value);
    // Seeds with the key-word value again, before the inputs are drawn.
    void reset_generator(std::uint16_t key_word_value);

    std::uint32_t state() const { return state_; }
    void set_state(std::uint32_t state) { state_ = state; }

private:
    std::uint32_t state_ = 0;
};

}  // namespace zerizo

#endif
