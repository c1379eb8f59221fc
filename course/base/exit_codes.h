// Exit codes of the course program, the same for every sub-command.
#ifndef ZERIZO_COURSE_BASE_EXIT_CODES_H
#define ZERIZO_COURSE_BASE_EXIT_CODES_H

namespace zerizo::course::exit_code {

inline constexpr int done = 0;
inline constexpr int usage = 1;    // the command line is wrong
inline constexpr int refused = 2;  // an input or the course folder is refused as it is
inline constexpr int failed = 3;   // a file could not be read or written

}  // namespace zerizo::course::exit_code

#endif
