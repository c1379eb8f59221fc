// The judged students' own folders under protocols/: each counted sheet
// read again from the record, judged, and its protocol, rozbor.txt and
// page written, a batch of students at a time, each batch on every core.
// Of a student only what the class's files need is kept once his are
// written (course/check/class_grading.h JudgedSheet), so that what a
// grading holds is that of a batch, not of the class.
#ifndef ZERIZO_COURSE_CHECK_STUDENT_FOLDERS_H
#define ZERIZO_COURSE_CHECK_STUDENT_FOLDERS_H

#include <cstddef>
#include <string>
#include <vector>

#include "course/base/problem.h"
#include "course/check/class_folder.h"
#include "course/check/class_grading.h"
#include "course/sheet/feedback.h"

namespace zerizo::course {

// The students judged and written together: enough for every core, few
// enough that their sheets, judgements and pages take little memory.
inline constexpr std::size_t student_batch = 256;

// Judges every student of `graded.judged` by the kept bytes of his sheet
// that counts, fills his row and writes his folder; his rozbor.txt is
// written for `reader`. Gives a problem for a failure that stops the
// grading (a full disk): from there on nothing more is written, but every
// sheet is judged all the same, so that the summary is that of the class.
// A file of one student's own that cannot be written stops nothing: its
// message goes into `unwritten` and into his row's problems.
// They are judged and written `batch` students at a time.
Problem write_student_folders(const ClassFolder& c, const ClassRecord& record,
                              GradedClass& graded, FeedbackReader reader,
                              std::vector<std::string>& unwritten,
                              std::size_t batch = student_batch);

}  // namespace zerizo::course

#endif
