// The learning system's (Moodle's) offline grading worksheet of an
// assignment: a CSV table, one row a participant, the header in the
// teacher's language, for example
//
//   "Identifier","Full name","Email address","Status","Grade",
//   "Maximum Grade","Grade can be changed","Last modified (submission)",
//   "Last modified (grade)","Feedback comments"
//   "Participant 123456","Jan Novák","jan.novak@vsb.cz",...
//
// or in Czech "Identifikátor","Celé jméno","E-mailová adresa","Stav",
// "Známka","Maximální známka",... with "Účastník 123456". Some columns
// (ID number, username, online text) come only in some configurations.
//
// A worksheet is known by its shape, not by its file name: an identifier
// column whose cells are a word and a number, and a grade column; a
// full-name column but under anonymous marking, which hides the names. Filled in, it goes back to the learning system, so every
// byte but the cells written stays as it came.
#ifndef ZERIZO_COURSE_CHECK_GRADING_WORKSHEET_H
#define ZERIZO_COURSE_CHECK_GRADING_WORKSHEET_H

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "course/base/csv.h"

namespace zerizo::course {

struct WorksheetRow {
    std::size_t line = 0;                   // the line of the file the row starts on, from 1
    std::string identifier;                 // "Participant 123456", trimmed
    std::string participant;                // its digits
    std::string full_name;                  // the cells trimmed; empty where the
    std::string email;                      // worksheet has no such column
    std::string id_number;
    std::string username;
    std::string status;
    std::string last_modified_submission;
    std::string maximum_grade_text;         // the cell as read, trimmed
    std::optional<double> maximum_grade;    // its value, when it is a number above 0
    char decimal_separator = '.';           // the one maximum_grade_text uses ('.' when none)
    std::string grade_text;                 // the grade and the feedback comment as the
    std::string comment_text;               // learning system holds them now, trimmed
    // Where the cells to fill stand in the worksheet's bytes; no value when
    // the row is shorter or the worksheet has no such column.
    std::optional<CsvSpan> grade_cell;
    std::optional<CsvSpan> comment_cell;
};

struct GradingWorksheet {
    std::string bytes;                  // the file as read, byte order mark and all
    char separator = ',';
    bool has_email = false;             // which of the optional columns it has
    bool has_id_number = false;
    bool has_username = false;
    bool has_feedback_comments = false;
    bool has_full_name = false;         // none under anonymous marking
    std::vector<WorksheetRow> rows;
};

// What the grade of one participant is.
struct WorksheetGrade {
    std::string participant;  // the digits of the identifier
    double fraction = 0;      // of the maximum grade, 0 to 1 (a value outside is taken as 0 or 1)
    std::string comment;      // UTF-8, for the feedback comments
    // The cells that stay as the worksheet has them: the teacher changed
    // them in the learning system after course wrote its own.
    bool keep_grade = false;
    bool keep_comment = false;
};

// No value when the bytes are not shaped as a worksheet (UTF-16, no such
// header, an identifier cell that is no word and number).
std::optional<GradingWorksheet> read_grading_worksheet(std::string_view bytes);

struct FilledWorksheet {
    std::string bytes;
    // Participants of the grades whose grade cell was left alone: their
    // row's maximum grade is empty or no number, their row has no grade
    // cell, or their fraction is no number. Their comment is written still.
    std::vector<std::string> grade_left_alone;
    // Participants of the grades that no row of the worksheet has.
    std::vector<std::string> not_in_worksheet;
};

// The worksheet's bytes with the grade cell and the feedback-comments cell
// of each row whose participant has a grade (the last one given, when one
// is given twice): the grade is fraction × the row's maximum grade to two
// decimals, with the decimal separator of the maximum grade's cell; the
// comment is quoted where CSV needs it or where the cell was quoted.
// Every other byte stays as it was.
[[nodiscard]] FilledWorksheet fill_grading_worksheet(const GradingWorksheet& sheet,
                                                     const std::vector<WorksheetGrade>& grades);

// fraction (0 to 1) × maximum to two decimals, with `separator` between:
// the grade as a filled worksheet holds it.
std::string worksheet_grade_text(double fraction, double maximum, char separator);

// Why the grade cell of `row` is left alone, for a person (Czech); no
// value when it is filled.
std::optional<std::string> why_grade_left_alone(const WorksheetRow& row);

// The value of a grade cell in hundredths ("85.00", "85,5", "90"); no
// value for an empty cell, "-" or text (a scale's item).
std::optional<long long> grade_hundredths(std::string_view cell);

// The bytes of fill_grading_worksheet alone.
[[nodiscard]] std::string filled_grading_worksheet(const GradingWorksheet& sheet,
                                                   const std::vector<WorksheetGrade>& grades);

}  // namespace zerizo::course

#endif
