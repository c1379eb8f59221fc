/*
 * Keeps two views of past problems: the set listed last, which decides new or old, and the ordered
 * list of all earlier ones, from which the resolved are found. Problems are compared as whole
 * lines, so a change of wording makes a new problem and resolves the old one.
 */
#include "course/check/problem_history.h"

#include <algorithm>

namespace zerizo::course {

std::vector<std::string> problem_lines(std::string_view text)
{
    std::vector<std::string> lines;
    while (!text.empty()) {
        // Without a line end the find gives npos, cut here to the size; the min below likewise
        // keeps the last step within the text.
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!line.empty())
            lines.emplace_back(line);
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

std::string history_bytes(const ProblemHistory& history)
{
    std::string bytes;
    // Only `earlier` is walked, so a problem must be in it even when it is in `last`; read_history
    // and history_after both keep to that.
    for (const std::string& line : history.earlier)
        bytes += (history.last.count(line) ? "+ " : "- ") + line + "\n";
    return bytes;
}

ProblemHistory read_history(std::string_view bytes)
{
    ProblemHistory history;
    std::set<std::string> seen;
    for (const std::string& line : problem_lines(bytes)) {
        if (line.size() < 3 || (line[0] != '+' && line[0] != '-') || line[1] != ' ')
            continue;
        std::string problem = line.substr(2);
        // The mark counts before duplicates are dropped, so a "+ " line still enters `last` when
        // the same problem stood earlier as "- ".
        if (line[0] == '+')
            history.last.insert(problem);
        if (seen.insert(problem).second)
            history.earlier.push_back(std::move(problem));
    }
    return history;
}

ProblemHistory history_after(std::string_view problems, const ProblemHistory& before)
{
    ProblemHistory history;
    // `last` is not carried over: with A and B earlier and a list of B and C, `last` becomes B and
    // C, `earlier` A, B and C.
    history.earlier = before.earlier;
    std::set<std::string> seen(before.earlier.begin(), before.earlier.end());
    for (std::string& line : problem_lines(problems)) {
        // Both sets take their copy before the line may be moved from.
        history.last.insert(line);
        if (seen.insert(line).second)
            history.earlier.push_back(std::move(line));
    }
    return history;
}

bool new_problem(const ProblemHistory& history, const std::string& line)
{
    return history.last.count(line) == 0;
}

std::string new_problems(const std::vector<std::string>& current, const ProblemHistory& history)
{
    std::string text;
    for (const std::string& line : current)
        if (new_problem(history, line))
            text += line + "\n";
    return text;
}

std::size_t old_problems(const std::vector<std::string>& current, const ProblemHistory& history)
{
    return static_cast<std::size_t>(std::count_if(
        current.begin(), current.end(),
        [&](const std::string& line) { return !new_problem(history, line); }));
}

std::vector<std::string> resolved_problems(const std::vector<std::string>& current,
                                           const ProblemHistory& history)
{
    const std::set<std::string> now(current.begin(), current.end());
    std::vector<std::string> resolved;
    for (const std::string& line : history.earlier)
        if (now.count(line) == 0)
            resolved.push_back(line);
    return resolved;
}

}  // namespace zerizo::course
