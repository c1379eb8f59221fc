/*
 * Sorts one judged line into missing, accepted or wrong, returning at the first that holds, so
 * fields of the other states stay empty.
 */
#include "course/sheet/line_verdict.h"

namespace zerizo::course {

LineVerdict line_verdict(const JudgedLine& line, const SlipFinding* finding, bool for_teacher)
{
    LineVerdict verdict;
    if (line.missing) {
        verdict.state = LineState::missing;
        verdict.word = "chybí";
        verdict.reason = "řádek s tímto popiskem v listu není";
        return verdict;
    }
    if (line.accepted) {
        verdict.state = LineState::accepted;
        verdict.word = "v pořádku";
        if (line.from_printed)
            verdict.reason = "správně z vytištěných hodnot";
        // A decimal comma or other text behind the number of an accepted
        // line is said all the same.
        verdict.caution = reading_note(line);
        return verdict;
    }
    verdict.state = LineState::wrong;
    verdict.word = "chybně";
    // Causes stay empty here, and line_text in feedback.cpp then prints cause_not_found.
    if (finding == nullptr || finding->slips.empty())
        return verdict;
    for (const Slip slip : finding->slips)
        verdict.causes.push_back(slip_row(slip).text);
    // The verdict keeps a view of this text, not a copy, so the finding's text must outlive it.
    verdict.detail = for_teacher ? finding->detail : finding->student_detail;
    return verdict;
}

}  // namespace zerizo::course
