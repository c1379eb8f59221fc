// The judgement of a returned sheet against its solution, result by result.
//
// The protocol is the checker's, which pairs the lines of the two results
// blocks by their position. The grade pairs them by their label: each
// result of the solution is judged against the sheet's line that carries
// its label, by the checker's own reading of a line and its 5 % rule, so a
// deleted, added or moved line costs that line only. Where a result has no
// line of its label, the sheet's line at its place is taken when that
// line's label belongs to no result (a label the student mistyped). Where
// the two pairings judge a result differently, the grade says so.
//
// An answer that the rule does not accept against the solution is right
// all the same when it is what the inputs as printed give (within the rule
// of the value recomputed from them, or for an angle within the reach of
// their rounding, course/sheet/printed_inputs.h): the rounding of the
// inputs put it off, not the student. The protocol marks it; the grade
// accepts it and says why.
#ifndef ZERIZO_COURSE_SHEET_SHEET_JUDGEMENT_H
#define ZERIZO_COURSE_SHEET_SHEET_JUDGEMENT_H

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "checker/check_texts.h"
#include "course/sheet/printed_inputs.h"

namespace zerizo::course {

struct ResultVerdict {
    std::string label;           // of the solution's line, as line_label gives it
    std::string reference_line;  // the solution's line
    std::optional<std::size_t> sheet_line;  // the sheet's results-block line judged, from 0;
                                            // none: the sheet has no line for it
    std::string answer_line;     // that line as read; empty when none
    checker::Real48 answer;
    checker::Real48 reference;
    bool accepted = false;
    // Accepted though the solution's value is 5 % or more away: the answer
    // is what the printed (rounded) inputs give, and the reading of those
    // inputs, not the student, puts it off.
    bool from_printed = false;
    bool as_in_protocol = true;  // the protocol's line of this place says the same
};

struct SheetJudgement {
    checker::CheckResult protocol;        // the checker's bytes and its verdicts
    bool readable = false;                // the sheet has inputs and a results block
    std::vector<ResultVerdict> results;   // one per result of the solution, in its order
    // What the printed inputs give, result by result in the order of
    // `results`; none when the solution's lines are not those of its variant.
    std::optional<PrintedInputs> printed;
    std::vector<std::size_t> extra_lines; // sheet lines that no result took
    std::size_t accepted = 0;
    bool lines_moved = false;             // some result is judged on another line than
                                          // the protocol's pairing takes
    bool count_differs = false;           // the sheet has more or fewer result lines
};

// `solution` is the bytes of a zerizo_u.dat, `sheet` the 8-bit text of a
// returned sheet.
SheetJudgement judge_sheet(std::string_view solution, std::string_view sheet);

}  // namespace zerizo::course

#endif
