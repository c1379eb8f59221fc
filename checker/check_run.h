// One run of the checker.
//
// In the current directory the reference zerizo_u.dat and the answer sheet
// zerizo_s.txt are opened for reading, in that order, then the protocol
// <prefix>zerizo_p.txt is created (the prefix is joined unchanged). The
// protocol gets the reference head up to and including its first marker
// line; the answer head up to its first marker line is skipped; then answer
// and reference lines are judged in pairs, by position only, until either
// file ends or the pair in which either line holds the marker has been
// written. The answer, the reference and the protocol are closed in that
// order.
//
// Every file operation is tested right after it is made; the first failure
// ends the program through the error stop with its code.
#ifndef ZERIZO_CHECKER_CHECK_RUN_H
#define ZERIZO_CHECKER_CHECK_RUN_H

#include <string>

namespace zerizo::checker {

inline constexpr const char* reference_file_name = "zerizo_u.dat";
inline constexpr const char* answer_file_name = "zerizo_s.txt";
inline constexpr const char* protocol_file_name = "zerizo_p.txt";

// Returns the exit code of a complete run, 0; failures do not return.
int run_check(const std::string& protocol_prefix);

}  // namespace zerizo::checker

#endif
