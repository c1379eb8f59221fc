// course make: the assignments of a whole class from its roster.
#ifndef ZERIZO_COURSE_MAKE_MAKE_COURSE_H
#define ZERIZO_COURSE_MAKE_MAKE_COURSE_H

#include <filesystem>
#include <ostream>

namespace zerizo::course {

struct MakeOptions {
    std::filesystem::path roster;
    std::filesystem::path folder;     // the course folder
    std::filesystem::path templates;  // zerizo_1.txt to zerizo_3.txt and figure.png
    bool accept_proposals = false;    // take the proposed key words
    bool allow_changes = false;       // a student may leave or change his key word
};

// Makes the sheets, solutions and collections of every student of the
// roster who has none yet, in roster order. The roster, course.csv and the
// templates are read and the roster planned before anything is created: a
// make that is refused or cannot read its inputs leaves the file system as
// it was. Messages go to `err` (Czech, for a person), the summary to `out`,
// its first line naming the course folder as an absolute path. Gives an
// exit code.
int make_course(const MakeOptions& options, std::ostream& out, std::ostream& err);

}  // namespace zerizo::course

#endif
