// The grading of a class from its whole record: each student's outcome,
// the judgement of the sheet that counts, his row of the gradebook and his
// page. A stage without files: the record's bytes come in, texts go out.
#ifndef ZERIZO_COURSE_CHECK_CLASS_GRADING_H
#define ZERIZO_COURSE_CHECK_CLASS_GRADING_H

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "course/check/check_course.h"
#include "course/check/class_list.h"
#include "course/check/due_date.h"
#include "course/sheet/feedback.h"
#include "course/check/gradebook.h"
#include "course/sheet/sheet_judgement.h"
#include "course/check/student_outcomes.h"
#include "course/check/submission_record.h"
#include "course/pages/class_report.h"

namespace zerizo::course {

// A judged student: his sheet that counts, judged.
struct JudgedSheet {
    std::size_t row = 0;        // in GradedClass::rows
    std::string folder;         // of his protocol, under protocols/: a safe name
    SheetJudgement judgement;
    std::optional<Feedback> feedback;
};

struct GradedClass {
    std::vector<GradeRow> rows;       // class order
    std::vector<Finding> unassigned;  // problems of nobody's record
    std::vector<JudgedSheet> judged;  // in the order of the rows
};

// The accepted results of every candidate of every student, by the
// submission's number: what the rule best compares. `bytes[n - 1]` holds
// the kept bytes of submission n (empty when none were kept).
std::map<std::size_t, std::size_t> candidate_scores(const std::vector<Submission>& record,
                                                    const std::vector<std::string>& bytes,
                                                    const ClassList& list);

// `bytes[n - 1]` as above. With a due date, each row says whether its
// sheet came late.
GradedClass grade_class(const std::vector<Submission>& record,
                        const std::vector<std::string>& bytes, const ClassList& list,
                        CountingRule rule, const std::optional<DueDate>& due = std::nullopt);

// The late note of the learning system's worksheets in the row of each
// student it names: by the participant of the folder his sheet came in,
// else as the worksheet's participant is found in the class.
void note_worksheet_lateness(GradedClass& graded, const std::vector<Submission>& record,
                             const ClassList& list, const std::vector<std::string>& worksheets);

// The page of a judged student.
StudentPage page_of(const GradedClass& graded, const JudgedSheet& sheet);

}  // namespace zerizo::course

#endif
