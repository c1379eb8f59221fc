// course check: the returned sheets of a class, matched, judged and put
// into the gradebook.
#ifndef ZERIZO_COURSE_CHECK_CHECK_COURSE_H
#define ZERIZO_COURSE_CHECK_CHECK_COURSE_H

#include <filesystem>
#include <ostream>
#include <vector>

namespace zerizo::course {

struct CheckOptions {
    // The course folder that `course make` made; or, with `collection`,
    // the folder that takes the protocols and the gradebook.
    std::filesystem::path folder;
    // A zerizo_v.dat of a class that made its assignments itself; empty
    // for a course folder.
    std::filesystem::path collection;
    std::vector<std::filesystem::path> returned;  // files and folders
    bool excel = false;                           // the gradebook for Czech Excel
};

// Matches every returned sheet to its student by the five input values,
// judges it with the checker, writes its protocol and the gradebook, and
// prints a summary to `out`; problems go to `err`. Gives an exit code
// (course/base/exit_codes.h).
int check_course(const CheckOptions& options, std::ostream& out, std::ostream& err);

}  // namespace zerizo::course

#endif
