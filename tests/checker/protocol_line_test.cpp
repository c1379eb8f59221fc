/*
 * Checks that protocol_line passes an accepted line through as it is and puts the byte 0xDB in
 * front of a refused one, within a limit of 255 characters.
 */
#include "checker/protocol_line.h"

#include <gtest/gtest.h>

#include <string>

namespace zerizo::checker {
namespace {

const std::string mark(1, '\xDB');

TEST(ProtocolLine, AcceptedLineIsUnchanged)
{
    EXPECT_EQ(protocol_line(" X=104 A", true), " X=104 A");
    EXPECT_EQ(protocol_line("", true), "");
    const std::string full(255, 'a');
    EXPECT_EQ(protocol_line(full, true), full);
}

TEST(ProtocolLine, MarkStandsDirectlyInFront)
{
    EXPECT_EQ(protocol_line(" X=106 A", false), "\xDB X=106 A");
    EXPECT_EQ(protocol_line("", false), "\xDB");
}

TEST(ProtocolLine, MarkedLineKeepsItsFirst255Characters)
{
    // The line already has 255 characters, so the mark pushes out the final z: 1 + 254 = 255.
    const std::string long_line = std::string(254, 'a') + "z";
    const std::string marked = protocol_line(long_line, false);
    ASSERT_EQ(marked.size(), 255u);
    EXPECT_EQ(marked, mark + std::string(254, 'a'));

    const std::string shorter(254, 'b');
    EXPECT_EQ(protocol_line(shorter, false), mark + shorter);
}

}  // namespace
}  // namespace zerizo::checker
