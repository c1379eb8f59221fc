// The marker of a results block: 13 plus signs in a row anywhere in a line.
//
// The opening and the closing line of a block (26 plus signs) both hold it;
// a number text holds at most one "+", so no value line does.
#ifndef ZERIZO_CHECKER_SECTION_MARKER_H
#define ZERIZO_CHECKER_SECTION_MARKER_H

#include <string_view>

#include "common/file_facts.h"

namespace zerizo::checker {

[[nodiscard]] bool has_section_marker(std::string_view line);

}  // namespace zerizo::checker

#endif
