// The course program behind its command line: the arguments parsed with the
// option table, then the sub-command run with the options they give.
#ifndef ZERIZO_COURSE_CLI_RUN_COURSE_H
#define ZERIZO_COURSE_CLI_RUN_COURSE_H

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "course/check/check_course.h"
#include "course/cli/option_table.h"
#include "course/make/make_course.h"

namespace zerizo::course {

// The folder of the templates when --templates is not given: the first
// folder of data_folders(program) that holds them (course/cli/data_folders.h),
// beside an installed program first. None when no folder does, told on
// `err` with every folder looked in.
std::optional<std::filesystem::path> default_templates(const std::string& program,
                                                       std::ostream& err);

// The options of a parsed sub-command; paths from the parameters as UTF-8.
// The parsed command must be a run of that sub-command without an error.
// `templates` is the folder of the templates when --templates is not given.
MakeOptions make_options_of(const ParsedCommand& parsed, const std::filesystem::path& templates);
CheckOptions check_options_of(const ParsedCommand& parsed);
GradesOptions grades_options_of(const ParsedCommand& parsed);
AcceptOptions accept_options_of(const ParsedCommand& parsed);
ChooseOptions choose_options_of(const ParsedCommand& parsed);

// The whole program: `args` without the program's name; `program` the
// program's own file as the system tells it, or the name it was called by
// where the system cannot tell (UTF-8), from which course finds its
// installation.
// A refused command line gives "course: MESSAGE" and the usage of its
// sub-command on `err`, touches no file and ends with exit_code::usage;
// --help and --version print on `out`. Gives an exit code
// (course/base/exit_codes.h); an exception that a sub-command lets out ends
// it with "course: vnitřní chyba: CAUSE" on `err` and exit_code::failed
// (course/cli/internal_error.h).
int run_course(const std::vector<std::string>& args, const std::string& program,
               std::ostream& out, std::ostream& err);

}  // namespace zerizo::course

#endif
