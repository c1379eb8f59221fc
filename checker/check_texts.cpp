#include "checker/check_texts.h"

#include "checker/judgement.h"
#include "checker/line_value.h"
#include "checker/protocol_line.h"
#include "checker/section_marker.h"
#include "common/text_lines.h"

namespace zerizo::checker {

namespace {

// Copies the reference head into `protocol` and leaves `lines` behind it.
void copy_head(LineReader& lines, std::string& protocol)
{
    bool at_marker = false;
    while (!lines.at_end() && !at_marker) {
        const std::string_view line = lines.read_line();
        append_line(protocol, line);
        at_marker = has_section_marker(line);
    }
}

}  // namespace

std::string protocol_head(std::string_view reference)
{
    LineReader lines(reference);
    std::string head;
    copy_head(lines, head);
    return head;
}

CheckResult check_texts(std::string_view reference, std::string_view answer)
{
    CheckResult result;
    LineReader reference_lines(reference);
    LineReader answer_lines(answer);

    copy_head(reference_lines, result.protocol);

    // The answer head (assignment text and inputs) is not compared.
    bool answer_at_marker = false;
    while (!answer_lines.at_end() && !answer_at_marker)
        answer_at_marker = has_section_marker(answer_lines.read_line());

    // Pairs by position. The pair in which a marker shows is still judged
    // and written; for two files of one run that is the pair of closing
    // plus lines, both 0, so the protocol ends with the answer's one.
    bool reference_at_marker = false;
    answer_at_marker = false;
    while (!reference_lines.at_end() && !reference_at_marker && !answer_lines.at_end() &&
           !answer_at_marker) {
        Verdict v;
        v.answer_line = answer_lines.read_line();
        answer_at_marker = has_section_marker(v.answer_line);
        v.reference_line = reference_lines.read_line();
        reference_at_marker = has_section_marker(v.reference_line);
        v.answer = value_of_line(v.answer_line);
        v.reference = value_of_line(v.reference_line);
        v.accepted = is_accepted(v.answer, v.reference);
        append_line(result.protocol, protocol_line(v.answer_line, v.accepted));
        result.verdicts.push_back(std::move(v));
    }
    return result;
}

}  // namespace zerizo::checker
