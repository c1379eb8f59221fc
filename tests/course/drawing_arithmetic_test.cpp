// The arithmetic of the worked solution's drawings: the tenths of a
// coordinate by one rule at and around the ties, the elementary functions
// against the C library's to their accuracy, and the drawings of many
// assignments pinned by a digest, which the Windows and aarch64 builds run
// too: there the C library rounds its functions each its own way, and a
// coordinate on a tie (83.75) came out 83.7 on one and 83.8 on the other.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "course/pages/drawing_arithmetic.h"
#include "course/pages/worked_solution.h"
#include "generator/generator.h"

namespace zerizo::course {
namespace {

TEST(DrawingArithmetic, TenthsRoundTheProductByTenHalfAwayFromZero)
{
    const struct {
        double value;
        long long tenths;
        const char* text;
    } cases[] = {
        {83.75, 838, "83.8"},    // a tie, exact in binary
        {-83.75, -838, "-83.8"},
        {83.74999999999999, 837, "83.7"},  // just below the tie
        {83.75000000000001, 838, "83.8"},
        {76.25, 763, "76.3"},
        {0.05, 1, "0.1"},       // 0.05 is a little above 1/20; times 10 rounds to 0.5
        {0.15, 2, "0.2"},       // 0.15 is below 3/20, but 10 * 0.15 rounds to 1.5
        {2.675, 27, "2.7"},     // 2.67499999999999982..., times 10 rounds to 26.75
        {0.04999999999999999, 0, "0.0"},
        {-0.05, -1, "-0.1"},
        {-0.04, 0, "0.0"},
        {0, 0, "0.0"},
        {320, 3200, "320.0"},
        {1234567.85, 12345679, "1234567.9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(drawing::tenths(c.value), c.tenths) << c.value;
        EXPECT_EQ(drawing::coordinate(c.value), c.text) << c.value;
    }
    EXPECT_EQ(drawing::tenths_text(-5), "-0.5");
    EXPECT_EQ(drawing::tenths_text(7), "0.7");
}

TEST(DrawingArithmetic, TheFunctionsAgreeWithTheCLibraryToTheirAccuracy)
{
    for (int i = -2000; i <= 2000; ++i) {
        const double x = i / 37.0;
        EXPECT_NEAR(drawing::exp(x), std::exp(x), 4e-15 * std::exp(x)) << x;
        EXPECT_NEAR(drawing::sin(x), std::sin(x), 4e-15) << x;
        EXPECT_NEAR(drawing::cos(x), std::cos(x), 4e-15) << x;
        const double y = std::sin(i * 0.7) * (1 + i % 5);
        EXPECT_NEAR(drawing::atan2(y, x), std::atan2(y, x), 4e-15) << y << " " << x;
        const double p = std::exp(i / 300.0);
        EXPECT_NEAR(drawing::log(p), std::log(p), 4e-15 * (1 + std::abs(std::log(p)))) << p;
        EXPECT_NEAR(drawing::log10(p), std::log10(p), 4e-15 * (1 + std::abs(std::log10(p))))
            << p;
    }
    EXPECT_EQ(drawing::atan2(0, 0), 0);
    EXPECT_NEAR(drawing::atan2(0, -1), drawing::pi, 1e-15);
    EXPECT_NEAR(drawing::power_of_ten(2), 100, 1e-12);
}

// FNV-1a over the bytes.
std::uint64_t digest(const std::string& bytes, std::uint64_t h)
{
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ULL;
    }
    return h;
}

// The two drawings of every 16th assignment, 2048 pages of all three
// variants, hold the same bytes on every platform, and so do the whole
// pages (the digits that each step puts in are chosen with a margin that
// no platform's last bit crosses). The digests were taken on x86-64 Linux;
// a change of the drawings or of the page's text changes them on purpose.
TEST(DrawingArithmetic, TheDrawingsAreTheSameBytesOnEveryPlatform)
{
    std::uint64_t drawings_digest = 0xcbf29ce484222325ULL;
    std::uint64_t pages_digest = 0xcbf29ce484222325ULL;
    std::size_t drawings = 0;
    for (unsigned value = 0; value <= 32767; value += 16) {
        Assignment a;
        ASSERT_FALSE(make_assignment(static_cast<std::uint16_t>(value), a));
        const std::string page = worked_solution_page(a, "KEY");
        pages_digest = digest(page, pages_digest);
        for (std::size_t at = page.find("<svg "); at != std::string::npos;
             at = page.find("<svg ", at + 1)) {
            drawings_digest = digest(page.substr(at, page.find("</svg>", at) - at), drawings_digest);
            ++drawings;
        }
    }
    EXPECT_EQ(drawings, 4096u);
    EXPECT_EQ(drawings_digest, 0x1b3756f3eb436481ULL) << std::hex << drawings_digest;
    EXPECT_EQ(pages_digest, 0x7bb70a38b16df49fULL) << std::hex << pages_digest;
}

}  // namespace
}  // namespace zerizo::course
