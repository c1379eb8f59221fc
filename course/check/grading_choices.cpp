/*
 * Writes the grading choices as two lines of text, reads them back, and describes in Czech how two
 * sets of choices differ. On reading, the result starts from fallback choices and a line replaces
 * one only when it matches a known line exactly, so a damaged or partial file still gives usable
 * choices. chosen_now then lays the command line's switches over what was kept.
 */
#include "course/check/grading_choices.h"

namespace zerizo::course {

namespace {

// These words are file format: read_choices compares whole lines with them, so a change here needs
// the same change there.
std::string_view rule_word(CountingRule rule)
{
    return rule == CountingRule::best ? "best" : "latest";
}

std::string_view rule_text(CountingRule rule)
{
    return rule == CountingRule::best ? "nejlepší odevzdání" : "poslední odevzdání";
}

std::string_view feedback_text_of(bool student)
{
    return student ? "pro studenty (bez hodnot řešení)" : "pro učitele (s hodnotami řešení)";
}

}  // namespace

std::string choices_bytes(const GradingChoices& choices)
{
    std::string bytes = "rule ";
    bytes += rule_word(choices.rule);
    bytes += "\nfeedback ";
    bytes += choices.student_feedback ? "student" : "teacher";
    bytes += "\n";
    return bytes;
}

GradingChoices read_choices(std::string_view bytes, const GradingChoices& otherwise)
{
    // When a setting occurs twice, the later line wins.
    GradingChoices choices = otherwise;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        // A last line without a newline is still read; emptying `bytes` then ends the loop.
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        // Accepts a file saved with CRLF line ends, which would otherwise match nothing.
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (line == "rule latest")
            choices.rule = CountingRule::latest;
        else if (line == "rule best")
            choices.rule = CountingRule::best;
        else if (line == "feedback teacher")
            choices.student_feedback = false;
        else if (line == "feedback student")
            choices.student_feedback = true;
    }
    return choices;
}

GradingChoices chosen_now(const GradingChoices& kept, std::optional<CountingRule> rule,
                          std::optional<bool> student_feedback)
{
    GradingChoices now = kept;
    if (rule)
        now.rule = *rule;
    // Tests whether a switch was given, not its value: a given false must still replace a kept
    // true.
    if (student_feedback)
        now.student_feedback = *student_feedback;
    return now;
}

// From latest to best with the same feedback, this gives the single line "Započítává se: poslední
// odevzdání → nejlepší odevzdání".
std::string choice_changes(const GradingChoices& before, const GradingChoices& after)
{
    std::string said;
    if (before.rule != after.rule) {
        said += "Započítává se: ";
        said += rule_text(before.rule);
        said += " → ";
        said += rule_text(after.rule);
        said += "\n";
    }
    if (before.student_feedback != after.student_feedback) {
        said += "Rozbor v protocols/: ";
        said += feedback_text_of(before.student_feedback);
        said += " → ";
        said += feedback_text_of(after.student_feedback);
        said += "\n";
    }
    return said;
}

}  // namespace zerizo::course
