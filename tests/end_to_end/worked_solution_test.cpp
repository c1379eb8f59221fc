// course solution KEYWORD [FILE]: the worked solution to standard output or
// into a file, the page of the course library; a key word without an
// assignment refused. The pages are well-formed for xmllint, as XML and as
// HTML.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "course/worked_solution.h"
#include "generator/generator.h"
#include "tests/support/files.h"
#include "tests/support/process.h"

namespace zerizo {
namespace {

namespace fs = std::filesystem;
using test::read_file;
using test::TempDir;

const std::string course_program = COURSE_PATH;

struct ToolRun {
    int exit_code = -1;
    std::string output;  // standard output and standard error
};

// Runs a shell command line and collects all it prints.
ToolRun run_tool(const std::string& command)
{
    ToolRun run;
    std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return run;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.output.append(buffer, n);
    const int status = ::pclose(pipe);
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string page_of(const std::string& key)
{
    Assignment a;
    EXPECT_FALSE(make_assignment(*key_word_value(upper_case(key)), a));
    return course::worked_solution_page(a, upper_case(key));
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
    EXPECT_NE(run.error.find("nedává žádné zadání"), std::string::npos) << run.error;
    EXPECT_TRUE(fs::is_empty(dir.path()));

    const struct {
        std::vector<std::string> args;
        int exit_code;
        const char* output;
    } uses[] = {
        {{"solution", "--help"}, 0, "course solution HESLO [SOUBOR]"},
        {{"solution"}, 1, ""},
        {{"solution", "ABC", "a.html", "b.html"}, 1, ""},
        {{"--help"}, 0, "course solution HESLO [SOUBOR]"},
    };
    for (const auto& use : uses) {
        const test::RunResult wrong = test::run_in(dir.path(), course_program, use.args);
        EXPECT_EQ(wrong.exit_code, use.exit_code) << use.args.size();
        EXPECT_NE(wrong.output.find(use.output), std::string::npos) << wrong.output;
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
    static const std::regex svg_tag(
        R"(HTML parser error : Tag (svg|rect|line|polyline|circle|text) invalid)");
    TempDir dir;
    for (const std::string key : {"ABC", "AUU", "A", "KLIC", "NOVAK"}) {
        const fs::path page = dir / (key + ".html");
        ASSERT_EQ(test::run_in(dir.path(), course_program, {"solution", key, page.string()})
                      .exit_code,
                  0);
        const ToolRun as_xml = run_tool("xmllint --noout '" + page.string() + "'");
        EXPECT_EQ(as_xml.exit_code, 0) << key;
        EXPECT_EQ(as_xml.output, "") << key;

        const ToolRun as_html = run_tool("xmllint --html --noout '" + page.string() + "'");
        EXPECT_EQ(as_html.exit_code, 0) << key;
        std::size_t at = 0;
        while (at < as_html.output.size()) {
            const std::size_t end = as_html.output.find('\n', at);
            const std::string line = as_html.output.substr(at, end - at);
            at = end == std::string::npos ? as_html.output.size() : end + 1;
            if (line.find(" parser ") == std::string::npos &&
                line.find("error") == std::string::npos && line.find("warning") == std::string::npos)
                continue;  // the quoted source line and its caret
            EXPECT_TRUE(std::regex_search(line, svg_tag)) << key << ": " << line;
        }
    }
}

}  // namespace
}  // namespace zerizo
