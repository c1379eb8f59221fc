// The decimal scientific text of a double, against the C library's printf,
// which converts the exact binary value too: on WebAssembly the platform
// layer has its own conversion, elsewhere std::to_chars gives it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "common/platform.h"

namespace zerizo {
namespace {

std::string by_layer(double value, int precision)
{
    char text[64];
    char* const end = platform::scientific_text(value, precision, text, sizeof text);
    return std::string(text, static_cast<std::size_t>(end - text));
}

std::string by_printf(double value, int precision)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*e", precision, value);
    return text;
}

double from_bits(std::uint64_t bits)
{
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

TEST(PlatformDecimal, ValuesWhoseDigitsAreHardToRound)
{
    const double values[] = {
        1,
        0.1,
        1.0625,
        9.99951,
        9.9994,
        5e-324,  // the smallest subnormal: 324 digits behind the point
        std::numeric_limits<double>::min(),
        std::numeric_limits<double>::max(),
        9.999999999999999e16,
        1e17,
        1e16,
        123456789012345678.0,
        0.5,
        2.5e-7,
        // 2^-27 = 7.450580596923828125e-9 has 19 significant digits, the
        // last an exact 5: at 18 digits a tie, which stays at the even 2;
        // in 7 2^-25 = 2.086162567138671875e-7 it goes up to the even 8.
        std::ldexp(1.0, -27),
        std::ldexp(7.0, -25),
        std::ldexp(11.0, -25),
        std::ldexp(1.0, -60),
        1.25e-10,
        6.103515625e-05,  // 2^-14
        3.0517578125e-05,
        8.5,
        700,
        3e7,
    };
    for (const double v : values)
        for (const int precision : {17, 3, 10, 16, 1})
            EXPECT_EQ(by_layer(v, precision), by_printf(v, precision)) << v << " " << precision;
}

TEST(PlatformDecimal, DoublesOfEveryMagnitude)
{
    // A linear congruential walk over the bit patterns of positive finite
    // doubles: every exponent, random significands.
    std::uint64_t state = 0x2545f4914f6cdd1dull;
    for (int i = 0; i < 20000; ++i) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        const std::uint64_t bits = (state >> 1) % 0x7ff0000000000000ull;
        const double v = from_bits(bits);
        ASSERT_EQ(by_layer(v, 17), by_printf(v, 17)) << std::hexfloat << v;
    }
}

}  // namespace
}  // namespace zerizo
