// Reaching a chosen state of the assignment's random generator: the state
// before it, so that the next step lands on the wanted one.
#ifndef ZERIZO_TESTS_SUPPORT_LCG_H
#define ZERIZO_TESTS_SUPPORT_LCG_H

#include <cstdint>

namespace zerizo::test {

// The state s with s * 134775813 + 1 = wanted (mod 2^32). The multiplier is
// odd, so it has an inverse modulo 2^32; Newton's step doubles the number
// of correct low bits, from 1 to 32 in five steps.
inline std::uint32_t state_before(std::uint32_t wanted)
{
    std::uint32_t inverse = 1;
    for (int i = 0; i < 5; ++i)
        inverse *= 2u - 134775813u * inverse;
    return (wanted - 1u) * inverse;
}

}  // namespace zerizo::test

#endif
