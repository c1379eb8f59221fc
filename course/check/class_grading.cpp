/*
 * Turns a class's record into gradebook rows and student pages. grade_class comes first: it makes
 * a row for each outcome and lists the sheets to judge by the index of their row. judge_student
 * then judges one sheet from its bytes, enter_judgement puts the verdicts into its row, and
 * page_of comes last because it consumes the judgement. note_worksheet_lateness needs the rows but
 * no judgement. Submission number n is record[n - 1], while student numbers index list.students
 * from 0.
 */
#include "course/check/class_grading.h"

#include <filesystem>
#include <set>

#include "common/file_facts.h"
#include "course/base/files.h"
#include "course/base/parallel.h"
#include "course/base/safe_name.h"
#include "course/base/text_encoding.h"
#include "course/check/grading_worksheet.h"
#include "course/check/submission_matching.h"

namespace zerizo::course {

std::map<std::size_t, std::size_t> candidate_scores(const std::vector<Submission>& record,
                                                    const SheetBytes& bytes,
                                                    const ClassList& list)
{
    std::map<std::size_t, std::size_t> scores;
    // Laid out flat, so that each judging is a job of its own: students 0 and 1 with candidates
    // {1, 3} and {2} give (1, 0), (3, 0), (2, 1).
    std::vector<std::pair<std::size_t, std::size_t>> jobs;  // submission, student
    for (const auto& [student, numbers] : class_candidates(record, list))
        for (const std::size_t number : numbers)
            jobs.push_back({number, student});
    // Sized before the jobs start. Each job writes only its own slot, so they may finish in any
    // order; the map is filled after them.
    std::vector<std::size_t> accepted(jobs.size(), 0);
    for_each_index(jobs.size(), [&](std::size_t i) {
        const auto [number, student] = jobs[i];
        accepted[i] =
            judge_sheet(list.students[student].solution, sheet_text(bytes(record[number - 1])))
                .accepted;
    });
    for (std::size_t i = 0; i < jobs.size(); ++i)
        scores[jobs[i].first] = accepted[i];
    return scores;
}

namespace {

// A row of the gradebook for an outcome, without its results yet. A
// collection's row is named by its folder, made unique: two participants
// named "jan" are two rows, "jan" and "jan (2)".
GradeRow outcome_row(const StudentOutcome& o, const std::vector<Submission>& record,
                     const ClassList& list, const std::optional<DueDate>& due,
                     std::set<std::string>& labels_used)
{
    const ClassStudent& student = list.students[o.student];
    GradeRow row;
    row.id = student.id;
    row.name = student.name;
    row.key = student.key;
    row.variant = student.variant;
    row.outcome = o;
    if (list.from_collection) {
        const std::string label = well_formed_utf8(sheet_label(record[o.named_by - 1]));
        row.id = label;
        // The insert fails while a label is taken, so the next number is tried. Labels made here
        // count as taken too: after "jan" and "jan (2)", a folder really named "jan (2)" becomes
        // "jan (2) (2)".
        for (std::size_t n = 2; !labels_used.insert(row.id).second; ++n)
            row.id = label + " (" + std::to_string(n) + ")";
    }
    if (o.counted) {
        row.submitted = record[*o.counted - 1].time.text();
        if (due && !row.submitted.empty())
            row.late = after_due(row.submitted, *due)
                           ? "po termínu o " + lateness_text(row.submitted, *due)
                           : "včas";
    }
    return row;
}

}  // namespace

GradedClass grade_class(const std::vector<Submission>& record, const SheetBytes& bytes,
                        const ClassList& list, CountingRule rule,
                        const std::optional<DueDate>& due)
{
    GradedClass graded;
    // With the best sheet wanted, every candidate is judged to know it.
    const std::map<std::size_t, std::size_t> scores =
        rule == CountingRule::best ? candidate_scores(record, bytes, list)
                                   : std::map<std::size_t, std::size_t>();
    const ClassOutcome outcome = class_outcome(record, list, rule, scores, due);
    graded.unassigned = outcome.unassigned;
    UsedNames folders_used;
    std::set<std::string> labels_used;
    for (const StudentOutcome& o : outcome.students) {
        GradeRow row = outcome_row(o, record, list, due, labels_used);
        if (o.counted) {
            JudgedSheet sheet;
            // The row is pushed at the end of this pass, so the present size is the index it will
            // get.
            sheet.row = graded.rows.size();
            // A block of a collection has no folder, so one is made from the row's label.
            // folders_used spans the whole loop, since two different labels may come out as the
            // same safe name.
            sheet.folder = list.from_collection ? unique_safe_name(row.id, folders_used)
                                                : list.students[o.student].folder;
            graded.judged.push_back(std::move(sheet));
        }
        graded.rows.push_back(std::move(row));
    }
    return graded;
}

StudentJudgement judge_student(const ClassStudent& student, std::string_view bytes)
{
    StudentJudgement judged;
    judged.judgement = judge_sheet(student.solution, sheet_text(bytes));
    judged.feedback = sheet_feedback(student.solution, judged.judgement);
    return judged;
}

void enter_judgement(GradeRow& row, const SheetJudgement& judgement)
{
    if (!judgement.readable) {
        // The counted number is read without a test, so a row without a counted sheet must not be
        // passed here. accepted, results and marks stay as they were.
        row.outcome.findings.push_back({*row.outcome.counted, FindingKind::no_results_block, {}});
        row.outcome.status = StudentStatus::not_judged;
        row.outcome.reason = FindingKind::no_results_block;
        return;
    }
    row.accepted = judgement.accepted;
    row.results = judgement.results.size();
    for (const ResultVerdict& v : judgement.results) {
        row.marks[v.label] = v.accepted;
        if (!v.as_in_protocol)
            (v.from_printed ? row.from_printed : row.unlike_protocol).push_back(v.label);
    }
}

void note_worksheet_lateness(GradedClass& graded, const std::vector<Submission>& record,
                             const ClassList& list, const std::vector<std::string>& worksheets)
{
    std::map<std::string, std::string> by_participant;
    std::map<std::size_t, std::string> by_student;
    for (const std::string& worksheet : worksheets) {
        const std::optional<GradingWorksheet> sheet = read_grading_worksheet(worksheet);
        if (!sheet)
            continue;
        for (const WorksheetRow& w : sheet->rows) {
            const std::string note = worksheet_late_note(w.status);
            // A row without a late note is passed over, so it leaves a note from an earlier
            // worksheet standing; a later late note replaces it.
            if (note.empty())
                continue;
            by_participant[w.participant] = note;
            LmsParticipant p;
            p.participant = w.participant;
            p.full_name = w.full_name;
            p.email = w.email;
            p.id_number = w.id_number;
            p.username = w.username;
            if (const std::optional<std::size_t> student = student_of_participant(p, list))
                by_student[*student] = note;
        }
    }
    for (GradeRow& row : graded.rows) {
        std::string participant;
        if (row.outcome.counted)
            participant = record[*row.outcome.counted - 1].lms_participant;
        // The participant of the counted sheet goes before the student found in the class. A
        // worksheet row with no participant is stored under the empty key, so an empty participant
        // must not be looked up.
        if (const auto found = by_participant.find(participant);
            !participant.empty() && found != by_participant.end())
            row.lms_late = found->second;
        else if (const auto of = by_student.find(row.outcome.student); of != by_student.end())
            row.lms_late = of->second;
        row.lms_late = well_formed_utf8(row.lms_late);
    }
}

// judged is taken by value so that its protocol and feedback can be moved out. A sheet without
// feedback gets an empty Feedback.
StudentPage page_of(const GradeRow& row, const JudgedSheet& sheet, StudentJudgement judged)
{
    return StudentPage{row.id, row.name, sheet.folder,
                       std::move(judged.judgement.protocol.protocol),
                       std::move(judged.feedback).value_or(Feedback{})};
}

}  // namespace zerizo::course
