// The protocol line written for one answer line.
//
// An accepted answer line goes to the protocol unchanged. A line that is not
// accepted gets the mark byte 0xDB (a full block in code page 437) directly
// in front of it, and the result keeps its first 255 characters, so a
// 255-character answer line loses its last one.
#ifndef ZERIZO_CHECKER_PROTOCOL_LINE_H
#define ZERIZO_CHECKER_PROTOCOL_LINE_H

#include <string>
#include <string_view>

#include "common/file_facts.h"

namespace zerizo::checker {

std::string protocol_line(std::string_view answer_line, bool accepted);

}  // namespace zerizo::checker

#endif
