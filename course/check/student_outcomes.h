// What the record comes to for each student: judged, not judged and why,
// or nothing handed in; which submission counts; and every problem of the
// record that concerns him.
//
// The rule: a student's candidates are the sheets of his own assignment
// that he handed in (or that came with no sign of who handed them in, but
// not one of a learning system's folder under a name that another
// participant holds: course/check/participant_ties.h), and those the
// teacher accepted for him. Of them the latest counts (by its
// time, then by its place in the record), or with `best` the one with the
// most accepted results. Two different sheets of his handed in together
// (in one check) where the latest is taken are not judged, unless the
// teacher chose one of them (course choose: the sheet's accepted_for names
// its own student); until then a new check of a sheet of his decides. A
// student without a candidate who handed in something else is not judged,
// for the reason of the latest of it.
//
// With a due date whose late sheets are ignored, a candidate handed in
// after it is no candidate: it is a problem of his row, and a student whose
// every candidate came late is not judged for it.
//
// A collection has no students, only blocks: each folder that hands in a
// sheet (the learning system's participant, a folder of zerizo_s.txt, a
// file given alone) is a row of its own, whose candidates are the sheets
// it handed in, each judged against its block. A sheet of a block that
// another folder handed in before (in an earlier check, or earlier in the
// same one by the record's times) is said on the later folder's row; it
// never takes the earlier row's place.
#ifndef ZERIZO_COURSE_CHECK_STUDENT_OUTCOMES_H
#define ZERIZO_COURSE_CHECK_STUDENT_OUTCOMES_H

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "course/check/check_course.h"
#include "course/check/class_list.h"
#include "course/check/due_date.h"
#include "course/check/submission_record.h"

namespace zerizo::course {

enum class StudentStatus { judged, not_judged, not_handed_in };

enum class FindingKind {
    another_students_sheet,  // he handed in a sheet of `other`'s assignment
    handed_in_by,            // his sheet was handed in by `other`
    same_sheet_as,           // `other` handed in the very same file
    accepted_for_other,      // the teacher counted his upload for `other`
    not_a_sheet,
    empty,
    unreadable_encoding,
    too_large,
    unreadable,
    not_a_file,
    inputs_match_nobody,
    two_sheets,              // two different sheets of his in one check
    no_results_block,        // the sheet that counts has no results block
    unknown_submitter,       // a learning system's folder of nobody in the class
    shared_name,             // a learning system's folder whose full name another participant's has too
    not_chosen,              // of two sheets of his the teacher chose the one `other` numbers
    after_due,               // handed in after the due date (`other`), not counted
    future_time,             // the file's time was later than the check: the check's counts
    block_handed_in,         // a collection: another folder handed in a sheet of this block
                             // before (`other`: its name and submission)
    solution_handed_in,      // a solution (zerizo_u.dat), not a filled sheet
    protocol_handed_in,      // a protocol (zerizo_p.txt), not a filled sheet
    // A learning system's folder of a participant that the record ties to
    // this student, under the name of another (`other`): the file is his.
    tied_participant,
    // A learning system's folder of a participant tied to nobody, under
    // the name of `other`, whom another participant is tied to: nobody's.
    taken_name,
};

struct Finding {
    std::size_t submission = 0;  // its number in the record
    FindingKind kind = FindingKind::not_a_sheet;
    std::string other;           // the other student's identifier, where the kind has one;
                                 // the due date for after_due
};

struct StudentOutcome {
    std::size_t student = 0;  // in the class list; a collection: the block of its sheet
    // A collection: a submission of the row's folder, which names the row.
    std::size_t named_by = 0;
    StudentStatus status = StudentStatus::not_handed_in;
    std::optional<FindingKind> reason;     // why not judged
    std::optional<std::size_t> counted;    // the submission that counts
    std::vector<Finding> findings;         // in the order of the record
};

struct ClassOutcome {
    // Class order; a collection: a row for each folder (or file given
    // alone) that handed in a sheet of one of its blocks, in the order of
    // the record, whichever block it is (collection_row_of).
    std::vector<StudentOutcome> students;
    std::vector<Finding> unassigned;       // problems of nobody's record
};

// `scores` gives the accepted results of each candidate submission by its
// number (needed for the rule best only).
ClassOutcome class_outcome(const std::vector<Submission>& record, const ClassList& list,
                           CountingRule rule, const std::map<std::size_t, std::size_t>& scores,
                           const std::optional<DueDate>& due = std::nullopt);

// The candidates of every student, by the index in the class list: for
// judging them all when the best one is wanted. A collection: the sheets
// of each block, whoever handed them in.
std::map<std::size_t, std::vector<std::size_t>> class_candidates(
    const std::vector<Submission>& record, const ClassList& list);

// Whether the sheet was handed in by the student whose assignment it is
// (or by nobody known), not by a classmate.
bool own_sheet(const Submission& s);

// The sheets that make submission `number` one of "dva listy" while the
// latest counts: the sheets of its student's own assignment in the check
// of his latest one, when they differ, `number` among them; else none. The
// teacher's choice among them is not looked at.
std::vector<std::size_t> sheets_handed_in_together(const std::vector<Submission>& record,
                                                   const ClassList& list, std::size_t number);

// Czech, for a person: the teacher, with the submission's number and
// where it was found, and the other student named.
std::string finding_text(const Finding& finding, const std::vector<Submission>& record);
// Czech, for the student whose row has the finding: the same fact with
// only the file's own name, when it is a file he handed in, and with
// nobody else named (no name, identifier, participant, path or number of
// a submission), for it goes into his feedback.
std::string student_finding_text(const Finding& finding, const std::vector<Submission>& record);
std::string status_text(const StudentOutcome& outcome);

}  // namespace zerizo::course

#endif
