// What the checker's end-to-end tests share: the built checker run in a
// folder; temporary folders, whole files, CR LF lines, the files' names and
// running a program come from tests/support.
#ifndef ZERIZO_TESTS_END_TO_END_CHECKER_HARNESS_H
#define ZERIZO_TESTS_END_TO_END_CHECKER_HARNESS_H

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/crlf.h"
#include "tests/support/files.h"
#include "tests/support/process.h"
#include "tests/support/program_files.h"

namespace zerizo::checker_test {

namespace fs = std::filesystem;

using test::joined_crlf;
using test::present;
using test::read_file;
using test::RunResult;
using test::split_crlf;
using test::TempDir;
using test::write_file;

inline const std::string checker_program = CHECKER_PATH;

// The checker run in `dir`, with the given parameters and nothing on its
// standard input.
inline RunResult run_checker(const fs::path& dir, const std::vector<std::string>& args = {})
{
    return test::run_in(dir, checker_program, args);
}

}  // namespace zerizo::checker_test

#endif
