// The last word of a run that an exception cut short: a fault of this
// program or a lack of memory, never a refused input. It ends the run with
// exit_code::failed and one line in Czech instead of an abort.
#ifndef ZERIZO_COURSE_CLI_INTERNAL_ERROR_H
#define ZERIZO_COURSE_CLI_INTERNAL_ERROR_H

#include <ostream>
#include <string>
#include <string_view>

namespace zerizo::course {

// The line when even it cannot be made, for want of memory.
inline constexpr std::string_view out_of_memory_line = "course: vnitřní chyba: nedostatek paměti\n";

// The cause of the exception being handled, in Czech: "nedostatek paměti"
// for std::bad_alloc, the cause of the system's error number for a
// std::system_error (and the file of a std::filesystem::filesystem_error),
// the exception's own text for any other. Call it only inside a catch
// block.
std::string internal_error_cause();

// "course: vnitřní chyba: CAUSE" and LF, for the exception being handled.
// Call it only inside a catch block.
std::string internal_error_line();

// Writes internal_error_line() to `err` and gives exit_code::failed. Call
// it only inside a catch block.
int internal_error(std::ostream& err);

}  // namespace zerizo::course

#endif
