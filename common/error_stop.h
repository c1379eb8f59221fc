// The error stop shared by both programs.
//
// The first failed file operation, an arithmetic fault or a refused key word
// ends the program: the message
//     Runtime error NNN at SSSS:OOOO.
// followed by CR LF goes to standard output, and NNN is the exit code.
// Nothing is removed or repaired; files already written stay as they are.
#ifndef ZERIZO_COMMON_ERROR_STOP_H
#define ZERIZO_COMMON_ERROR_STOP_H

#include <string>

#include "common/places.h"

namespace zerizo {

// Exit codes of the stop.
namespace code {
inline constexpr int file_not_found = 2;
inline constexpr int path_not_found = 3;
inline constexpr int too_many_open_files = 4;
inline constexpr int access_denied = 5;
inline constexpr int disk_full = 101;
inline constexpr int write_protected = 150;
inline constexpr int general_failure = 162;
inline constexpr int division_by_zero = 200;
inline constexpr int range_error = 201;
inline constexpr int overflow = 205;
inline constexpr int invalid_operation = 207;
}  // namespace code

// The message line of a stop, CR LF included.
std::string error_message(int code, Place place);

// Flushes the console, writes the message and ends the process with `code`.
[[noreturn]] void error_stop(int code, Place place);

}  // namespace zerizo

#endif
