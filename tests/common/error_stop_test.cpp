#include "common/error_stop.h"

#include <gtest/gtest.h>

namespace zerizo {
namespace {

TEST(ErrorStop, MessageHasThreeDigitCodeAndPlace)
{
    EXPECT_EQ(error_message(2, Place{0x0001, 0x0100}), "Runtime error 002 at 0001:0100.\r\n");
    EXPECT_EQ(error_message(101, Place{0xABCD, 0x00EF}), "Runtime error 101 at ABCD:00EF.\r\n");
    EXPECT_EQ(error_message(207, place::field_computation), "Runtime error 207 at 0001:0020.\r\n");
}

TEST(ErrorStop, EndsTheProcessWithTheCode)
{
    EXPECT_EXIT(error_stop(5, place::report_open), ::testing::ExitedWithCode(5), "");
    EXPECT_EXIT(error_stop(201, place::key_word_range), ::testing::ExitedWithCode(201), "");
}

}  // namespace
}  // namespace zerizo
