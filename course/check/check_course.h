// course check, course grades and course accept: the returned files of a
// class recorded, matched, judged and put into the gradebook.
#ifndef ZERIZO_COURSE_CHECK_CHECK_COURSE_H
#define ZERIZO_COURSE_CHECK_CHECK_COURSE_H

#include <cstddef>
#include <filesystem>
#include <optional>
#include <ostream>
#include <vector>

#include "course/check/due_date.h"

namespace zerizo::course {

// Which of a student's judged submissions counts.
enum class CountingRule {
    latest,  // the one handed in last
    best,    // the one with the most accepted results (the later of equals)
};

struct CheckOptions {
    // The course folder that `course make` made; or, with `collection`,
    // the folder that takes the record, the protocols and the gradebook.
    std::filesystem::path folder;
    // A zerizo_v.dat of a class that made its assignments itself; empty
    // for a course folder.
    std::filesystem::path collection;
    // Files and folders: sheets, a learning system's download tree or its
    // ZIP file, its grading worksheet; each recognised by its shape.
    std::vector<std::filesystem::path> returned;
    bool excel = false;  // the gradebook for Czech Excel
    // The rule, when a switch names one; none keeps the class's own
    // (course/check/grading_choices.h).
    std::optional<CountingRule> rule;
    // The rozbor.txt of each judged student as the students get it (the
    // slips and the steps named, no value of the solution), or as the
    // teacher does; none keeps the class's own.
    std::optional<bool> student_feedback;
    // The grades and comments of course written into the worksheets also
    // where the teacher changed them in the learning system.
    bool overwrite_teacher_grades = false;
    // The due date, and what a sheet handed in after it does.
    std::optional<DueDate> due;
};

// Records every returned file that is new in the class folder's record,
// matches and judges it, and writes the gradebook, the report, the
// protocols and the learning system's files from the whole record. The
// summary goes to `out`, problems to `err`. Gives an exit code
// (course/base/exit_codes.h).
int check_course(const CheckOptions& options, std::ostream& out, std::ostream& err);

struct GradesOptions {
    std::filesystem::path folder;  // a course folder, or the --out folder of a collection
    bool excel = false;
    std::optional<CountingRule> rule;        // none: the class's own
    std::optional<bool> student_feedback;    // none: the class's own
    std::optional<DueDate> due;
};

// Writes the gradebook, the report, the protocols and the learning
// system's files from the record alone; reads no returned file.
int grades_course(const GradesOptions& options, std::ostream& out, std::ostream& err);

struct AcceptOptions {
    std::filesystem::path folder;
    std::size_t submission = 0;  // its number in the record, from 1
    // Accept it even where it takes the place of a submission that counts
    // for that student now.
    bool replace = false;
};

// The teacher's decision on a sheet that was handed in by one student but
// holds another's assignment: from now on it counts for the student whose
// assignment it is. Where that puts another submission of his out of
// count, it is refused with that submission named unless `replace` is
// given; with it, what was put out is said. The gradebook and the report
// are written anew.
int accept_submission(const AcceptOptions& options, std::ostream& out, std::ostream& err);

struct ChooseOptions {
    std::filesystem::path folder;  // a course folder, or the --out folder of a collection
    std::size_t submission = 0;    // its number in the record, from 1
};

// The teacher's decision on "dva listy", two different sheets of a
// student's own handed in in one check: submission N counts for him
// (kept in the record as accepted for him), the others of that check not.
// Refused where the submission is no such sheet. The gradebook and the
// report are written anew.
int choose_submission(const ChooseOptions& options, std::ostream& out, std::ostream& err);

}  // namespace zerizo::course

#endif
