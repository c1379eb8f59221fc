// The running program's own file as the system tells it: the file of this
// very test program, whatever folder the tests were started from. The
// WebAssembly build has no file of its own and tells none.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/platform.h"

namespace zerizo {
namespace {

namespace fs = std::filesystem;

TEST(RunningProgram, IsTheFileOfThisTestProgram)
{
    const std::string program = platform::running_program();
#if defined(__EMSCRIPTEN__)
    EXPECT_EQ(program, "");
#else
    ASSERT_FALSE(program.empty());
    const fs::path file(std::u8string(program.begin(), program.end()));
    EXPECT_TRUE(file.is_absolute()) << program;
    EXPECT_TRUE(fs::is_regular_file(file)) << program;
    EXPECT_EQ(file.stem(), "common_tests") << program;
    // The same file however the current folder changes.
    const fs::path before = fs::current_path();
    fs::current_path(file.parent_path().parent_path());
    const std::string again = platform::running_program();
    fs::current_path(before);
    EXPECT_EQ(again, program);
#endif
}

}  // namespace
}  // namespace zerizo
