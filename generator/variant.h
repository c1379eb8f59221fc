// The three variants of the assignment, by the quantity that is given.
#ifndef ZERIZO_GENERATOR_VARIANT_H
#define ZERIZO_GENERATOR_VARIANT_H

#include <cstdint>

namespace zerizo {

// The number of each variant is the one that the files print after
// "Zadani cislo :".
enum class Variant : std::uint8_t {
    total_current = 1,     // I given; the current is the phase reference
    largest_density = 2,   // Jmax given (A/mm^2); J0 is the phase reference
    smallest_density = 3,  // Jmin given (A/mm^2); the opposite face is the reference
};

constexpr unsigned variant_number(Variant v)
{
    return static_cast<unsigned>(v);
}

}  // namespace zerizo

#endif
