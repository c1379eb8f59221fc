// course: the assignments of a whole class, made, collected and graded.
// The command line and its sub-commands are in option_table.cpp; `course
// --help` prints them.
#include <iostream>
#include <string>
#include <vector>

#include "common/platform.h"
#include "course/cli/run_course.h"

int main(int argc, char** argv)
{
    // The parameters as UTF-8, also on Windows, where they come wide.
    std::vector<std::string> args = zerizo::platform::command_line(argc, argv);
    const std::string program = args.empty() ? std::string("course") : args.front();
    if (!args.empty())
        args.erase(args.begin());
    return zerizo::course::run_course(args, program.c_str(), std::cout, std::cerr);
}
