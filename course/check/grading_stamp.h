// The stamp of a grading, submissions/graded.stamp: what the last grading
// of a class was made from and of what form. A check that finds the stamp
// of its own class, record and form says that grading again and writes
// nothing; a command that takes the class's form from its last grading
// reads it here. Its bytes, a line each:
//
//   VERSION                         of the course program that graded
//   latest|best csv|excel           the counting rule and the gradebook's form
//   DIGEST                          of course.csv, or of the collection
//   DIGEST                          of the record, its worked-out columns with it
//   DIGEST or "-"                   of the worksheets' names and bytes; "-" for none
//   due YYYY-MM-DD HH:MM:SS mark|ignore   only with a due date
//   overwrite-teacher-grades        only when course's grades went over the teacher's
//   student-feedback                only for rozbor.txt as the students get it
//
// The lines after the fifth came in later versions, each only where it
// says something, so that the stamp of an older version reads as the same
// form.
#ifndef ZERIZO_COURSE_CHECK_GRADING_STAMP_H
#define ZERIZO_COURSE_CHECK_GRADING_STAMP_H

#include <optional>
#include <string>
#include <string_view>

#include "course/check/check_course.h"
#include "course/check/class_folder.h"
#include "course/check/due_date.h"

namespace zerizo::course {

// The form of a grading's files that its stamp keeps.
struct GradingForm {
    CountingRule rule = CountingRule::latest;
    bool excel = false;  // the gradebook for Czech Excel
    std::optional<DueDate> due;
    // Course's grades and comments written into the worksheets also where
    // the teacher set his own: other worksheets than without it.
    bool overwrite_teacher = false;
    bool student_feedback = false;  // rozbor.txt as the students get it
};

struct GradingStamp {
    std::string program;  // the version of the course program
    GradingForm form;
    std::string class_digest;
    std::string record_digest;
    std::string worksheets_digest;  // "-" for a class without worksheets
};

// The stamp of a grading of `form` made now from the class and its record.
GradingStamp grading_stamp(const ClassFolder& c, const ClassRecord& record,
                           const GradingForm& form);

// The bytes of graded.stamp.
std::string stamp_bytes(const GradingStamp& stamp);

// The stamp that `bytes` are; no value for a text that is no stamp. What
// reads gives the same bytes again.
std::optional<GradingStamp> read_stamp(std::string_view bytes);

}  // namespace zerizo::course

#endif
