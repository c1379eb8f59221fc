// What the checker's end-to-end tests share: CR LF lines split and joined,
// and the built checker run in a folder; temporary folders, whole files and
// running a program come from tests/support.
#ifndef ZERIZO_TESTS_END_TO_END_CHECKER_HARNESS_H
#define ZERIZO_TESTS_END_TO_END_CHECKER_HARNESS_H

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/process.h"

namespace zerizo::checker_test {

namespace fs = std::filesystem;

using test::read_file;
using test::RunResult;
using test::TempDir;
using test::write_file;

// Lines joined with CR LF behind each, as the programs write them.
inline std::string crlf_lines(const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

// The lines of a CR LF file, without their ends; throws on a line that does
// not end with CR LF or holds a lone CR or LF.
inline std::vector<std::string> split_crlf(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos)
            throw std::runtime_error("last line without CR LF");
        std::string line = bytes.substr(start, end - start);
        if (line.find_first_of("\r\n") != std::string::npos)
            throw std::runtime_error("lone CR or LF inside a line");
        lines.push_back(std::move(line));
        start = end + 2;
    }
    return lines;
}

// Runs `program` with `args` (argv[1] onward) in `directory`, standard input
// empty, and collects its standard output and how it ended.
inline RunResult run_program(const std::string& program, const std::vector<std::string>& args,
                             const fs::path& directory)
{
    test::RunOptions options;
    options.directory = directory.string();
    return test::run_program(program, args, options);
}

inline const std::string checker_program = CHECKER_PATH;

// The checker run in `dir`, with the given parameters.
inline RunResult run_checker(const fs::path& dir, const std::vector<std::string>& args = {})
{
    return run_program(checker_program, args, dir);
}

}  // namespace zerizo::checker_test

#endif
