// The judgement of an answer sheet against its reference, in memory.
//
// The protocol gets the reference head up to and including its first
// marker line; the answer head up to its first marker line is skipped; then
// answer and reference lines are judged in pairs, by position only, until
// either text ends or the pair in which either line holds the marker has
// been judged. Labels are never compared. Both texts are read by the
// reading rule (common/text_lines.h); every protocol line ends with CR LF.
#ifndef ZERIZO_CHECKER_CHECK_TEXTS_H
#define ZERIZO_CHECKER_CHECK_TEXTS_H

#include <string>
#include <string_view>
#include <vector>

#include "checker/real48.h"

namespace zerizo::checker {

// One judged pair of lines.
struct Verdict {
    std::string answer_line;     // as read, at most 255 characters
    std::string reference_line;  // as read
    Real48 answer;               // the value of the answer line
    Real48 reference;            // the value of the reference line
    bool accepted = false;       // whether the protocol line goes unmarked
};

struct CheckResult {
    std::string protocol;           // the bytes of the protocol file
    std::vector<Verdict> verdicts;  // one per protocol line behind the head
};

// The reference head of the protocol: the reference lines through the
// first marker line (all of them when there is none), each with CR LF.
// Every protocol of `reference` begins with these bytes.
std::string protocol_head(std::string_view reference);

CheckResult check_texts(std::string_view reference, std::string_view answer);

}  // namespace zerizo::checker

#endif
