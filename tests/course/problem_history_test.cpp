// The problems of a grading told against the gradings before it: new,
// still open, resolved; and the history kept between them.
#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <vector>

#include "course/check/grading_files.h"
#include "course/base/files.h"
#include "course/check/problem_history.h"

namespace zerizo::course {
namespace {

TEST(ProblemHistory, EachGradingIsToldAgainstTheOnesBefore)
{
    // Three gradings one after another: what each lists.
    const std::vector<std::string> gradings = {
        "novak: a\ntichy: b\n",
        "tichy: b\nmala: c\n",
        "novak: a\nbez: d\n",
    };
    const struct {
        std::string fresh;                  // new since the last grading
        std::size_t old;                    // still open since it
        std::vector<std::string> resolved;  // of any earlier grading
    } expected[] = {
        {"novak: a\ntichy: b\n", 0, {}},
        {"mala: c\n", 1, {"novak: a"}},
        // novak: a comes back: the last grading had it not, so it is new.
        {"novak: a\nbez: d\n", 0, {"tichy: b", "mala: c"}},
    };
    ProblemHistory history;
    for (std::size_t g = 0; g < gradings.size(); ++g) {
        const std::vector<std::string> current = problem_lines(gradings[g]);
        EXPECT_EQ(new_problems(current, history), expected[g].fresh) << g;
        EXPECT_EQ(old_problems(current, history), expected[g].old) << g;
        EXPECT_EQ(resolved_problems(current, history), expected[g].resolved) << g;
        // Kept in its file and read back, the history is the same.
        const ProblemHistory kept = read_history(history_bytes(history));
        EXPECT_EQ(kept.last, history.last) << g;
        EXPECT_EQ(kept.earlier, history.earlier) << g;
        history = history_after(gradings[g], kept);
    }
    // Of the last grading "+", of an older one only "-".
    EXPECT_EQ(history_bytes(history), "+ novak: a\n- tichy: b\n- mala: c\n+ bez: d\n");
}

TEST(ProblemHistory, TheLastGradingsProblemsAreKeptAsTheyCame)
{
    // A line of problems.txt with CR LF, an empty line, a line of the
    // history that is not one.
    EXPECT_EQ(problem_lines("a: 1\r\n\nb: 2"), (std::vector<std::string>{"a: 1", "b: 2"}));
    const ProblemHistory h = read_history("+ a: 1\nkdo ví\n- b: 2\n+ a: 1\n");
    EXPECT_EQ(h.earlier, (std::vector<std::string>{"a: 1", "b: 2"}));
    EXPECT_EQ(h.last, (std::set<std::string>{"a: 1"}));
    // An older class folder: its problems.txt alone is its history.
    const ProblemHistory old = history_after("a: 1\nb: 2\n", {});
    EXPECT_EQ(old.earlier, (std::vector<std::string>{"a: 1", "b: 2"}));
    EXPECT_EQ(old.last.size(), 2u);
}

TEST(ProblemHistory, ACommandSaysTheNewOnesAndCountsTheOld)
{
    const ProblemHistory history = history_after("novak: a\ntichy: b\n", {});
    // The paths as the system writes them ("\\" between the folders on Windows).
    const std::string report = text_of(std::filesystem::path("kurz") / "report.html");
    const std::string problems =
        text_of(std::filesystem::path("kurz") / "submissions" / "problems.txt");
    EXPECT_EQ(said_new_problems("novak: a\ntichy: b\nmala: c\n", history, "kurz", "check"),
              "course check: mala: c\n"
              "course check: problémů z minulého hodnocení stále otevřených: 2 (všechny otevřené "
              "jsou v " + report + " a " + problems + ")\n");
    EXPECT_EQ(said_new_problems("mala: c\n", history, "kurz", "grades"), "course grades: mala: c\n");
    EXPECT_EQ(said_new_problems("", history, "kurz", "check"), "");
}

}  // namespace
}  // namespace zerizo::course
