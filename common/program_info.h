// --help and --version: what a person may ask of a program instead of a run.
//
// Parameter 1 that is exactly "--help" or "--version", in the case as typed,
// asks for the usage or for the version. The program then prints that text
// on standard output, touches no file and ends. Every other parameter 1
// keeps its meaning in the program, "--HELP" and "--Version" included (to
// the generator they are key words).
#ifndef ZERIZO_COMMON_PROGRAM_INFO_H
#define ZERIZO_COMMON_PROGRAM_INFO_H

#include <optional>
#include <string>
#include <string_view>

namespace zerizo {

inline constexpr std::string_view help_option = "--help";
inline constexpr std::string_view version_option = "--version";

// The version of the package, as the build was told it (the project
// version of the top CMakeLists.txt).
std::string_view package_version();

// What a program says of itself: its name and its usage, the text of
// --help (Czech in UTF-8, every line ending with LF).
struct ProgramInfo {
    std::string_view name;
    std::string_view usage;
};

// The version line, "NAME (zerizo) VERSION" and LF.
std::string version_text(const ProgramInfo& program);

// The text that the command line asks for: the usage for --help, the
// version line for --version, nothing for any other parameter 1 or none.
std::optional<std::string> info_text(const ProgramInfo& program, int argc,
                                     const char* const* argv);

// When the command line asks for the usage or the version, prints it on
// standard output and gives the exit code: 0 when the text was written
// whole, 1 when standard output did not take it. Nothing when the command
// line asks for a run.
std::optional<int> print_info_if_asked(const ProgramInfo& program, int argc,
                                       const char* const* argv);

}  // namespace zerizo

#endif
