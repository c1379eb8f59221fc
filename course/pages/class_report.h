// The class report of `course check`: report.html in the course folder and
// one page per judged student beside his protocol, each a self-contained
// HTML page in Czech (no script, no web font, nothing fetched; prints on
// A4 and reads on a phone's 390 px as well). Everything on a page that comes from a sheet, a roster or a file
// name is escaped.
#ifndef ZERIZO_COURSE_PAGES_CLASS_REPORT_H
#define ZERIZO_COURSE_PAGES_CLASS_REPORT_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "course/sheet/feedback.h"
#include "course/check/gradebook.h"
#include "course/check/problem_history.h"

#include "course/base/html_text.h"

namespace zerizo::course {

inline constexpr std::string_view class_report_name = "report.html";
inline constexpr std::string_view student_page_name = "index.html";

// A judged sheet that counts for its student.
struct StudentPage {
    std::string id;
    std::string name;
    std::string folder;    // under protocols/, a safe name
    std::string protocol;  // the protocol bytes, 8-bit
    Feedback feedback;
};

// What the class report shows of a judged sheet that has feedback: the
// link to its student's page, and the lines it counts, those marked wrong
// with the slips found and those accepted from the printed inputs, each a
// few bytes. Far less than the page, it is all the report keeps of a
// student. A line whose label is no column of the gradebook is none the
// report shows.
struct ReportedLine {
    std::uint8_t column = 0;  // the place of its label in result_columns()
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

ReportedSheet reported_sheet(const StudentPage& page);


// The report of the class: the gradebook with the time of each sheet that
// counts and whether it came late, every open problem of the record (each
// student's and nobody's), each marked new or open since the last grading
// of `history`, and apart from them the problems of earlier gradings that
// are resolved; the success rate per result as a bar chart, the
// distribution of scores, the most frequent slips per result, and a link
// to the page of each of `sheets`; what the teacher must know of the files for
// the learning system.
// The column of the identifiers is headed by what they are
// (course/pages/identifier_heading.h), with the learning system's
// `usernames` for logins.
std::string class_report_html(const std::vector<GradeRow>& rows,
                              const std::vector<Finding>& unassigned,
                              const std::vector<Submission>& record,
                              const std::vector<ReportedSheet>& sheets,
                              const std::vector<std::string>& usernames = {},
                              const ProblemHistory& history = {},
                              const std::vector<std::string>& learning_system_notes = {});

// The page of one student, for the teacher: the protocol (the mark as █)
// beside the diagnosis of diagnosis_table().
std::string student_page_html(const StudentPage& page);

// The diagnosis of a judged sheet as an HTML table, one row per result: its
// label, the line as the sheet has it, the value as read, the solution's
// value, the deviation, and what was made of it ("v pořádku", accepted
// "správně z vytištěných hodnot", or wrong with the slips found and their
// detail, or missing); above it, how many results were accepted and the
// rule.
std::string diagnosis_table(const Feedback& feedback);

}  // namespace zerizo::course

#endif
