// The explanation of a stop for a person: one line in Czech (UTF-8) that
// names the file, the operation and the cause, for example
//     generator: šablonu zerizo_1.txt ve složce „work/“ (předpona 2) nelze
//     otevřít ke čtení: soubor neexistuje.
// (on one line). The error stop writes it to standard error, after the
// message line on standard output, which it leaves as it is.
#ifndef ZERIZO_COMMON_STOP_MESSAGE_H
#define ZERIZO_COMMON_STOP_MESSAGE_H

#include <string>

#include "common/stop.h"

namespace zerizo {

// The cause of a stop with `code` whose system error number was `error`
// (0 when there was none), as the end of that line: "soubor neexistuje".
std::string stop_cause(int code, int error);

// The cause of any failed operation on the file `path` whose system error
// number was `error` (as the platform layer and io_error_number give it),
// as the end of a Czech line "... nelze zapsat: disk je plný": the words of
// stop_cause for the numbers of a stop, io_error_other_cause for the
// numbers that no stop tells apart, and the bare number for the rest. For
// the programs that use the system's calls beyond the stops' files (the
// course program).
std::string error_cause(int error, const std::string& path);

// The line for `stop`, LF included.
std::string stop_explanation(const Stop& stop);

}  // namespace zerizo

#endif
