#include "generator/random_generator.h"

namespace zerizo {

void RandomGenerator::next_state()
{
    state_ = state_ * 134775813u + 1u;  // 0x08088405; wraps modulo 2^32
}

unsigned RandomGenerator::random_below(unsigned n)
{
    next_state();
    return (state_ >> 16) % n;
}

double RandomGenerator::random_fraction()
{
    next_state();
    // The magnitude of the two's-complement reading, formed without signed
    // overflow: 2^32 - state for the negative half, 2^31 itself included.
    const std::uint64_t magnitude =
        state_ >= 0x80000000u ? 0x100000000ull - state_ : static_cast<std::uint64_t>(state_);
    return static_cast<double>(magnitude) / 2147483648.0;
}

Variant RandomGenerator::choose_variant(std::uint16_t key_word_value)
{
    state_ = key_word_value;
    switch (random_below(3)) {
    case 0:
        return Variant::total_current;
    case 1:
        return Variant::largest_density;
    default:  // 2, the only value left below 3
        return Variant::smallest_density;
    }
}

void RandomGenerator::reset_generator(std::uint16_t key_word_value)
{
    state_ = key_word_value;
}

}  // namespace zerizo
