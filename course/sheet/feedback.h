// The feedback of one judged sheet for its student: every judged line with
// its value as read, its deviation from the solution and, for a marked
// line, the slip that explains it (course/sheet/slips.h). `course check` writes
// it as rozbor.txt beside the protocol; the class report shows it.
#ifndef ZERIZO_COURSE_SHEET_FEEDBACK_H
#define ZERIZO_COURSE_SHEET_FEEDBACK_H

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "checker/check_texts.h"
#include "course/sheet/sheet_judgement.h"
#include "course/sheet/slips.h"

namespace zerizo::course {

inline constexpr std::string_view feedback_file_name = "rozbor.txt";

struct Feedback {
    SheetLines sheet;                   // the judged lines
    std::vector<SlipFinding> findings;  // one per judged line
    std::size_t accepted = 0;
};

// The feedback of a sheet judged against `solution` (the bytes of its
// zerizo_u.dat), result by result. No value when the solution has no
// readable inputs or the sheet no results block.
std::optional<Feedback> sheet_feedback(std::string_view solution,
                                       const SheetJudgement& judgement);

// The deviation of an answer from its reference in percent, as text:
// "+12.5 %", "0.0 %" (never "-0.0 %"); near the bound of the rule with the
// digits that show its side, "+5.003 %"; "0 %" when both are 0; "—" when
// the reference is 0 and the answer is not.
std::string deviation_text(double answer, double reference);

// A value as the feedback prints it, in the notation of the sheets:
// "2.777E+0007", with up to 6 significant digits (sheet_number).
std::string value_text(double value);

// Who reads a feedback text: the teacher sees the solution's values, the
// deviations and the values put right; a student, who may hand in again,
// sees what was read from his lines, which are wrong and the slips named.
enum class FeedbackReader { teacher, student };

// The Czech plain text of the feedback file, UTF-8.
std::string feedback_text(const Feedback& feedback, std::string_view student,
                          FeedbackReader reader = FeedbackReader::teacher);

// An 8-bit line of a sheet or a protocol as UTF-8: the checker's mark 0xDB
// as "█", a line that is UTF-8 already as it is, any other byte above 127
// as its Latin-1 character; control characters other than a tab are left
// out.
std::string display_line(std::string_view line);

}  // namespace zerizo::course

#endif
