#include "course/sheet/sheet_judgement.h"

#include <algorithm>
#include <optional>
#include <span>

#include "checker/checker.h"
#include "course/sheet/printed_inputs.h"
#include "generator/output/quantity_lines.h"
#include "generator/output/report_reading.h"

namespace zerizo::course {

namespace {

// Labels compared as a person reads them: without blanks, in any case.
std::string comparable(std::string_view label)
{
    std::string text;
    for (const char c : label)
        if (c != ' ' && c != '\t')
            text.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    return text;
}

// Whether the answer field of a line holds a number at all. A blank field
// reads as 0, which the reach of an angle near 0 holds: it stays wrong.
bool holds_number(std::string_view line)
{
    for (const char c : checker::value_text(line)) {
        if (c >= '0' && c <= '9')
            return true;
        if (c != ' ' && c != '+' && c != '-' && c != '.')
            return false;
    }
    return false;
}

}  // namespace

SheetJudgement judge_sheet(std::string_view solution, std::string_view sheet)
{
    SheetJudgement j;
    j.protocol = checker::check_texts(solution, sheet);
    const std::optional<ReportFacts> reference = read_report(solution);
    const std::optional<ReportFacts> answer = read_report(sheet);
    if (!reference || !answer || !answer->has_results_block)
        return j;
    j.readable = true;
    j.count_differs = answer->results.size() != reference->results.size();

    std::vector<std::string> result_labels;
    for (const std::string& line : reference->results)
        result_labels.push_back(comparable(line_label(line)));
    std::vector<std::string> sheet_labels;
    for (const std::string& line : answer->results)
        sheet_labels.push_back(comparable(line_label(line)));
    std::vector<bool> taken(answer->results.size(), false);
    const auto is_result_label = [&](const std::string& label) {
        return std::find(result_labels.begin(), result_labels.end(), label) !=
               result_labels.end();
    };

    // What a student gets from the inputs as printed, result by result,
    // when the solution's lines are those of its variant.
    std::optional<PrintedInputs>& printed = j.printed;
    printed = recompute_from_printed(solution);
    if (printed) {
        const std::span<const QuantityLine> lines = result_lines(printed->variant);
        bool same = lines.size() == reference->results.size();
        for (std::size_t i = 0; same && i < lines.size(); ++i)
            same = result_labels[i] == comparable(lines[i].label);
        if (!same)
            printed.reset();
    }

    for (std::size_t i = 0; i < reference->results.size(); ++i) {
        ResultVerdict v;
        v.label = std::string(line_label(reference->results[i]));
        v.reference_line = reference->results[i];
        v.reference = checker::value_of_line(v.reference_line);
        // The first line of its label that no earlier result took.
        for (std::size_t s = 0; s < sheet_labels.size() && !v.sheet_line; ++s)
            if (!taken[s] && sheet_labels[s] == result_labels[i])
                v.sheet_line = s;
        // Else the line at its place, when its label is no result's.
        if (!v.sheet_line && i < sheet_labels.size() && !taken[i] &&
            !is_result_label(sheet_labels[i]))
            v.sheet_line = i;
        if (v.sheet_line) {
            taken[*v.sheet_line] = true;
            v.answer_line = answer->results[*v.sheet_line];
            v.answer = checker::value_of_line(v.answer_line);
            v.accepted = checker::is_accepted(v.answer, v.reference);
            // Off the solution, yet what the printed inputs give: the
            // rounding of the inputs put it off, not the student.
            if (!v.accepted && printed && holds_number(v.answer_line) &&
                printed_inputs_give(v.answer, printed->results[i])) {
                v.accepted = true;
                v.from_printed = true;
            }
        }
        // The protocol's verdict at this place: the pair that begins the
        // i-th line behind the head, unless that pair meets a marker line.
        const std::vector<checker::Verdict>& pairs = j.protocol.verdicts;
        const bool protocol_judged = i < pairs.size() && !is_marker_line(pairs[i].reference_line) &&
                                     !is_marker_line(pairs[i].answer_line);
        const bool protocol_accepts = protocol_judged && pairs[i].accepted;
        v.as_in_protocol = protocol_accepts == v.accepted;
        if (v.sheet_line != i)
            j.lines_moved = true;
        j.accepted += v.accepted ? 1 : 0;
        j.results.push_back(std::move(v));
    }
    for (std::size_t s = 0; s < taken.size(); ++s)
        if (!taken[s])
            j.extra_lines.push_back(s);
    return j;
}

}  // namespace zerizo::course
