// The runner of the built programs itself: a program it cannot start is
// reported as such, and never taken for a program that ran.
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

#include "tests/support/process.h"

namespace zerizo {
namespace {

const std::string generator = GENERATOR_PATH;

// What run_program did in a process that may start no other.
enum Outcome : int {
    threw_fork_failure = 0,
    returned_a_result = 1,
    threw_something_else = 2,
    cannot_limit = 3,
};

TEST(RunProgram, FailedForkThrowsInsteadOfGivingAResult)
{
    const pid_t helper = ::fork();
    ASSERT_GE(helper, 0) << "the helper process could not be started";
    if (helper == 0) {
        // Root is not held to the process limit: the helper becomes nobody.
        if (::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            if (nobody == nullptr || ::setgid(nobody->pw_gid) != 0 ||
                ::setuid(nobody->pw_uid) != 0)
                ::_exit(cannot_limit);
        }
        const rlimit none{0, 0};
        if (::setrlimit(RLIMIT_NPROC, &none) != 0)
            ::_exit(cannot_limit);
        try {
            test::run_program(generator, {"ABC"}, {});
            ::_exit(returned_a_result);
        } catch (const std::runtime_error& e) {
            ::_exit(std::string(e.what()).find("fork failed") != std::string::npos
                        ? threw_fork_failure
                        : threw_something_else);
        }
    }
    int status = 0;
    ASSERT_EQ(::waitpid(helper, &status, 0), helper);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), cannot_limit)
        << "the helper could not become the user nobody or lower its process limit";
    EXPECT_EQ(WEXITSTATUS(status), threw_fork_failure);
}

TEST(RunProgram, ChildThatCannotEnterTheFolderSaysSo)
{
    test::RunOptions options;
    options.directory = "/nonexistent-folder-of-zerizo-tests";
    const test::RunResult run = test::run_program(generator, {"ABC"}, options);
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.exit_code, test::child_no_directory);
    EXPECT_EQ(run.output, "");
}

}  // namespace
}  // namespace zerizo
