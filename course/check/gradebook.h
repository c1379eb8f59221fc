// The gradebook of a course: one row per student, in a form that a learning
// system imports (comma, UTF-8, a header row) or, for Czech Excel, one that
// opens as columns by a double click (semicolon, decimal comma, a UTF-8
// byte order mark).
//
// A student who was not judged has no number: his accepted, results and
// percent cells are empty, never 0, and his status says why. Every problem
// of the record that concerns him is in his row; the problems of nobody's
// record follow in rows of their own, with an empty identifier.
#ifndef ZERIZO_COURSE_CHECK_GRADEBOOK_H
#define ZERIZO_COURSE_CHECK_GRADEBOOK_H

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "course/check/student_outcomes.h"
#include "course/check/submission_record.h"

namespace zerizo::course {

struct GradeRow {
    std::string id;  // for a collection, the name of the sheet that counts
    std::string name;
    std::string key;
    unsigned variant = 0;  // 0 when not known
    StudentOutcome outcome;
    std::size_t accepted = 0;  // results accepted, when judged
    std::size_t results = 0;   // results of the variant, when judged
    std::map<std::string, bool> marks;  // label -> accepted; judged results only
    // The results that the protocol, which pairs lines by their place,
    // judges otherwise than the grade, which pairs them by their label.
    std::vector<std::string> unlike_protocol;
    // The results that the protocol marks and the grade accepts, as what
    // the inputs as printed give (course/sheet/printed_inputs.h).
    std::vector<std::string> from_printed;
    // The time the record holds for the sheet that counts; empty when none counts.
    std::string submitted;
    // With a due date: "včas", or "po termínu o 1 d 2 h" for a sheet that
    // counts although it came late; empty without a due date or a sheet.
    std::string late;
    // The late note of the learning system's worksheet for this student
    // ("1 day 22 hours late"), as it wrote it; empty when none.
    std::string lms_late;
    // What the learning system's files do with him, when it is not the
    // usual (his grade left as the teacher set it, no worksheet has him).
    std::string learning_system;
    // The worksheet of the learning system that has him, where there is
    // one of each group.
    std::string group;
    // What of his own files (his protocol, his feedback, his page) could
    // not be written, for a person: a problem of his row, whatever the
    // other rows' files are.
    std::vector<std::string> unwritten;
};

inline bool judged(const GradeRow& row)
{
    return row.outcome.status == StudentStatus::judged;
}

// The labels of all results, one column each: those of variant 1 in their
// order, then those of variants 2 and 3 that variant 1 has not.
const std::vector<std::string>& result_columns();

// `part` of `whole` in tenths of a percent, rounded half up: the same on
// every system. `whole` must not be 0.
std::size_t percent_tenths(std::size_t part, std::size_t whole);

// The percent of a judged row, one decimal; an empty text for any other.
std::string percent_text(const GradeRow& row, char decimal_point);

// How one result fared over the judged rows.
struct ResultRate {
    std::string label;
    std::size_t accepted = 0;
    std::size_t judged = 0;  // at least 1
};

// The results that some row judged, in the order of result_columns().
std::vector<ResultRate> result_rates(const std::vector<GradeRow>& rows);

// The problems of a row, each a text for a person.
std::vector<std::string> row_problems(const GradeRow& row, const std::vector<Submission>& record);

// A problem of the class: the row it is of (none for a problem of
// nobody's record), the problem, and its line as the summary of a grading,
// its list of problems (submissions/problems.txt) and the report's history
// say it: "ID: problem", the name for a row without an identifier, and
// "nepřiřazeno: problem" for nobody's.
struct ClassProblem {
    std::optional<std::size_t> row;
    std::string problem;
    std::string line;
};

// Every problem of `rows`, row by row, then those of nobody's record.
std::vector<ClassProblem> class_problems(const std::vector<GradeRow>& rows,
                                         const std::vector<Finding>& unassigned,
                                         const std::vector<Submission>& record);

std::string gradebook_bytes(const std::vector<GradeRow>& rows,
                            const std::vector<Finding>& unassigned,
                            const std::vector<Submission>& record, bool excel);

}  // namespace zerizo::course

#endif
