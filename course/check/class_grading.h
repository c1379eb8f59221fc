// The grading of a class from its whole record: each student's outcome,
// the judgement of the sheet that counts, his row of the gradebook and his
// page. A stage without files: the record's bytes come in, by a reader
// that the caller gives, texts go out.
#ifndef ZERIZO_COURSE_CHECK_CLASS_GRADING_H
#define ZERIZO_COURSE_CHECK_CLASS_GRADING_H

#include <cstddef>
#include <functional>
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
#include "course/pages/class_report_view.h"

namespace zerizo::course {

// The kept bytes of a recorded sheet, read only when a stage needs them:
// the record's bytes are never held for the whole class at once. Empty
// when none are kept.
using SheetBytes = std::function<std::string(const Submission&)>;

// A judged student: his sheet that counts. Once it is judged and his own
// files are written (course/check/student_folders.h), only what the
// class's files need of him is kept here, never his judgement or page.
struct JudgedSheet {
    std::size_t row = 0;        // in GradedClass::rows
    std::string folder;         // of his protocol, under protocols/: a safe name
    bool has_feedback = false;  // his sheet has feedback, a rozbor.txt and a page
    ReportedSheet reported;     // what the class report shows of it, with feedback
    // For the learning system's feedback, in a class that has one
    // (learning_system_class): his protocol, and with feedback his
    // rozbor.txt as the learning system gets it; empty otherwise.
    std::string lms_protocol;
    std::string lms_feedback;
};

// The judgement of a student's sheet that counts, and its feedback: what
// his own files are made of.
struct StudentJudgement {
    SheetJudgement judgement;
    std::optional<Feedback> feedback;
};

struct GradedClass {
    std::vector<GradeRow> rows;       // class order
    std::vector<Finding> unassigned;  // problems of nobody's record
    std::vector<JudgedSheet> judged;  // in the order of the rows
};

// The accepted results of every candidate of every student, by the
// submission's number: what the rule best compares.
std::map<std::size_t, std::size_t> candidate_scores(const std::vector<Submission>& record,
                                                    const SheetBytes& bytes,
                                                    const ClassList& list);

// The rows of the class and the students to judge, each row as its
// outcome makes it: the results of a judged row come with enter_judgement.
// `bytes` are read only for the rule best. With a due date, each row says
// whether its sheet came late.
GradedClass grade_class(const std::vector<Submission>& record, const SheetBytes& bytes,
                        const ClassList& list, CountingRule rule,
                        const std::optional<DueDate>& due = std::nullopt);

// The sheet of `student` judged from its kept bytes, with its feedback.
StudentJudgement judge_student(const ClassStudent& student, std::string_view bytes);

// What a judgement puts into its student's row: his accepted results and
// marks, or, for a sheet without results, that he was not judged.
void enter_judgement(GradeRow& row, const SheetJudgement& judgement);

// The late note of the learning system's worksheets in the row of each
// student it names: by the participant of the folder his sheet came in,
// else as the worksheet's participant is found in the class.
void note_worksheet_lateness(GradedClass& graded, const std::vector<Submission>& record,
                             const ClassList& list, const std::vector<std::string>& worksheets);

// The page of a judged student, made of his judgement, which it takes.
StudentPage page_of(const GradeRow& row, const JudgedSheet& sheet, StudentJudgement judged);

}  // namespace zerizo::course

#endif
