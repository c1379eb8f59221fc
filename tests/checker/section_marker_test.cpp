/*
 * Checks that has_section_marker wants an unbroken run of at least 13 plus signs, wherever in the
 * line it stands.
 */
#include "checker/section_marker.h"

#include <gtest/gtest.h>

#include <string>

namespace zerizo::checker {
namespace {

TEST(SectionMarker, ThirteenPlusSignsInARowAnywhere)
{
    // Separate runs do not add up: 6 and 7 signs around a blank are no marker. A leading NUL byte
    // does not end the search.
    const struct {
        std::string line;
        bool marker;
    } cases[] = {
        {std::string(26, '+'), true},
        {std::string(13, '+'), true},
        {std::string(12, '+'), false},
        {"text " + std::string(13, '+') + " text", true},
        {std::string(6, '+') + " " + std::string(7, '+'), false},
        {std::string(12, '+') + "-" + std::string(12, '+'), false},
        {" Jmax= 1.000E+0002 A/m*m", false},
        {"", false},
        {std::string("\0", 1) + std::string(13, '+'), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(has_section_marker(c.line), c.marker) << '"' << c.line << '"';
}

}  // namespace
}  // namespace zerizo::checker
