// What the class report (course/pages/class_report.h) shows of a grading,
// as plain data: texts, numbers and marks. course check makes it from its
// gradebook, its record and the history of its problems
// (course/check/report_view.h); the report only lays it out as HTML, so
// that every decision on a student (his status, his problems, whether his
// sheet came late) is made once, where the grading makes it.
//
// Texts are as the grading has them: the report escapes each and makes
// the students' names and identifiers fit to show (shown_text).
#ifndef ZERIZO_COURSE_PAGES_CLASS_REPORT_VIEW_H
#define ZERIZO_COURSE_PAGES_CLASS_REPORT_VIEW_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "course/sheet/slips.h"

namespace zerizo::course {

// A student's row of the gradebook.
struct ReportRow {
    std::string id;  // for a collection, the name of the sheet that counts; may be empty
    std::string name;
    unsigned variant = 0;      // 0 when not known
    bool judged = false;       // whether his sheet that counts was judged
    std::size_t accepted = 0;  // results accepted, when judged
    std::size_t results = 0;   // results of the variant, when judged
    std::string status;        // what came of him, for a person
    // The time the record holds for the sheet that counts; empty when none counts.
    std::string submitted;
    // Whether it came late by the due date given ("včas", "po termínu o
    // ..."), and the learning system's note of it as its worksheet wrote
    // it; each empty when nothing says so.
    std::string late;
    std::string lms_late;
};

// An open problem of the record.
struct ReportProblem {
    // The student's in ReportView::rows whose problem it is; none for a
    // problem of nobody's record, whose text says it all.
    std::optional<std::size_t> row;
    std::string text;
    bool is_new = false;  // the last grading did not list it
};

// How one result fared over the judged sheets.
struct ReportRate {
    std::string label;
    std::size_t accepted = 0;
    std::size_t judged = 0;  // at least 1
};

// What the report keeps of a judged sheet that has feedback: the link to
// its student's page, and the lines it counts, those marked wrong with the
// slips found and those accepted from the printed inputs, each a few
// bytes. Far less than the page, it is all the report keeps of a student.
struct ReportedLine {
    std::uint8_t column = 0;  // the place of its label in ReportView::columns
    bool accepted = false;
    bool from_printed = false;
    std::uint8_t slip_count = 0;   // its slips: in ReportedSheet::slips,
    std::uint16_t first_slip = 0;  // from this one on
};
struct ReportedSheet {
    std::string id;
    std::string name;
    std::string folder;  // under protocols/, a safe name
    std::vector<ReportedLine> lines;
    std::vector<Slip> slips;  // of all its lines, in their order
};

struct ReportView {
    std::vector<ReportRow> rows;  // class order
    // Every open problem: those of each student's row in the order of the
    // rows, then those of nobody's record.
    std::vector<ReportProblem> open;
    // The problems of earlier gradings that this one has no more, each the
    // line the list of problems had, in the order they were first listed.
    std::vector<std::string> resolved;
    std::vector<ReportRate> rates;     // the results that some row judged, in column order
    std::vector<std::string> columns;  // the labels of all results, in the gradebook's order
    std::vector<ReportedSheet> sheets;
    // The learning system's usernames, which tell a column of logins.
    std::vector<std::string> usernames;
    // What the teacher must know of the files for the learning system.
    std::vector<std::string> learning_system_notes;
};

}  // namespace zerizo::course

#endif
