/*
 * Pins the generator's sequence of 32-bit states and how a state becomes a variant, a fraction or
 * a whole number. Each draw first steps the state and then uses the new one. Known key words fix
 * the start of the sequence, and set_state with state_before reaches the edge states directly.
 */
#include "generator/random_generator.h"

#include <gtest/gtest.h>

#include <string>

#include "generator/key_word.h"
#include "tests/support/lcg.h"

namespace zerizo {
namespace {

TEST(RandomGenerator, FirstStatesAndVariants)
{
    const struct {
        std::string key;
        std::uint32_t first_state;
        unsigned variant;
    } cases[] = {
        {"", 1u, 1},
        {"ABC", 1086300452u, 1},
        {"AUU", 2856244741u, 2},
        {"A", 2192130449u, 3},
    };
    for (const auto& c : cases) {
        RandomGenerator g;
        const std::uint16_t value = *key_word_value(c.key);
        EXPECT_EQ(variant_number(g.choose_variant(value)), c.variant) << c.key;
        EXPECT_EQ(g.state(), c.first_state) << c.key;
        // The reset makes the first fraction come from that same state.
        g.reset_generator(value);
        // The state is read as a signed number and its magnitude divided by 2^31. For "AUU", 2^32
        // - 2856244741 = 1438722555, which gives 0.669957.
        EXPECT_EQ(g.random_fraction(), static_cast<double>(c.first_state > 0x7fffffffu
                                                               ? 0x100000000ull - c.first_state
                                                               : c.first_state) /
                                           2147483648.0);
        EXPECT_EQ(g.state(), c.first_state);
    }
}

TEST(RandomGenerator, FractionsOfKnownStates)
{
    RandomGenerator g;
    g.reset_generator(263);
    EXPECT_DOUBLE_EQ(g.random_fraction(), 0.505848066881299);
    g.reset_generator(0);
    EXPECT_EQ(g.random_fraction(), 1.0 / 2147483648.0);
}

// The range is closed at both ends: state 0 gives 0 and state 2^31 gives exactly 1, so users of a
// fraction must cope with both.
TEST(RandomGenerator, FractionEdgeStates)
{
    const struct {
        std::uint32_t state;
        double fraction;
    } cases[] = {
        {0u, 0.0},
        {0x80000000u, 1.0},
        {0x7fffffffu, 2147483647.0 / 2147483648.0},
        {0xffffffffu, 1.0 / 2147483648.0},  // the negative of state 1
        {1u, 1.0 / 2147483648.0},
    };
    for (const auto& c : cases) {
        RandomGenerator g;
        // The draw steps before it reads, so the generator is set one state earlier.
        g.set_state(test::state_before(c.state));
        EXPECT_EQ(g.random_fraction(), c.fraction) << c.state;
        EXPECT_EQ(g.state(), c.state);
    }
}

TEST(RandomGenerator, BelowTakesHighSixteenBits)
{
    RandomGenerator g;
    g.set_state(0);
    // next state 1: high half 0.
    EXPECT_EQ(g.random_below(3), 0u);
    g.set_state(263);
    // 1086300452 >> 16 = 16575, which is below 65535 and so stays as it is.
    EXPECT_EQ(g.random_below(65535), (1086300452u >> 16) % 65535);
}

}  // namespace
}  // namespace zerizo
