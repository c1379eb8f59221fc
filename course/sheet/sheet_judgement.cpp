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

namespace {

// The labels of a results block, as they are compared.
std::vector<std::string> labels_of(const std::vector<std::string>& results)
{
    std::vector<std::string> labels;
    labels.reserve(results.size());
    for (const std::string& line : results)
        labels.push_back(comparable(line_label(line)));
    return labels;
}

// What a student gets from the inputs as printed, result by result, when
// the solution's lines are those of its variant; else no value.
std::optional<PrintedInputs> printed_for(std::string_view solution,
                                         const std::vector<std::string>& result_labels)
{
    std::optional<PrintedInputs> printed = recompute_from_printed(solution);
    if (!printed)
        return printed;
    const std::span<const QuantityLine> lines = result_lines(printed->variant);
    bool same = lines.size() == result_labels.size();
    for (std::size_t i = 0; same && i < lines.size(); ++i)
        same = result_labels[i] == comparable(lines[i].label);
    if (!same)
        printed.reset();
    return printed;
}

// The sheet's lines and which of them a result took so far.
struct SheetPairing {
    const std::vector<std::string>& result_labels;
    std::vector<std::string> sheet_labels;
    std::vector<bool> taken;

    bool is_result_label(const std::string& label) const
    {
        return std::find(result_labels.begin(), result_labels.end(), label) !=
               result_labels.end();
    }

    // The sheet's line of result i: the first line of its label that no
    // earlier result took, else the line at its place when its label is
    // no result's.
    std::optional<std::size_t> take_line(std::size_t i)
    {
        std::optional<std::size_t> line;
        for (std::size_t s = 0; s < sheet_labels.size() && !line; ++s)
            if (!taken[s] && sheet_labels[s] == result_labels[i])
                line = s;
        if (!line && i < sheet_labels.size() && !taken[i] && !is_result_label(sheet_labels[i]))
            line = i;
        if (line)
            taken[*line] = true;
        return line;
    }
};

// Result i's answer judged: accepted against the solution, or, off it,
// as what the printed inputs give (their rounding put it off, not the
// student).
void judge_answer(ResultVerdict& v, const std::string& answer_line,
                  const std::optional<PrintedInputs>& printed, std::size_t i)
{
    v.answer_line = answer_line;
    v.answer = checker::value_of_line(v.answer_line);
    v.accepted = checker::is_accepted(v.answer, v.reference);
    if (!v.accepted && printed && holds_number(v.answer_line) &&
        printed_inputs_give(v.answer, printed->results[i])) {
        v.accepted = true;
        v.from_printed = true;
    }
}

// Whether the protocol's verdict at place i agrees with `accepted`: the
// pair that begins the i-th line behind the head, unless that pair meets
// a marker line.
bool as_in_protocol(const std::vector<checker::Verdict>& pairs, std::size_t i, bool accepted)
{
    const bool protocol_judged = i < pairs.size() && !is_marker_line(pairs[i].reference_line) &&
                                 !is_marker_line(pairs[i].answer_line);
    const bool protocol_accepts = protocol_judged && pairs[i].accepted;
    return protocol_accepts == accepted;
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

    const std::vector<std::string> result_labels = labels_of(reference->results);
    SheetPairing pairing{result_labels, labels_of(answer->results),
                         std::vector<bool>(answer->results.size(), false)};
    j.printed = printed_for(solution, result_labels);
    for (std::size_t i = 0; i < reference->results.size(); ++i) {
        ResultVerdict v;
        v.label = std::string(line_label(reference->results[i]));
        v.reference_line = reference->results[i];
        v.reference = checker::value_of_line(v.reference_line);
        v.sheet_line = pairing.take_line(i);
        if (v.sheet_line)
            judge_answer(v, answer->results[*v.sheet_line], j.printed, i);
        v.as_in_protocol = as_in_protocol(j.protocol.verdicts, i, v.accepted);
        if (v.sheet_line != i)
            j.lines_moved = true;
        j.accepted += v.accepted ? 1 : 0;
        j.results.push_back(std::move(v));
    }
    for (std::size_t s = 0; s < pairing.taken.size(); ++s)
        if (!pairing.taken[s])
            j.extra_lines.push_back(s);
    return j;
}

}  // namespace zerizo::course
