// What a course make adds to the files that the whole class shares: the
// collections zerizo_z.txt and zerizo_v.dat, which get the blocks of every
// new assignment in roster order as one generator run per student would
// leave them, and course.csv, which gets a row for each. The bytes only;
// writing them is the caller's.
#ifndef ZERIZO_COURSE_MAKE_CLASS_COLLECTIONS_H
#define ZERIZO_COURSE_MAKE_CLASS_COLLECTIONS_H

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "course/make/make_plan.h"
#include "course/make/student_files.h"

namespace zerizo::course {

// The course.csv that the course folder holds before the make.
enum class TableFound {
    none,           // no course.csv: a new course
    current,        // the columns of course_table_header()
    without_email,  // the columns of an older course, before the email
};

// What one new assignment adds, in this order: the sheet to zerizo_z.txt,
// the solution block to zerizo_v.dat and the row to course.csv. The row
// goes in at once, so that a stopped run knows the student on the next.
struct ClassAddition {
    std::size_t student = 0;  // its place in the plan
    std::string sheet;        // empty: nothing to add to zerizo_z.txt
    std::string block;        // empty: nothing to add to zerizo_v.dat
    std::string row;
};

struct ClassFiles {
    std::vector<ClassAddition> additions;  // the new assignments, in roster order
    std::string table_start;               // before the first row: the header of a new course.csv
    std::optional<std::string> table;      // after the additions, the whole course.csv anew
};

// The additions of the plan's new students, whose files `made` holds (one
// per planned student), and course.csv anew when the plan changed a row or
// dropped a student, when an older table got rows of the new columns, or
// when a new course has no student to add.
ClassFiles class_files(const Plan& plan, const std::vector<StudentFiles>& made,
                       TableFound found);

// The first addition of a make without the blocks that a make stopped
// between the collections and course.csv left at the ends of the
// collections already: `sheets_end` and `solutions_end` are their last
// bytes, at least as many as the addition's.
ClassAddition resumed(ClassAddition first, std::string_view sheets_end,
                      std::string_view solutions_end);

}  // namespace zerizo::course

#endif
