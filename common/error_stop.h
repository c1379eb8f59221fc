// The error stop shared by both programs.
//
// The first failed file operation, an arithmetic fault or a refused key word
// ends the program: the message
//     Runtime error NNN at SSSS:OOOO.
// followed by CR LF goes to standard output, and NNN is the exit code.
// Nothing is removed or repaired; files already written stay as they are.
// A stop from a failed operation also explains itself on standard error, in
// one line after the message (common/stop_message.h).
#ifndef ZERIZO_COMMON_ERROR_STOP_H
#define ZERIZO_COMMON_ERROR_STOP_H

#include <string>

#include "common/places.h"
#include "common/stop.h"

namespace zerizo {

// The message line of a stop, CR LF included.
std::string error_message(int code, Place place);

// Flushes the console, writes the message and ends the process with `code`.
// Only a program's main calls it.
[[noreturn]] void error_stop(int code, Place place);

// The same, and then the explanation of the stop on standard error.
[[noreturn]] void error_stop(const Stop& stop);

}  // namespace zerizo

#endif
