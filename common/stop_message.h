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

// The line for `stop`, LF included.
std::string stop_explanation(const Stop& stop);

}  // namespace zerizo

#endif
