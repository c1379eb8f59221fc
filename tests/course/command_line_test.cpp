// The command line of the course program, run in process: every way a
// command line is refused gives its own message and the usage of its
// sub-command and touches no file; --help and --version print on standard
// output; the options handed to each sub-command are those of its
// arguments; and the help names exactly what the parser takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/program_info.h"
#include "course/base/exit_codes.h"
#include "course/base/files.h"
#include "course/cli/option_table.h"
#include "course/cli/run_course.h"
#include "tests/support/files.h"

namespace zerizo::course {
namespace {

namespace fs = std::filesystem;

// The current directory set to `folder` for the life of the object.
class InFolder {
public:
    // The initializer list reads the current directory before the body changes it, so before_
    // holds the place to return to. Swapping the two would make the destructor "return" to the
    // temporary folder.
    explicit InFolder(const fs::path& folder) : before_(fs::current_path())
    {
        // The throwing form is meant to stop the test at once if the folder cannot be entered. The
        // object is then never complete, so its destructor does not run and has nothing to undo.
        fs::current_path(folder);
    }
    // A copy would set the directory back when it ends, while the first object is still meant to
    // hold it, so there is exactly one owner of the change.
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;
    ~InFolder()
    {
        // The overload with an error code does not throw. An exception leaving a destructor would
        // end the whole test program, so a failed return is passed over instead.
        std::error_code ignored;
        fs::current_path(before_, ignored);
    }

private:
    fs::path before_;
};

std::string first_line(const std::string& text)
{
    // Without a line break find gives npos, and substr then takes the whole text; an empty text
    // gives an empty line. "course: x\nPoužití" gives "course: x", without the break.
    return text.substr(0, text.find('\n'));
}

// What one run leaves behind. The two streams are kept apart so that a test can also claim that
// the other one stayed empty.
struct CourseRun {
    int exit_code;
    std::string out;
    std::string err;
};

// Runs the whole program in process with string streams in place of the standard ones. The
// program's name is an argument of its own, so args begins with the sub-command and not with a
// program path.
CourseRun run_line(const std::vector<std::string>& args)
{
    std::ostringstream out;
    std::ostringstream err;
    const int code = run_course(args, "course", out, err);
    return {code, out.str(), err.str()};
}

// Labels a failed case by its arguments, each in brackets so that their borders show: {"make",
// "r.csv"} gives [make][r.csv], and no arguments give an empty text.
std::string joined(const std::vector<std::string>& args)
{
    std::string text;
    for (const std::string& arg : args)
        text += "[" + arg + "]";
    return text;
}

// The help that goes with a sub-command's name; the whole program's for "".
std::string help_of(std::string_view command)
{
    // A name that is no row of the table gives null, and the program's help takes its place. The
    // cases with "" as their usage_of rely on this, so no row may have an empty name.
    const CommandRule* rule = find_command(command);
    return rule != nullptr ? command_help(*rule) : program_help();
}

// Whether `text` names the switch as a word of its own: "--out" is not
// named by "--outer".
bool names_switch(const std::string& text, std::string_view name)
{
    // The first hit may lie inside a longer switch, so the search goes on one character further
    // until nothing is left. Looking for "--late" in "[--latest] [--late mark|ignore]" passes over
    // the first hit, where an "s" follows, and accepts the second.
    for (std::size_t at = text.find(name); at != std::string::npos;
         at = text.find(name, at + 1)) {
        const std::size_t end = at + name.size();
        // The test for the end of the text comes first, since text[end] is looked at only after
        // it. The cast is needed because the Czech help has bytes above 127, which may be negative
        // as char and are not valid for isalnum. A hyphen continues the word, so "--out" is not
        // found in "--out-dir".
        const bool word_ends =
            end == text.size() ||
            !(std::isalnum(static_cast<unsigned char>(text[end])) != 0 || text[end] == '-');
        // Only the start of the text, a space or the opening bracket of a usage line may stand
        // before a switch. Help that put a switch after another character, such as a quote or a
        // line break, would not count as naming it.
        const bool word_starts = at == 0 || text[at - 1] == ' ' || text[at - 1] == '[';
        if (word_starts && word_ends)
            return true;
    }
    return false;
}

// The stream that a case expects its text on; the other one must stay empty.
enum class Shown { err, out };

// Each case is a whole run compared in full: exit code, the text on one stream and nothing on the
// other. A refusal is its one-line message followed by the help of usage_of, so a new message
// needs only its first line here, while the help text is taken from the same functions that the
// program's table feeds.
TEST(CommandLine, EachRefusalHelpAndVersionInProcess)
{
    // Built once, because it serves both as the expected line of the version cases and as the mark
    // by which the loop tells them from the help cases.
    const std::string version = "course (zerizo) " + std::string(package_version());
    const struct {
        std::vector<std::string> args;
        int exit_code;
        Shown shown;
        // An owning string, since the version cases put in a text made at run time. The member
        // does not hide the function first_line, which the loop below calls by its plain name.
        std::string first_line;
        std::string_view usage_of;  // the sub-command whose text follows; "" the program's
    } cases[] = {
        // No sub-command, or none of the table.
        {{}, 1, Shown::err, "course: chybí příkaz", ""},
        {{"grade"}, 1, Shown::err, "course: neznámý příkaz grade", ""},
        {{"Make", "r.csv"}, 1, Shown::err, "course: neznámý příkaz Make", ""},
        {{"--excel", "kurz"}, 1, Shown::err, "course: neznámý přepínač --excel", ""},
        {{"grade", "--help"}, 1, Shown::err, "course: neznámý příkaz grade", ""},
        // course make
        {{"make"}, 1, Shown::err, "course: chybí parametr SEZNAM", "make"},
        {{"make", "--allow-changes"}, 1, Shown::err, "course: chybí parametr SEZNAM", "make"},
        {{"make", "r.csv", "kurz", "navíc"}, 1, Shown::err, "course: příliš mnoho parametrů: navíc",
         "make"},
        {{"make", "r.csv", "--templates"}, 1, Shown::err,
         "course: přepínač --templates potřebuje hodnotu: SLOŽKA", "make"},
        {{"make", "r.csv", "--templates", "--allow-changes"}, 1, Shown::err,
         "course: přepínač --templates potřebuje hodnotu: SLOŽKA", "make"},
        {{"make", "r.csv", "--excel"}, 1, Shown::err, "course: neznámý přepínač --excel", "make"},
        {{"make", "r.csv", "--templates=t"}, 1, Shown::err,
         "course: neznámý přepínač --templates=t", "make"},
        {{"make", "r.csv", "--allow-changes", "kurz", "--allow-changes"}, 1, Shown::err,
         "course: přepínač --allow-changes je zadán dvakrát", "make"},
        {{"make", "--templates", "a", "r.csv", "--templates", "b"}, 1, Shown::err,
         "course: přepínač --templates je zadán dvakrát", "make"},
        // course check, both forms
        {{"check"}, 1, Shown::err, "course: chybí parametr SLOŽKA", "check"},
        {{"check", "kurz"}, 1, Shown::err, "course: chybí parametr ODEVZDANÉ", "check"},
        {{"check", "--collection", "v.dat"}, 1, Shown::err, "course: chybí parametr ODEVZDANÉ",
         "check"},
        {{"check", "--collection"}, 1, Shown::err,
         "course: přepínač --collection potřebuje hodnotu: SOUBOR", "check"},
        {{"check", "--collection", "v.dat", "--out", "--excel", "listy"}, 1, Shown::err,
         "course: přepínač --out potřebuje hodnotu: SLOŽKA", "check"},
        {{"check", "kurz", "listy", "--out", "o"}, 1, Shown::err,
         "course: přepínač --out patří jen k --collection", "check"},
        {{"check", "kurz", "listy", "--templates", "t"}, 1, Shown::err,
         "course: neznámý přepínač --templates", "check"},
        {{"check", "kurz", "listy", "--best", "--best"}, 1, Shown::err,
         "course: přepínač --best je zadán dvakrát", "check"},
        // a due date: a real day and time, and what a late sheet does
        {{"check", "kurz", "listy", "--due", "2026-02-29 10:00"}, 1, Shown::err,
         "course: termín --due musí být datum a čas „RRRR-MM-DD HH:MM“, ne „2026-02-29 10:00“",
         "check"},
        {{"check", "kurz", "listy", "--due", "2026-12-01 24:00"}, 1, Shown::err,
         "course: termín --due musí být datum a čas „RRRR-MM-DD HH:MM“, ne „2026-12-01 24:00“",
         "check"},
        {{"check", "kurz", "listy", "--due", "2026-12-01"}, 1, Shown::err,
         "course: termín --due musí být datum a čas „RRRR-MM-DD HH:MM“, ne „2026-12-01“", "check"},
        {{"check", "kurz", "listy", "--late", "ignore"}, 1, Shown::err,
         "course: přepínač --late patří jen k --due", "check"},
        {{"check", "kurz", "listy", "--due"}, 1, Shown::err,
         "course: přepínač --due potřebuje hodnotu: TERMÍN", "check"},
        {{"grades", "kurz", "--due", "2026-12-01 10:00", "--late", "skip"}, 1, Shown::err,
         "course: --late bere mark nebo ignore, ne „skip“", "grades"},
        // course grades
        {{"grades"}, 1, Shown::err, "course: chybí parametr SLOŽKA", "grades"},
        {{"grades", "kurz", "listy"}, 1, Shown::err, "course: příliš mnoho parametrů: listy",
         "grades"},
        {{"grades", "kurz", "--collection", "v.dat"}, 1, Shown::err,
         "course: neznámý přepínač --collection", "grades"},
        {{"grades", "kurz", "--excel", "--excel"}, 1, Shown::err,
         "course: přepínač --excel je zadán dvakrát", "grades"},
        // course accept: ČÍSLO is a whole number from 1
        {{"accept", "kurz"}, 1, Shown::err, "course: chybí parametr ČÍSLO", "accept"},
        {{"accept", "kurz", "0"}, 1, Shown::err, "course: ČÍSLO musí být celé číslo od 1, ne „0“",
         "accept"},
        {{"accept", "kurz", "-3"}, 1, Shown::err, "course: ČÍSLO musí být celé číslo od 1, ne „-3“",
         "accept"},
        {{"accept", "kurz", "2.5"}, 1, Shown::err,
         "course: ČÍSLO musí být celé číslo od 1, ne „2.5“", "accept"},
        {{"accept", "kurz", "1", "2"}, 1, Shown::err, "course: příliš mnoho parametrů: 2", "accept"},
        {{"accept", "kurz", "1", "--best"}, 1, Shown::err, "course: neznámý přepínač --best",
         "accept"},
        // Two switches that say the opposite, in either order.
        {{"check", "kurz", "a", "--best", "--latest"}, 1, Shown::err,
         "course: přepínače --best a --latest se vylučují", "check"},
        {{"grades", "kurz", "--teacher-feedback", "--student-feedback"}, 1, Shown::err,
         "course: přepínače --student-feedback a --teacher-feedback se vylučují", "grades"},
        // course choose: ČÍSLO as accept takes it, no switch of a rule.
        {{"choose", "kurz"}, 1, Shown::err, "course: chybí parametr ČÍSLO", "choose"},
        {{"choose", "kurz", "0"}, 1, Shown::err, "course: ČÍSLO musí být celé číslo od 1, ne „0“",
         "choose"},
        {{"choose", "kurz", "5", "--replace"}, 1, Shown::err,
         "course: neznámý přepínač --replace", "choose"},
        // course solution
        {{"solution"}, 1, Shown::err, "course: chybí parametr HESLO", "solution"},
        {{"solution", "ABC", "a.html", "b.html"}, 1, Shown::err,
         "course: příliš mnoho parametrů: b.html", "solution"},
        {{"solution", "ABC", "--out", "a.html"}, 1, Shown::err, "course: neznámý přepínač --out",
         "solution"},
        // --help anywhere after a sub-command, whatever else is wrong.
        {{"--help"}, 0, Shown::out, "Použití:", ""},
        {{"--help", "make"}, 0, Shown::out, "Použití:", ""},
        {{"make", "--help"}, 0, Shown::out,
         "Použití: course make SEZNAM [SLOŽKA] [--templates SLOŽKA] [--accept-proposals] "
         "[--allow-changes]",
         "make"},
        {{"make", "r.csv", "--templates", "--help"}, 0, Shown::out,
         "Použití: course make SEZNAM [SLOŽKA] [--templates SLOŽKA] [--accept-proposals] "
         "[--allow-changes]",
         "make"},
        {{"check", "--bogus", "--help"}, 0, Shown::out,
         "Použití: course check SLOŽKA ODEVZDANÉ... [--excel] [--best] [--latest] "
         "[--student-feedback] [--teacher-feedback] [--overwrite-teacher-grades] [--due TERMÍN] "
         "[--late mark|ignore]",
         "check"},
        {{"grades", "--help", "--version"}, 0, Shown::out,
         "Použití: course grades SLOŽKA [--excel] [--best] [--latest] [--student-feedback] "
         "[--teacher-feedback] [--due TERMÍN] [--late mark|ignore]",
         "grades"},
        {{"accept", "kurz", "0", "--help"}, 0, Shown::out,
         "Použití: course accept SLOŽKA ČÍSLO [--replace]", "accept"},
        {{"choose", "--help"}, 0, Shown::out, "Použití: course choose SLOŽKA ČÍSLO", "choose"},
        {{"solution", "--help"}, 0, Shown::out, "Použití: course solution HESLO [SOUBOR]",
         "solution"},
        // --version before or after a sub-command.
        {{"--version"}, 0, Shown::out, version, ""},
        {{"make", "--version"}, 0, Shown::out, version, ""},
        {{"accept", "kurz", "x", "--version"}, 0, Shown::out, version, ""},
    };

    test::TempDir dir;
    // Declared after dir, so it is destroyed first: the process has left the temporary folder
    // before dir itself ends. Relative names in the cases, such as kurz or r.csv, are looked up in
    // this empty folder.
    const InFolder here(dir.path());
    for (const auto& c : cases) {
        const CourseRun r = run_line(c.args);
        const std::string what = joined(c.args);
        EXPECT_EQ(r.exit_code, c.exit_code) << what;
        if (c.shown == Shown::err) {
            // Ties the plain 1 of the table to the named constant. Both expectations hold together
            // only while exit_code::usage is 1.
            EXPECT_EQ(r.exit_code, exit_code::usage) << what;
            EXPECT_EQ(first_line(r.err), c.first_line) << what;
            // The comparison of the first line above gives a short report when the message is
            // wrong; this one also catches a missing, doubled or foreign usage text after it.
            EXPECT_EQ(r.err, c.first_line + "\n" + help_of(c.usage_of)) << what;
            EXPECT_EQ(r.out, "") << what;
        } else {
            EXPECT_EQ(first_line(r.out), c.first_line) << what;
            // Version cases have an empty usage_of just as the plain --help cases do, so usage_of
            // cannot tell them apart and the expected first line decides.
            const std::string whole =
                c.first_line == version ? version + "\n" : help_of(c.usage_of);
            EXPECT_EQ(r.out, whole) << what;
            EXPECT_EQ(r.err, "") << what;
        }
    }
    // Looked at once, after all the cases, so a file left by any of them in the current folder
    // fails here, though without saying which case made it.
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(CommandLine, CheckHasAFormForACollection)
{
    const CommandRule* check = find_command("check");
    // Must stop the test on null, since the next line dereferences the pointer.
    ASSERT_NE(check, nullptr);
    // The whole list is compared, so the number of forms and their order count too. In the second
    // form --collection SOUBOR stands where SLOŽKA was and brings --out with it, while the
    // switches at the end are the same in both.
    EXPECT_EQ(usage_lines(*check),
              (std::vector<std::string>{
                  "course check SLOŽKA ODEVZDANÉ... [--excel] [--best] [--latest] "
                  "[--student-feedback] [--teacher-feedback] [--overwrite-teacher-grades] "
                  "[--due TERMÍN] [--late mark|ignore]",
                  "course check --collection SOUBOR [--out SLOŽKA] ODEVZDANÉ... [--excel] [--best] "
                  "[--latest] [--student-feedback] [--teacher-feedback] [--overwrite-teacher-grades] "
                  "[--due TERMÍN] [--late mark|ignore]",
              }));
}

// The options that each sub-command gets, from command lines with their
// arguments in different orders.
TEST(CommandLine, OptionsOfTheArguments)
{
    // Uses EXPECT because the ASSERT macros return without a value and so cannot stand in a
    // function that returns one. The parsed part is copied out, so it outlives the local result.
    const auto parsed = [](const std::vector<std::string>& args) {
        const ParseResult result = parse_command_line(args);
        EXPECT_EQ(result.error, std::nullopt) << joined(args);
        EXPECT_EQ(result.parsed.request, Request::run) << joined(args);
        return result.parsed;
    };

    // The second argument is the templates folder to fall back on. Here --templates wins over it,
    // while the plain line below has no such switch and gets "jinde". With only the roster given,
    // the folder is the current one.
    const MakeOptions given = make_options_of(
        parsed({"make", "--allow-changes", "třída.csv", "--templates", "šablony"}), "jinde");
    // Names beyond ASCII go through path_of, because fs::path takes a narrow string in the
    // platform's own encoding, which need not be UTF-8. Names such as r.csv read the same either
    // way.
    EXPECT_EQ(given.roster, path_of("třída.csv"));
    EXPECT_EQ(given.folder, fs::path("."));
    EXPECT_EQ(given.templates, path_of("šablony"));
    EXPECT_TRUE(given.allow_changes);
    EXPECT_FALSE(given.accept_proposals);
    const MakeOptions plain =
        make_options_of(parsed({"make", "r.csv", "kurz", "--accept-proposals"}), "jinde");
    EXPECT_EQ(plain.roster, fs::path("r.csv"));
    EXPECT_EQ(plain.folder, fs::path("kurz"));
    EXPECT_EQ(plain.templates, fs::path("jinde"));
    EXPECT_TRUE(plain.accept_proposals);
    EXPECT_FALSE(plain.allow_changes);

    // Without --collection the first plain argument is the folder and the rest are returned. With
    // it, all plain arguments are returned and the folder comes from --out, or is "." without it.
    // In the fourth case "x" stands before --collection and is still returned, so its role is
    // known only once the whole line has been read.
    const struct {
        std::vector<std::string> args;
        fs::path folder;
        fs::path collection;
        std::vector<fs::path> returned;
        bool excel;
        // None where no switch names it: the class keeps its own.
        std::optional<CountingRule> rule;
        // True for --student-feedback, false for --teacher-feedback. False is therefore a choice
        // that was made and must not be treated like an absent value.
        std::optional<bool> student_feedback;
    } checks[] = {
        {{"check", "kurz", "a", "b/", "--best"}, "kurz", "", {"a", "b/"}, false, CountingRule::best,
         std::nullopt},
        {{"check", "--excel", "kurz", "a", "--latest"}, "kurz", "", {"a"}, true,
         CountingRule::latest, std::nullopt},
        {{"check", "--collection", "p/zerizo_v.dat", "x", "--student-feedback"}, ".",
         "p/zerizo_v.dat", {"x"}, false, std::nullopt, true},
        {{"check", "x", "--out", "o", "--excel", "--collection", "v.dat", "y", "--best",
          "--teacher-feedback"},
         "o",
         "v.dat",
         {"x", "y"},
         true,
         CountingRule::best,
         false},
        {{"check", "kurz", "odevzdané"}, "kurz", "", {path_of("odevzdané")}, false, std::nullopt,
         std::nullopt},
    };
    for (const auto& c : checks) {
        const CheckOptions options = check_options_of(parsed(c.args));
        EXPECT_EQ(options.folder, c.folder) << joined(c.args);
        EXPECT_EQ(options.collection, c.collection) << joined(c.args);
        EXPECT_EQ(options.returned, c.returned) << joined(c.args);
        EXPECT_EQ(options.excel, c.excel) << joined(c.args);
        EXPECT_EQ(options.rule, c.rule) << joined(c.args);
        EXPECT_EQ(options.student_feedback, c.student_feedback) << joined(c.args);
    }

    const GradesOptions best = grades_options_of(parsed({"grades", "--best", "kurz"}));
    EXPECT_EQ(best.folder, fs::path("kurz"));
    EXPECT_FALSE(best.excel);
    EXPECT_EQ(best.rule, CountingRule::best);
    const GradesOptions excel = grades_options_of(parsed({"grades", "kurz", "--excel"}));
    EXPECT_TRUE(excel.excel);
    EXPECT_EQ(excel.rule, std::nullopt);
    EXPECT_EQ(excel.student_feedback, std::nullopt);
    const GradesOptions back =
        grades_options_of(parsed({"grades", "kurz", "--latest", "--teacher-feedback"}));
    EXPECT_EQ(back.rule, CountingRule::latest);
    EXPECT_EQ(back.student_feedback, false);

    // The due date as the record writes times; mark unless ignore is asked.
    const struct {
        std::vector<std::string> args;
        // The seconds are added: 23:59 becomes 23:59:00. The cases sit at the edge of the refused
        // ones: 29 February is taken in 2024, a leap year, but not in 2026, and 00:00 is taken
        // where 24:00 is not.
        std::optional<DueDate> due;
    } dues[] = {
        {{"check", "kurz", "a"}, std::nullopt},
        {{"check", "kurz", "a", "--due", "2026-12-21 23:59"},
         DueDate{"2026-12-21 23:59:00", LateRule::mark}},
        {{"check", "--late", "ignore", "kurz", "--due", "2024-02-29 08:05", "a"},
         DueDate{"2024-02-29 08:05:00", LateRule::ignore}},
        {{"check", "kurz", "a", "--due", "2026-01-01 00:00", "--late", "mark"},
         DueDate{"2026-01-01 00:00:00", LateRule::mark}},
    };
    for (const auto& c : dues) {
        const std::optional<DueDate> due = check_options_of(parsed(c.args)).due;
        // Stops on a mismatch, so that inside the block below a value in due guarantees one in
        // c.due as well. When both are empty there is nothing more to compare.
        ASSERT_EQ(due.has_value(), c.due.has_value()) << joined(c.args);
        if (due) {
            EXPECT_EQ(due->time, c.due->time) << joined(c.args);
            EXPECT_EQ(due->late, c.due->late) << joined(c.args);
        }
    }
    const GradesOptions late = grades_options_of(
        parsed({"grades", "kurz", "--due", "2026-12-21 12:00", "--late", "ignore"}));
    ASSERT_TRUE(late.due);
    EXPECT_EQ(late.due->time, "2026-12-21 12:00:00");
    EXPECT_EQ(late.due->late, LateRule::ignore);

    const AcceptOptions accept = accept_options_of(parsed({"accept", "kurz", "12"}));
    EXPECT_EQ(accept.folder, fs::path("kurz"));
    EXPECT_EQ(accept.submission, 12u);
    EXPECT_FALSE(accept.replace);
    // The switch stands before both parameters here, which must not shift them: kurz stays the
    // folder and 3 the number.
    EXPECT_TRUE(accept_options_of(parsed({"accept", "--replace", "kurz", "3"})).replace);
    const ChooseOptions choose = choose_options_of(parsed({"choose", "kurz", "51"}));
    EXPECT_EQ(choose.folder, fs::path("kurz"));
    EXPECT_EQ(choose.submission, 51u);
}

// Only digits are taken, with no sign, space or point. Leading zeros are allowed, so 007 is 7, but
// 000 is still zero and refused.
TEST(CommandLine, WholeNumbersFromOne)
{
    // Taken from the type rather than written as digits, so the cases at the limit hold for any
    // width of size_t.
    constexpr std::size_t most = std::numeric_limits<std::size_t>::max();
    const struct {
        std::string text;
        std::optional<std::size_t> number;
    } cases[] = {
        {"1", 1},
        {"007", 7},
        {"4096", 4096},
        {std::to_string(most), most},
        {std::to_string(most) + "0", std::nullopt},
        {"0", std::nullopt},
        {"000", std::nullopt},
        {"", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {"1.0", std::nullopt},
        {" 1", std::nullopt},
        {"1x", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(whole_number_of(c.text), c.number) << "[" << c.text << "]";
    // One past the largest, written out: the overflow is found, not wrapped.
    std::string past = std::to_string(most);
    // Adding one to the last digit needs no carry: the largest value is a power of two less one,
    // and no power of two ends in 0, so it never ends in 9. With 64 bits, ...615 becomes ...616.
    past.back() = static_cast<char>(past.back() + 1);
    EXPECT_EQ(whole_number_of(past), std::nullopt) << past;
}

// Each row of the table has an id of its own, in the order of CommandId,
// which the run picks its work by: none is left without a row, none has
// two, and find_command gives the row of each name.
TEST(CommandLine, EachSubCommandOfTheTableHasItsOwnId)
{
    const std::span<const CommandRule> table = command_table();
    // Counts the ids by the last one, so solution must remain the last value of CommandId. A
    // sub-command added after it needs its own name put here.
    ASSERT_EQ(table.size(), static_cast<std::size_t>(CommandId::solution) + 1);
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(static_cast<std::size_t>(table[i].id), i) << table[i].name;
        // Compares addresses, not contents: the lookup must give the row of the table itself. Two
        // rows with one name would fail as well, since a name can lead to only one of them.
        EXPECT_EQ(find_command(table[i].name), &table[i]) << table[i].name;
    }
}

// The help comes from the table that the parser reads: the program's help
// names every sub-command, parameter and switch, and each sub-command's
// help names its own switches and no other.
TEST(CommandLine, HelpNamesWhatTheParserTakes)
{
    const std::string whole = program_help();
    // Collects the switches of all sub-commands. One that several share, such as --excel, is in
    // the list more than once, which only repeats its checks. The views point into the table's own
    // names.
    std::vector<std::string_view> all_switches;
    for (const CommandRule& command : command_table())
        for (const SwitchRule& rule : command.switches)
            all_switches.push_back(rule.name);
    // With an empty list the inner loop below would check nothing and the test would pass without
    // having shown anything.
    ASSERT_FALSE(all_switches.empty());

    for (const CommandRule& command : command_table()) {
        const std::string name(command.name);
        // The space after the name keeps a sub-command from being found merely as the beginning of
        // a longer one.
        EXPECT_NE(whole.find("  course " + name + " "), std::string::npos) << name;
        EXPECT_NE(whole.find(std::string(command.help)), std::string::npos) << name;
        const std::string own = command_help(command);
        // Searching backwards from position 0 can match only at the very start, so this asks
        // whether the help begins with the usage line.
        EXPECT_EQ(own.rfind("Použití: course " + name + " ", 0), 0u) << own;
        for (const ParameterRule& rule : command.parameters) {
            EXPECT_NE(own.find("  " + std::string(rule.name) + " "), std::string::npos)
                << name << " " << rule.name;
            EXPECT_NE(own.find(std::string(rule.help)), std::string::npos) << rule.name;
        }
        // Tries the switches of all sub-commands against this one's help, which tests both
        // directions: --templates must be named in the help of make and must be absent from that
        // of check.
        for (const std::string_view candidate : all_switches) {
            const auto owned = std::find_if(command.switches.begin(), command.switches.end(),
                                            [&](const SwitchRule& r) { return r.name == candidate; });
            const bool is_own = owned != command.switches.end();
            EXPECT_EQ(names_switch(own, candidate), is_own) << name << " " << candidate;
            if (is_own) {
                EXPECT_TRUE(names_switch(whole, candidate)) << candidate;
                EXPECT_NE(own.find(std::string(owned->help)), std::string::npos) << candidate;
                // A switch of the help is one that the parser takes.
                std::vector<std::string> args{name, std::string(candidate)};
                // A switch that takes a value gets a dummy one, so that the parser does not stop
                // at the missing value.
                if (!owned->value.empty())
                    args.push_back("x");
                const ParseResult result = parse_command_line(args);
                // The line may well be refused for another reason: make --templates x has no
                // SEZNAM. Only the word of the message for an unknown switch would show that the
                // help and the parser disagree.
                EXPECT_EQ(result.error.value_or("").find("neznámý"), std::string::npos)
                    << result.error.value_or("");
            }
        }
    }
}

// What the option table promises of itself (option_table.h).
TEST(CommandLine, TheTableKeepsItsInvariants)
{
    ASSERT_FALSE(command_table().empty());
    for (const CommandRule& command : command_table()) {
        const std::string name(command.name);
        EXPECT_EQ(find_command(command.name), &command) << name;
        ASSERT_FALSE(command.parameters.empty()) << name;
        // Only the last parameter may be optional or repeated, as in SEZNAM [SLOŽKA] or
        // ODEVZDANÉ...; plain arguments are told apart by position, and an optional one in the
        // middle would leave the later ones unclear. Writing i + 1 on the left also avoids
        // subtracting from an unsigned size.
        for (std::size_t i = 0; i + 1 < command.parameters.size(); ++i)
            EXPECT_EQ(command.parameters[i].count, Count::one) << name << " " << i;
        for (const SwitchRule& rule : command.switches) {
            EXPECT_EQ(rule.name.rfind("--", 0), 0u) << rule.name;
            // Both names are answered after any sub-command, before other errors count, so a
            // switch of the same name could not be told from them.
            EXPECT_NE(rule.name, help_option);
            EXPECT_NE(rule.name, version_option);
            EXPECT_FALSE(rule.help.empty()) << rule.name;
            // The link is kept as text, which the compiler cannot check, so a renamed parameter
            // would go unnoticed without this. In the usage of check, --collection takes the place
            // of SLOŽKA.
            if (!rule.replaces.empty()) {
                EXPECT_TRUE(std::any_of(command.parameters.begin(), command.parameters.end(),
                                        [&](const ParameterRule& p) { return p.name == rule.replaces; }))
                    << rule.name;
            }
            // Likewise a link by name, to another switch of the same sub-command: --out goes only
            // with --collection, and --late only with --due.
            if (!rule.needs.empty()) {
                EXPECT_TRUE(std::any_of(command.switches.begin(), command.switches.end(),
                                        [&](const SwitchRule& s) { return s.name == rule.needs; }))
                    << rule.name;
            }
        }
    }
}

// A right command line runs its sub-command: the worked solution to
// standard output, and the same page into a file of a UTF-8 name.
TEST(CommandLine, RunsTheSubCommand)
{
    test::TempDir dir;
    const InFolder here(dir.path());
    // Lower case here and upper case in the next run, with the same page expected from both, so
    // the case of the letters must not matter.
    const CourseRun printed = run_line({"solution", "abc"});
    ASSERT_EQ(printed.exit_code, exit_code::done) << printed.err;
    EXPECT_EQ(printed.out.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_EQ(printed.err, "");

    const CourseRun written = run_line({"solution", "ABC", "řešení.html"});
    ASSERT_EQ(written.exit_code, exit_code::done) << written.err;
    EXPECT_EQ(written.out, "");
    // The file was named relative to the current folder and is read back by its full path, so this
    // also shows where it was written. The content must equal the printed page in full.
    EXPECT_EQ(test::read_file(dir.path() / path_of("řešení.html")), printed.out);

    const CourseRun refused = run_line({"solution", "Dvořák"});
    // The command line itself is right here and only its value is turned down, so the exit code is
    // refused and not usage, and the message begins with the sub-command's name instead of plain
    // "course: ".
    EXPECT_EQ(refused.exit_code, exit_code::refused);
    EXPECT_EQ(refused.err.rfind("course solution: ", 0), 0u) << refused.err;
}

}  // namespace
}  // namespace zerizo::course
