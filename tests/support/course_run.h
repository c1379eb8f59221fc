// Runs of the built course program, and the files of a class as the tests
// read them (tests/support/class_files.h).
#ifndef ZERIZO_TESTS_SUPPORT_COURSE_RUN_H
#define ZERIZO_TESTS_SUPPORT_COURSE_RUN_H

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/class_files.h"
#include "tests/support/process.h"

namespace zerizo::test {

// A run of the course program: its exit code, standard output and the
// messages on standard error.
struct CourseRun {
    int exit_code = -1;
    std::string output;
    std::string error;
};

inline CourseRun run_course(const std::string& program, const std::filesystem::path& dir,
                            const std::vector<std::string>& args)
{
    const RunWithError run = run_with_error(dir, program, args);
    return {run.result.exit_code, run.result.output, run.error};
}

}  // namespace zerizo::test

#endif
