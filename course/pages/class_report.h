// The class report of `course check`: report.html in the course folder and
// one page per judged student beside his protocol, each a self-contained
// HTML page in Czech (no script, no web font, nothing fetched; prints on
// A4 and reads on a phone's 390 px as well). Everything on a page that comes from a sheet, a roster or a file
// name is escaped.
#ifndef ZERIZO_COURSE_PAGES_CLASS_REPORT_H
#define ZERIZO_COURSE_PAGES_CLASS_REPORT_H

#include <string>
#include <string_view>
#include <vector>

#include "course/base/html_text.h"
#include "course/pages/class_report_view.h"
#include "course/sheet/feedback.h"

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

// The report of the class: the gradebook with the time of each sheet that
// counts and whether it came late, every open problem of the record (each
// student's and nobody's), each marked new or open since the last
// grading, and apart from them the problems of earlier gradings that are
// resolved; the success rate per result as a bar chart, the distribution
// of scores, the most frequent slips per result, and a link to the page
// of each of the view's sheets; what the teacher must know of the files
// for the learning system.
// The column of the identifiers is headed by what they are
// (course/pages/identifier_heading.h), with the learning system's
// usernames for logins.
std::string class_report_html(const ReportView& view);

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
