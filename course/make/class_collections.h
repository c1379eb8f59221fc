// What a course make adds to the files that the whole class shares: the
// collections zerizo_z.txt and zerizo_v.dat, which get the blocks of every
// new assignment in roster order as one generator run per student would
// leave them, and course.csv, which gets a row for each. The bytes only;
// writing them is the caller's (course/make/make_output.h), and so is what
// an interrupted make left behind (course/make/collection_tail.h).
#ifndef ZERIZO_COURSE_MAKE_CLASS_COLLECTIONS_H
#define ZERIZO_COURSE_MAKE_CLASS_COLLECTIONS_H

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "course/base/course_table.h"
#include "course/make/make_plan.h"
#include "course/make/student_files.h"

namespace zerizo::course {

// The course.csv that the course folder holds before the make.
enum class TableFound {
    none,           // no course.csv: a new course
    current,        // the columns of course_table_header()
    without_email,  // the columns of an older course, before the email
    without_ends,   // the columns of an older course, before the lengths of the collections
};

// What one new assignment adds, in this order: the sheet to zerizo_z.txt,
// the solution block to zerizo_v.dat and the row to course.csv. The row
// follows once the blocks are on the disk, with the lengths of the
// collections then, so that a stopped run knows the student on the next.
struct ClassAddition {
    std::size_t student = 0;  // its place in the plan
    std::string sheet;        // empty: nothing to add to zerizo_z.txt
    std::string block;        // empty: nothing to add to zerizo_v.dat
    CourseStudent row;        // its lengths are set as the blocks go in
    // The blocks of another assignment that a stopped make may have
    // appended for the student (StudentFiles); empty: none.
    std::string left_sheet;
    std::string left_block;
};

struct ClassFiles {
    std::vector<ClassAddition> additions;  // the new assignments, in roster order
    std::string table_start;               // before the first row: the header of a new course.csv
    // After the additions, course.csv anew (course_table_text): the
    // students of the plan in its order, each addition's with the lengths
    // its row got.
    std::optional<std::vector<CourseStudent>> table;
};

// The additions of the plan's new students, whose files `made` holds (one
// per planned student; their blocks are moved into the additions, so that
// the collections of a class are held once), and course.csv anew when the
// plan changed a row or dropped a student, when an older table got rows of
// the new columns, or when a new course has no student to add.
ClassFiles class_files(const Plan& plan, std::vector<StudentFiles> made, TableFound found);

}  // namespace zerizo::course

#endif
