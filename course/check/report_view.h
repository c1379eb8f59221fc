// What the class report shows of a grading (course/pages/class_report_view.h),
// made from what course check knows: the gradebook's rows, the problems
// of the record told against the earlier gradings', the success rates,
// and of each judged sheet with feedback the few lines the report counts.
#ifndef ZERIZO_COURSE_CHECK_REPORT_VIEW_H
#define ZERIZO_COURSE_CHECK_REPORT_VIEW_H

#include <vector>

#include "course/check/gradebook.h"
#include "course/check/problem_history.h"
#include "course/check/student_outcomes.h"
#include "course/check/submission_record.h"
#include "course/pages/class_report.h"
#include "course/pages/class_report_view.h"

namespace zerizo::course {

// What the report keeps of a student's page: his lines marked wrong, with
// their slips, and those accepted from the printed inputs. A line whose
// label is no column of the gradebook (result_columns()) is none the
// report shows.
ReportedSheet reported_sheet(const StudentPage& page);

// The view of the report of `rows` and the problems of nobody's record
// `unassigned`, each problem marked new or open against `history`, with
// the problems of `history` that none is any more as resolved; `sheets`
// are those of the judged students with feedback. The learning system's
// usernames and notes are the caller's to add.
ReportView report_view(const std::vector<GradeRow>& rows, const std::vector<Finding>& unassigned,
                       const std::vector<Submission>& record, std::vector<ReportedSheet> sheets,
                       const ProblemHistory& history);

}  // namespace zerizo::course

#endif
