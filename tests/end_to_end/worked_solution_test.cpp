// course solution KEYWORD [FILE]: the worked solution to standard output or
// into a file, the page of the course library; a key word without an
// assignment refused. The pages are well-formed for xmllint, as XML and as
// HTML, and a real browser (headless Chromium) reads and draws them.
#include <gtest/gtest.h>


#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "course/pages/worked_solution.h"
#include "generator/generator.h"
#include "generator/output/number_text.h"
#include "generator/output/quantity_lines.h"
#include "tests/support/ci.h"
#include "tests/support/files.h"
#include "tests/support/process.h"
#include "tests/support/tool_run.h"

namespace zerizo {
namespace {

namespace fs = std::filesystem;
using test::read_file;
using test::TempDir;
using test::write_file;

const std::string course_program = COURSE_PATH;

using test::run_tool;
using test::ToolRun;

Assignment assignment_of(const std::string& key)
{
    Assignment a;
    EXPECT_FALSE(make_assignment(*key_word_value(upper_case(key)), a));
    return a;
}

std::string page_of(const std::string& key)
{
    return course::worked_solution_page(assignment_of(key), upper_case(key));
}

std::size_t count_of(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST(WorkedSolutionCommand, PrintsThePageOrWritesItIntoTheFile)
{
    TempDir dir;
    for (const std::string key : {"ABC", "AUU", "A", "abc"}) {
        const test::RunResult printed = test::run_in(dir.path(), course_program, {"solution", key});
        EXPECT_EQ(printed.exit_code, 0) << key;
        EXPECT_EQ(printed.output, page_of(key)) << key;
        const test::RunResult written =
            test::run_in(dir.path(), course_program, {"solution", key, "out.html"});
        EXPECT_EQ(written.exit_code, 0) << key;
        EXPECT_EQ(written.output, "") << key;
        EXPECT_EQ(read_file(dir / "out.html"), printed.output) << key;
    }
    EXPECT_NE(page_of("abc").find("Heslo <strong>ABC</strong>"), std::string::npos);
}

TEST(WorkedSolutionCommand, AKeyWordWithoutAnAssignmentIsRefused)
{
    std::string key = "Z";
    while (key_word_value(key))
        key += "Z";
    TempDir dir;
    const test::RunWithError run =
        test::run_with_error(dir.path(), course_program, {"solution", key, "out.html"});
    EXPECT_EQ(run.result.exit_code, 2);
    EXPECT_EQ(run.result.output, "");
    EXPECT_NE(run.error.find("hodnota přesahuje 32767"), std::string::npos) << run.error;
    EXPECT_TRUE(fs::is_empty(dir.path()));

    // A key word that course make refuses is refused here too: the
    // generator would upper-case only a to z and make "DVOřáK"'s assignment.
    const test::RunWithError czech =
        test::run_with_error(dir.path(), course_program, {"solution", "Dvořák", "out.html"});
    EXPECT_EQ(czech.result.exit_code, 2);
    EXPECT_NE(czech.error.find("diakritikou"), std::string::npos) << czech.error;
    EXPECT_TRUE(fs::is_empty(dir.path()));

    // The usage on standard output when asked for, after the message on
    // standard error when the command line is wrong.
    const struct {
        std::vector<std::string> args;
        int exit_code;
        const char* output;
        const char* error;
    } uses[] = {
        {{"solution", "--help"}, 0, "Použití: course solution HESLO [SOUBOR]\n", ""},
        {{"solution"}, 1, "", "course: chybí parametr HESLO\nPoužití: course solution HESLO [SOUBOR]\n"},
        {{"solution", "ABC", "a.html", "b.html"}, 1, "",
         "course: příliš mnoho parametrů: b.html\nPoužití: course solution HESLO [SOUBOR]\n"},
        {{"solution", "ABC", "--excel"}, 1, "",
         "course: neznámý přepínač --excel\nPoužití: course solution HESLO [SOUBOR]\n"},
        {{"--help"}, 0, "  course solution HESLO [SOUBOR]\n", ""},
    };
    for (const auto& use : uses) {
        const test::RunWithError wrong = test::run_with_error(dir.path(), course_program, use.args);
        EXPECT_EQ(wrong.result.exit_code, use.exit_code) << use.args.size();
        EXPECT_NE(wrong.result.output.find(use.output), std::string::npos) << wrong.result.output;
        if (*use.output == '\0') {
            EXPECT_EQ(wrong.result.output, "");
        }
        EXPECT_EQ(wrong.error.rfind(use.error, 0), 0u) << wrong.error;
        if (*use.error == '\0') {
            EXPECT_EQ(wrong.error, "");
        }
    }
    EXPECT_TRUE(fs::is_empty(dir.path()));
    const test::RunWithError unwritable = test::run_with_error(
        dir.path(), course_program, {"solution", "ABC", (dir / "none" / "out.html").string()});
    EXPECT_EQ(unwritable.result.exit_code, 3);
    EXPECT_NE(unwritable.error.find("course solution: "), std::string::npos);
}

// The page is XML as it stands (no entity but the five of XML, every
// element closed). libxml2's HTML parser up to 2.13 knows HTML 4 only and
// names each SVG element it meets as an unknown tag; any other message is
// a fault of the page.
TEST(WorkedSolutionCommand, ThePagesAreWellFormedForXmllint)
{
    ASSERT_EQ(run_tool("xmllint --version").exit_code, 0)
        << "xmllint is missing (Debian package libxml2-utils)";
    TempDir dir;
    for (const std::string key : {"ABC", "AUU", "A", "KLIC", "NOVAK"}) {
        const fs::path page = dir / (key + ".html");
        ASSERT_EQ(test::run_in(dir.path(), course_program, {"solution", key, page.string()})
                      .exit_code,
                  0);
        const ToolRun as_xml = run_tool("xmllint --noout '" + page.string() + "'");
        EXPECT_EQ(as_xml.exit_code, 0) << key;
        EXPECT_EQ(as_xml.output, "") << key;

        const test::HtmlFaults as_html = test::html_faults("xmllint", page);
        EXPECT_EQ(as_html.exit_code, 0) << key;
        EXPECT_EQ(as_html.messages, std::vector<std::string>{}) << key;
    }
}

// The browser of the machine: Debian's chromium, which .ci/run installs.
// Empty when there is none.
std::string browser()
{
    const ToolRun found = run_tool("command -v chromium || command -v chromium-browser");
    std::string path = found.output.substr(0, found.output.find('\n'));
    return found.exit_code == 0 ? path : std::string();
}

// Headless Chromium on `page` with its own fresh profile, nothing fetched
// beside the file; `what` is --dump-dom or a --screenshot. What it prints
// on standard output; its own log of standard error is dropped.
ToolRun run_browser(const std::string& program, const fs::path& page, const std::string& what)
{
    const TempDir profile;
    std::string command = "{ timeout 120 '" + program +
                          "' --headless --disable-gpu --no-first-run "
                          "--disable-background-networking --disable-component-update "
                          "--disable-sync --hide-scrollbars --user-data-dir='" +
                          profile.path().string() + "' ";
    if (test::running_as_root())
        command += "--no-sandbox ";
    command += what + " 'file://" + page.string() + "' 2>/dev/null; }";
    return run_tool(command);
}

// Every result of each variant's page is a row of the page as Chromium
// parsed it, with its number; both plots are SVG elements with their
// curves and marked points; and the page, laid out on a tall window, shows
// the colours of both curves of the density plot.
// The tests that need the browser. In CI (CI=true), where .ci/run installs
// Debian's chromium, a missing browser is a failure; elsewhere the tests
// are skipped with the reason.
class InABrowser : public ::testing::Test {
protected:
    void SetUp() override
    {
        program = browser();
        if (!program.empty())
            return;
        ASSERT_FALSE(test::running_in_ci()) << "no chromium in CI: .ci/run installs Debian's chromium";
        GTEST_SKIP() << "no chromium on this machine (Debian: apt-get install chromium); "
                        "the pages are not rendered";
    }

    std::string program;
};

TEST_F(InABrowser, WorkedSolutionsShowEveryResultAndBothPlots)
{
    TempDir dir;
    const struct {
        const char* key;
        std::size_t marks;  // marked points of both plots
    } cases[] = {{"ABC", 3}, {"AUU", 3}, {"A", 4}};
    for (const auto& c : cases) {
        const fs::path page = dir / (std::string(c.key) + ".html");
        ASSERT_EQ(test::run_in(dir.path(), course_program, {"solution", c.key, page.string()})
                      .exit_code,
                  0);
        const ToolRun dom = run_browser(program, page, "--dump-dom");
        ASSERT_EQ(dom.exit_code, 0) << c.key;
        const Assignment a = assignment_of(c.key);
        for (const QuantityLine& line : result_lines(a.variant)) {
            const std::string head = "<th scope=\"row\">" + course::html_escaped(line.label) +
                                     "</th>";
            const std::size_t at = dom.output.find(head);
            ASSERT_NE(at, std::string::npos) << c.key << ": no row " << line.label;
            const std::string row = dom.output.substr(at, dom.output.find("</tr>", at) - at);
            EXPECT_NE(row.find("<td class=\"vysledek\"><span class=\"cislo\">" +
                               format_number(a.*line.field) + "</span></td>"),
                      std::string::npos)
                << c.key << ": " << row;
        }
        EXPECT_EQ(count_of(dom.output, "<svg "), 2u) << c.key;
        EXPECT_EQ(count_of(dom.output, "<polyline class=\"krivka"), 3u) << c.key;
        EXPECT_EQ(count_of(dom.output, "<circle class=\"bod\""), c.marks) << c.key;
        EXPECT_NE(dom.output.find(">Jmax =" + format_number(a.Jmax)), std::string::npos);
        EXPECT_NE(dom.output.find(">Jmin =" + format_number(a.Jmin)), std::string::npos);
        EXPECT_EQ(count_of(dom.output, "<script"), 0u);

        const fs::path shot = dir / (std::string(c.key) + ".png");
        ASSERT_EQ(run_browser(program, page,
                              "--window-size=900,4000 --screenshot='" + shot.string() + "'")
                      .exit_code,
                  0)
            << c.key;
        const ToolRun colours = run_tool("pngtopnm '" + shot.string() + "' | ppmhist -noheader");
        ASSERT_EQ(colours.exit_code, 0) << "pngtopnm and ppmhist (Debian netpbm) read the screenshot";
        static const std::regex size_colour(R"((^|\n) *0 +64 +160\s)");
        static const std::regex phase_colour(R"((^|\n) *176 +48 +0\s)");
        EXPECT_TRUE(std::regex_search(colours.output, size_colour)) << c.key << ": |J| not drawn";
        EXPECT_TRUE(std::regex_search(colours.output, phase_colour)) << c.key << ": phase not drawn";
    }
}

// The class report of a class of three, as Chromium parses it: one row
// per student with his numbers, the bars of every result, a link to each
// student's page, and that page with the protocol's mark as a full block.
TEST_F(InABrowser, ClassReportShowsTheGradebookTheChartsAndTheLinks)
{
    TempDir dir;
    write_file(dir / "roster.csv",
               "id,name,key\nnovak,Jan Novák,NOVAK\nmala,<b>Olga</b>,MALA\nbez,Karel,BEZ\n");
    ASSERT_EQ(test::run_in(dir.path(), course_program, {"make", "roster.csv", "kurz"}).exit_code, 0);
    // Returned: the solution itself (every answer right) and one with its
    // first result ten times too large.
    fs::create_directories(dir / "returned");
    write_file(dir / "returned" / "novak.txt",
               read_file(dir / "kurz" / "solutions" / "novak" / "zerizo_u.dat"));
    std::string wrong = read_file(dir / "kurz" / "solutions" / "mala" / "zerizo_u.dat");
    const std::size_t alfa = wrong.find(" ALFA=") + 6;
    const std::size_t exponent = wrong.find("E+000", alfa) + 5;
    wrong[exponent] = static_cast<char>(wrong[exponent] + 1);
    write_file(dir / "returned" / "mala.txt", wrong);
    ASSERT_EQ(test::run_in(dir.path(), course_program, {"check", "kurz", "returned"}).exit_code, 0);

    const ToolRun report = run_browser(program, dir / "kurz" / "report.html", "--dump-dom");
    ASSERT_EQ(report.exit_code, 0);
    EXPECT_NE(report.output.find("Jan Novák"), std::string::npos);
    EXPECT_NE(report.output.find("&lt;b&gt;Olga&lt;/b&gt;"), std::string::npos)
        << "a name is shown as text";
    EXPECT_EQ(report.output.find("<b>Olga</b>"), std::string::npos);
    EXPECT_GE(count_of(report.output, "<svg"), 2u);
    EXPECT_GE(count_of(report.output, "<rect class=\"bar\""), 17u);
    EXPECT_NE(report.output.find("href=\"protocols/novak/"), std::string::npos);
    EXPECT_NE(report.output.find("href=\"protocols/mala/"), std::string::npos);
    EXPECT_EQ(count_of(report.output, "<script"), 0u);
    // Laid out, the page shows the bars of the results and of the scores.
    const fs::path shot = dir / "report.png";
    ASSERT_EQ(run_browser(program, dir / "kurz" / "report.html",
                          "--window-size=900,3000 --screenshot='" + shot.string() + "'")
                  .exit_code,
              0);
    const ToolRun colours = run_tool("pngtopnm '" + shot.string() + "' | ppmhist -noheader");
    ASSERT_EQ(colours.exit_code, 0) << "pngtopnm and ppmhist (Debian netpbm) read the screenshot";
    static const std::regex result_bar(R"((^|\n) *74 +122 +181\s)");
    static const std::regex score_bar(R"((^|\n) *106 +154 +74\s)");
    EXPECT_TRUE(std::regex_search(colours.output, result_bar)) << "no bar of a result drawn";
    EXPECT_TRUE(std::regex_search(colours.output, score_bar)) << "no bar of the scores drawn";

    const ToolRun page =
        run_browser(program, dir / "kurz" / "protocols" / "mala" / "index.html", "--dump-dom");
    ASSERT_EQ(page.exit_code, 0);
    EXPECT_NE(page.output.find("\u2588 ALFA="), std::string::npos) << "the mark as a full block";
}

}  // namespace
}  // namespace zerizo
