// Runs of a program's test build with fault points
// (tests/support/fault_points.cpp): the changes of files one run makes, by
// their numbers, and a run stopped at one of them.
#ifndef ZERIZO_TESTS_SUPPORT_FAULT_POINTS_H
#define ZERIZO_TESTS_SUPPORT_FAULT_POINTS_H

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/process.h"

namespace zerizo::test {

// One change of a file that a run made.
struct ChangeSeen {
    std::uint64_t number = 0;  // from 1, in the order of the run
    std::string kind;          // write, cut, sync or rename
    std::string file;          // the file's path as the run named it

    bool is(const char* what) const { return kind == what; }
    // Whether the file is `name`, or lies in a folder of that name.
    bool at(const std::string& name) const
    {
        return file == name || file.ends_with("/" + name);
    }
};

// The changes that a run logged into `log`, by their numbers; a change
// missing or logged twice is a fault of the log and throws.
inline std::vector<ChangeSeen> read_changes(const std::filesystem::path& log)
{
    std::vector<ChangeSeen> changes;
    std::istringstream lines(read_file(log));
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        ChangeSeen change;
        fields >> change.number >> change.kind;
        std::getline(fields >> std::ws, change.file);
        if (change.number == 0)
            throw std::runtime_error("a change without its number: " + line);
        if (changes.size() < change.number)
            changes.resize(change.number);
        if (changes[change.number - 1].number != 0)
            throw std::runtime_error("a change logged twice: " + line);
        changes[change.number - 1] = change;
    }
    for (std::size_t n = 0; n < changes.size(); ++n)
        if (changes[n].number != n + 1)
            throw std::runtime_error("change " + std::to_string(n + 1) + " is not in the log");
    return changes;
}

// The writes among `changes`, in their order.
inline std::vector<ChangeSeen> writes_of(const std::vector<ChangeSeen>& changes)
{
    std::vector<ChangeSeen> writes;
    for (const ChangeSeen& change : changes)
        if (change.is("write"))
            writes.push_back(change);
    return writes;
}

// A run of `program` in `dir` with `fault` ("kill 17", "torn 17", "full
// 17", "stop 17"; none when empty) and, when `log` is set, its changes logged there.
// Standard error goes into `error_file`.
inline RunResult run_with_fault(const std::string& program, const std::filesystem::path& dir,
                                const std::vector<std::string>& args, const std::string& fault,
                                const std::filesystem::path& error_file,
                                const std::filesystem::path& log = {})
{
    RunOptions options;
    options.directory = dir.string();
    options.error_file = error_file.string();
    if (!fault.empty())
        options.environment.push_back("ZERIZO_FAULT=" + fault);
    if (!log.empty())
        options.environment.push_back("ZERIZO_FAULT_LOG=" + log.string());
    return run_program(program, args, options);
}

}  // namespace zerizo::test

#endif
