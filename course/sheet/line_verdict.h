// The verdict on one judged result line of a sheet, in the words that the
// feedback text (course/sheet/feedback.h) and the class report
// (course/pages/class_report.h) both give it: each says it in its own
// layout, with these words and these choices of what to say.
#ifndef ZERIZO_COURSE_SHEET_LINE_VERDICT_H
#define ZERIZO_COURSE_SHEET_LINE_VERDICT_H

#include <string>
#include <string_view>
#include <vector>

#include "course/sheet/slips.h"

namespace zerizo::course {

enum class LineState { missing, accepted, wrong };

struct LineVerdict {
    LineState state = LineState::wrong;
    std::string_view word;  // "chybí", "v pořádku", "chybně"
    // Missing: why ("řádek s tímto popiskem v listu není"); accepted: from
    // the printed values ("správně z vytištěných hodnot"), or empty.
    std::string_view reason;
    // Accepted: what the reading noticed behind the number, to heed
    // (reading_note), or empty.
    std::string caution;
    // Wrong: the texts of the slips found; none: no cause was found.
    std::vector<std::string_view> causes;
    std::string_view detail;  // wrong with a cause: its detail for the reader, or empty
};

// What the reader is told in front of `caution`.
inline constexpr std::string_view caution_word = "pozor";
// What a wrong line without a cause found says in place of the causes.
inline constexpr std::string_view cause_not_found = "nenalezena; projděte výpočet tohoto kroku";

// The verdict on `line`, with `finding` its slips (none: nothing was
// looked for). `for_teacher` picks the detail that names the values put
// right; a student's detail has none of them.
LineVerdict line_verdict(const JudgedLine& line, const SlipFinding* finding, bool for_teacher);

}  // namespace zerizo::course

#endif
