// course solution: the worked solution of one key word's assignment.
#ifndef ZERIZO_COURSE_CLI_SOLUTION_COMMAND_H
#define ZERIZO_COURSE_CLI_SOLUTION_COMMAND_H

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

namespace zerizo::course {

// The name of a file that stands for standard output, as for most
// programs that write a file.
inline constexpr std::string_view standard_output_name = "-";

// The page of the key word's assignment into `file` (by write_file_whole,
// course/base/files.h), or to `out` when `file` is empty or "-". A key word that `course make` would refuse (a letter
// with diacritics, a blank, no value) is refused here too, with a message
// on `err`, and nothing is written. Gives an exit code
// (course/base/exit_codes.h).
int solution_command(const std::string& key_word, const std::filesystem::path& file,
                     std::ostream& out, std::ostream& err);

}  // namespace zerizo::course

#endif
