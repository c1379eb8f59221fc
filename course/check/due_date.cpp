/*
 * Compares hand-in times with a due date, words the delay, and carries the due date through a line
 * of the stamp. Times stay texts and become seconds only inside seconds_of, on which every
 * comparison rests. due_stamp_line and due_of_stamp are a pair: a change to the line's layout must
 * be made in both.
 */
#include "course/check/due_date.h"

#include <cctype>

#include "course/check/check_clock.h"

namespace zerizo::course {

namespace {

// Seconds since 1970 of "YYYY-MM-DD HH:MM" or "YYYY-MM-DD HH:MM:SS" read
// as one clock without a zone, the record's (course/check/check_clock.h);
// no value for any other text.
std::optional<long long> seconds_of(std::string_view text)
{
    if (text.size() == 16)
        return utc_seconds(std::string(text) + ":00");
    if (text.size() != 19)
        return std::nullopt;
    return utc_seconds(text);
}

}  // namespace

std::optional<std::string> due_time_of(std::string_view text)
{
    // A text with seconds is refused here although seconds_of reads it. The result has 19
    // characters, the length that due_of_stamp expects.
    if (text.size() != 16 || !seconds_of(text))
        return std::nullopt;
    return std::string(text) + ":00";
}

std::optional<LateRule> late_rule_of(std::string_view text)
{
    if (text == "mark")
        return LateRule::mark;
    if (text == "ignore")
        return LateRule::ignore;
    return std::nullopt;
}

std::string due_text(const DueDate& due)
{
    return due.time.substr(0, 16);
}

bool after_due(std::string_view time, const DueDate& due)
{
    const std::optional<long long> at = seconds_of(time);
    const std::optional<long long> limit = seconds_of(due.time);
    // Strictly later: with a limit of 12:00:00, a sheet of 12:00:00 is in time and one of 12:00:01
    // is late. A time that cannot be read is not late.
    return at && limit && *at > *limit;
}

std::string lateness_text(std::string_view time, const DueDate& due)
{
    const std::optional<long long> at = seconds_of(time);
    const std::optional<long long> limit = seconds_of(due.time);
    if (!at || !limit || *at <= *limit)
        return {};
    long long left = *at - *limit;
    std::string text;
    // Each call takes its whole units and leaves the rest to the next, so the units must go from
    // large to small. 93784 s gives "1 d 2 h 3 min" and the last 4 s are dropped; seconds are
    // written only for a delay under a minute.
    const auto in_units = [&](long long unit, const char* name) {
        // Piece by piece: g++ 12 sees a false overlap in a short literal
        // plus a string (-Wrestrict).
        if (left >= unit) {
            if (!text.empty())
                text += ' ';
            text += std::to_string(left / unit);
            text += ' ';
            text += name;
            left %= unit;
        }
    };
    in_units(86400, "d");
    in_units(3600, "h");
    in_units(60, "min");
    if (text.empty())
        in_units(1, "s");
    return text;
}

std::string worksheet_late_note(std::string_view status)
{
    std::size_t dash = status.rfind(" - ");
    std::size_t width = 3;
    // The last separator of either kind wins. An en dash is three bytes in UTF-8, so with its
    // blanks it is 5 wide: "Submitted - 2 days late" gives "2 days late".
    if (const std::size_t en = status.rfind(" \xE2\x80\x93 ");  // an en dash
        en != std::string_view::npos && (dash == std::string_view::npos || en > dash))
        dash = en, width = 5;
    if (dash == std::string_view::npos)
        return {};
    std::string_view note = status.substr(dash + width);
    while (!note.empty() && (note.back() == ' ' || note.back() == '\t'))
        note.remove_suffix(1);
    while (!note.empty() && note.front() == ' ')
        note.remove_prefix(1);
    const auto ends_with_word = [&](std::string_view word) {
        if (note.size() < word.size())
            return false;
        const std::string_view tail = note.substr(note.size() - word.size());
        for (std::size_t i = 0; i < word.size(); ++i)
            if (static_cast<char>(std::tolower(static_cast<unsigned char>(tail[i]))) != word[i])
                return false;
        // The word must stand alone: "2 days late" passes, "translate" does not.
        return note.size() == word.size() || note[note.size() - word.size() - 1] == ' ';
    };
    if (ends_with_word("late") || ends_with_word("pozdě"))
        return std::string(note);
    return {};
}

std::string due_stamp_line(const std::optional<DueDate>& due)
{
    if (!due)
        return {};
    return "due " + due->time + (due->late == LateRule::ignore ? " ignore\n" : " mark\n");
}

std::optional<DueDate> due_of_stamp(std::string_view stamp)
{
    std::size_t at = 0;
    while (at < stamp.size()) {
        std::size_t end = stamp.find('\n', at);
        if (end == std::string_view::npos)
            end = stamp.size();
        // Read by fixed places: the time at 4 to 22, a blank at 23, the rule from 24 to the line's
        // end. Lines that do not fit are skipped, and the first that does is taken.
        const std::string_view line = stamp.substr(at, end - at);
        // "due YYYY-MM-DD HH:MM:SS RULE"
        if (line.starts_with("due ") && line.size() > 24 && line[23] == ' ') {
            const std::string_view time = line.substr(4, 19);
            const std::optional<LateRule> rule = late_rule_of(line.substr(24));
            if (seconds_of(time) && rule)
                return DueDate{std::string(time), *rule};
        }
        at = end + 1;
    }
    return std::nullopt;
}

}  // namespace zerizo::course
