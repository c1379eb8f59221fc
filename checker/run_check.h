// One run of the checker on disk.
//
// In the current directory the reference zerizo_u.dat and the answer sheet
// zerizo_s.txt are opened for reading, in that order, then the protocol
// <prefix>zerizo_p.txt is created (the prefix is joined unchanged). The
// reference is read and its head written to the protocol; then the answer
// is read, the pairs are judged (check_texts) and the rest of the protocol
// is written. The answer, the reference and the protocol are closed in
// that order.
#ifndef ZERIZO_CHECKER_RUN_CHECK_H
#define ZERIZO_CHECKER_RUN_CHECK_H

#include <string>

#include "common/stop.h"

namespace zerizo::checker {

// Every file operation is tested right after it is made; the first failure
// is the stop given back, and nothing more is touched. What was written to
// the protocol before it stays.
[[nodiscard]] Outcome run_check(const std::string& protocol_prefix);

}  // namespace zerizo::checker

#endif
