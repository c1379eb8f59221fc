// A fixed sequence of bytes (xorshift), so that every run of a test sees
// the same "random" file.
#ifndef ZERIZO_TESTS_SUPPORT_BYTE_SOURCE_H
#define ZERIZO_TESTS_SUPPORT_BYTE_SOURCE_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace zerizo::test {

// `size` bytes drawn from `alphabet`, or from all 256 values when it is
// empty; the same seed gives the same bytes.
inline std::string seeded_bytes(std::uint64_t seed, std::size_t size,
                                const std::string& alphabet = "")
{
    std::uint64_t state = seed;
    std::string bytes;
    bytes.reserve(size);
    for (std::size_t i = 0; i < size; ++i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        const auto b = static_cast<std::uint8_t>(state >> 24);
        bytes.push_back(alphabet.empty() ? static_cast<char>(b) : alphabet[b % alphabet.size()]);
    }
    return bytes;
}

}  // namespace zerizo::test

#endif
