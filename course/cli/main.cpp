// course: the assignments of a whole class, made, collected and graded.
// The command line and its sub-commands are in option_table.cpp; `course
// --help` prints them.
#include <iostream>
#include <string>
#include <vector>

#include "common/platform.h"
#include "course/base/exit_codes.h"
#include "course/cli/internal_error.h"
#include "course/cli/run_course.h"

namespace {

int run(int argc, char** argv)
{
    // The parameters as UTF-8, also on Windows, where they come wide.
    std::vector<std::string> args = zerizo::platform::command_line(argc, argv);
    // The program's own file finds its installation, whatever folder it was
    // started from and however (through PATH under a bare name); the name
    // it was called by stands in where the system cannot tell.
    std::string program = zerizo::platform::running_program();
    if (program.empty() && !args.empty())
        program = args.front();
    if (!args.empty())
        args.erase(args.begin());
    return zerizo::course::run_course(args, program, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv)
{
    // run_course has a last catch of its own; this one takes what escapes
    // before it (the parameters) or from its catch, which may lack memory
    // to say its line.
    try {
        return run(argc, argv);
    } catch (...) {
        try {
            zerizo::platform::write_standard_error(zerizo::course::internal_error_line());
        } catch (...) {
            zerizo::platform::write_standard_error(zerizo::course::out_of_memory_line);
        }
        return zerizo::course::exit_code::failed;
    }
}
