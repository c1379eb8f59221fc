/*
 * Checks the path from a failed file operation to the end of the process: check_io turns an errno
 * value into a Stop of code and place, and error_stop exits with that code. The message text is
 * checked on its own.
 */
#include "common/error_stop.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "common/io_error_code.h"
#include "common/stop.h"
#include "tests/support/files.h"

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
    // The statement runs in a child process, so the test program survives it. The code 201 still
    // fits the eight bits of an exit status.
    EXPECT_EXIT(error_stop(5, place::report_open), ::testing::ExitedWithCode(5), "");
    EXPECT_EXIT(error_stop(201, place::key_word_range), ::testing::ExitedWithCode(201), "");
    EXPECT_EXIT(error_stop(Stop{101, place::data_write}), ::testing::ExitedWithCode(101), "");
}

TEST(CheckIo, GivesTheStopOfAFailureAndNothingForSuccess)
{
    test::TempDir dir;
    EXPECT_EQ(check_io(0, dir.file("a.txt"), place::report_open), std::nullopt);
    EXPECT_EQ(check_io(ENOENT, dir.file("a.txt"), place::template_open),
              (Stop{code::file_not_found, place::template_open}));
    // The same ENOENT gives another code here because the directory gone does not exist.
    EXPECT_EQ(check_io(ENOENT, dir.file("gone/a.txt"), place::report_open),
              (Stop{code::path_not_found, place::report_open}));
    EXPECT_EQ(check_io(EACCES, "a.txt", place::protocol_open),
              (Stop{code::access_denied, place::protocol_open}));
    EXPECT_EQ(check_io(short_write_errno, "a.txt", place::data_write),
              (Stop{code::disk_full, place::data_write}));
}

}  // namespace
}  // namespace zerizo
