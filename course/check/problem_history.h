// The problems of earlier gradings of a class, against which a grading
// tells its problems new and old: a check says on standard error only the
// problems that the last grading did not list, and the report sets the
// open problems apart from those resolved (listed by an earlier grading,
// not by this one).
//
// Each grading lists its problems in submissions/problems.txt, one line
// each as the summary says it. Before a grading writes anything, the
// history it is told against is kept in submissions/problems_before.txt:
// when the last grading was finished (its stamp is there), that grading's
// problems.txt and the history it was told against; else the history kept
// by the grading that was stopped on its way, so that the grading made
// again tells the same. A class of an older grading, without that file,
// has its problems.txt as its whole history.
#ifndef ZERIZO_COURSE_CHECK_PROBLEM_HISTORY_H
#define ZERIZO_COURSE_CHECK_PROBLEM_HISTORY_H

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace zerizo::course {

inline constexpr std::string_view problems_before_name = "problems_before.txt";

struct ProblemHistory {
    std::set<std::string> last;        // the problems of the last grading
    std::vector<std::string> earlier;  // every problem of any earlier grading, first listed first
};

// The lines of a list of problems; no empty ones.
std::vector<std::string> problem_lines(std::string_view text);

// The bytes of problems_before.txt: a line per problem of `earlier`, "+ "
// in front of one of the last grading, "- " of an older one only.
std::string history_bytes(const ProblemHistory& history);
ProblemHistory read_history(std::string_view bytes);

// The history of the grading after the one that listed `problems` and was
// told against `before`.
ProblemHistory history_after(std::string_view problems, const ProblemHistory& before);

// A problem that the last grading did not list.
bool new_problem(const ProblemHistory& history, const std::string& line);

// The problems of `current` that the last grading did not list, a line each.
std::string new_problems(const std::vector<std::string>& current, const ProblemHistory& history);

// How many of `current` the last grading listed.
std::size_t old_problems(const std::vector<std::string>& current, const ProblemHistory& history);

// The problems of earlier gradings that `current` does not have, in the
// order they were first listed.
std::vector<std::string> resolved_problems(const std::vector<std::string>& current,
                                           const ProblemHistory& history);

}  // namespace zerizo::course

#endif
