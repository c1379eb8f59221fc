// The examples of the README, the guide and the three manual pages, run with
// the built programs: what each command prints must be what the document
// shows below it.
//
// Which blocks are examples:
//  - Markdown: a fenced block right after the line "<!-- example -->" is a
//    console session: a line "$ COMMAND" is a command, and so is each line
//    "> MORE" right behind it; the lines up to the next command are what it
//    prints (standard output and error together).
//    After "<!-- example: continued -->" the block goes on with the shell
//    of the block before it (its folder, its variables); any other example
//    starts a shell of its own in a fresh folder.
//    After "<!-- example: tail FILE -->" the block is the end of FILE as it
//    stands at that point; after "<!-- example: fill FILE -->" the block
//    replaces FILE from the line equal to the block's first line to its
//    end, as a student's editor would (lines ending with CR LF). Both go on
//    with the shell of the block before them.
//  - Manual pages: every block between .EX and .EE is a console session of
//    its own, read the same way once the roff escapes are undone (\[uXXXX]
//    stands for a character beyond ASCII); a comment
//    line '.\" example: continued' in front of .EX goes on with the shell
//    before it.
//
// A shell starts in an empty folder. The documents speak of the installed
// package under /usr/local; the test gives each command a prefix of its own
// in place of /usr/local/, with the built programs in bin/ (first on the
// PATH) and the templates and the figure in share/zerizo/. The output of a
// command is compared without the CR of its CR LF line ends, and a last
// line without a line end counts as a line.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/process.h"

namespace zerizo {
namespace {

namespace fs = std::filesystem;

const fs::path source = ZERIZO_SOURCE_DIR;
const std::string installed_prefix = "/usr/local/";

struct Step {
    std::string command;             // sh text
    std::vector<std::string> shown;  // the lines the document shows
    int line = 0;                    // where the document has it
};

// The steps that one shell runs, one after the other.
using Session = std::vector<Step>;

std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The steps of a console block: "$ " lines, each with the "> " lines that
// go on with it, and what follows each.
Session console_steps(const std::vector<std::string>& block, int first_line)
{
    Session steps;
    for (std::size_t i = 0; i < block.size(); ++i) {
        const std::string& line = block[i];
        if (line.starts_with("$ ")) {
            steps.push_back(Step{line.substr(2), {}, first_line + static_cast<int>(i)});
        } else if (line.starts_with("> ") && !steps.empty() && steps.back().shown.empty()) {
            steps.back().command += "\n" + line.substr(2);
        } else {
            if (steps.empty())
                throw std::runtime_error("line " + std::to_string(first_line + i) +
                                         ": output before the first command");
            steps.back().shown.push_back(line);
        }
    }
    return steps;
}

std::string single_quoted(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The step of a "tail FILE" or "fill FILE" block.
Step file_step(const std::string& kind, const std::string& file,
               const std::vector<std::string>& block, int first_line)
{
    if (kind == "tail")
        return Step{"tail -n " + std::to_string(block.size()) + " " + single_quoted(file) +
                        " | tr -d '\\r'",
                    block, first_line};
    if (kind != "fill")
        throw std::runtime_error("line " + std::to_string(first_line) + ": unknown example " +
                                 kind);
    std::string command = "zerizo_fill " + single_quoted(file) + " <<'ZERIZO_BLOCK'\n";
    for (const std::string& line : block)
        command += line + "\n";
    return Step{command + "ZERIZO_BLOCK", {}, first_line};
}

// The sessions of a Markdown document.
std::vector<Session> markdown_sessions(const std::string& text)
{
    const std::vector<std::string> lines = lines_of(text);
    std::vector<Session> sessions;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& marker = lines[i];
        if (!marker.starts_with("<!-- example"))
            continue;
        const int at = static_cast<int>(i) + 1;
        if (marker.back() != '>' || i + 1 >= lines.size() || !lines[i + 1].starts_with("```"))
            throw std::runtime_error("line " + std::to_string(at) +
                                     ": an example marker without a fenced block behind it");
        std::vector<std::string> block;
        std::size_t j = i + 2;
        for (; j < lines.size() && !lines[j].starts_with("```"); ++j)
            block.push_back(lines[j]);
        if (j == lines.size())
            throw std::runtime_error("line " + std::to_string(at) + ": the block does not end");
        const int first_line = static_cast<int>(i) + 3;
        std::istringstream words(marker.substr(4, marker.size() - 7));
        std::string example, kind, file;
        words >> example >> kind >> file;
        if (kind.empty()) {
            sessions.push_back(console_steps(block, first_line));
        } else {
            if (sessions.empty())
                throw std::runtime_error("line " + std::to_string(at) +
                                         ": nothing before it to go on with");
            const Session more = kind == "continued"
                                     ? console_steps(block, first_line)
                                     : Session{file_step(kind, file, block, first_line)};
            sessions.back().insert(sessions.back().end(), more.begin(), more.end());
        }
        i = j;
    }
    return sessions;
}

// The UTF-8 bytes of a character.
std::string utf8(unsigned long code)
{
    std::string bytes;
    if (code < 0x80) {
        bytes += static_cast<char>(code);
    } else if (code < 0x800) {
        bytes += static_cast<char>(0xC0 | (code >> 6));
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        bytes += static_cast<char>(0xE0 | (code >> 12));
        bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    }
    return bytes;
}

// A line of an example in a manual page as it reads on the screen.
std::string without_roff_escapes(const std::string& line)
{
    std::string plain;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '\\' || i + 1 == line.size()) {
            plain += line[i];
            continue;
        }
        const char next = line[++i];
        if (next == '-' || next == '.' || next == ' ') {
            plain += next;
        } else if (next == 'e' || next == '\\') {
            plain += '\\';
        } else if (next == '&') {
        } else if (next == '[' && line.compare(i + 1, 1, "u") == 0 &&
                   line.find(']', i) != std::string::npos) {
            const std::size_t end = line.find(']', i);
            plain += utf8(std::stoul(line.substr(i + 2, end - i - 2), nullptr, 16));
            i = end;
        } else if (next == '(' && i + 2 < line.size()) {
            const std::string name = line.substr(i + 1, 2);
            i += 2;
            if (name == "dq")
                plain += '"';
            else if (name == "aq")
                plain += '\'';
            else if (name == "ti")
                plain += '~';
            else if (name == "ha")
                plain += '^';
            else
                throw std::runtime_error("an escape \\(" + name + " in an example");
        } else {
            throw std::runtime_error(std::string("an escape \\") + next + " in an example");
        }
    }
    return plain;
}

// The sessions of a manual page.
std::vector<Session> man_page_sessions(const std::string& text)
{
    const std::vector<std::string> lines = lines_of(text);
    std::vector<Session> sessions;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] != ".EX")
            continue;
        std::vector<std::string> block;
        std::size_t j = i + 1;
        for (; j < lines.size() && lines[j] != ".EE"; ++j)
            block.push_back(without_roff_escapes(lines[j]));
        if (j == lines.size())
            throw std::runtime_error("line " + std::to_string(i + 1) + ": .EX without .EE");
        const Session steps = console_steps(block, static_cast<int>(i) + 2);
        if (i > 0 && lines[i - 1] == ".\\\" example: continued" && !sessions.empty())
            sessions.back().insert(sessions.back().end(), steps.begin(), steps.end());
        else
            sessions.push_back(steps);
        i = j;
    }
    return sessions;
}

// Replaces the end of a file by a block, from the block's first line on.
const std::string fill_function = R"(zerizo_fill() {
    zerizo_block=$(cat)
    zerizo_first=$(printf '%s\n' "$zerizo_block" | head -n 1)
    {
        LC_ALL=C awk -v first="$zerizo_first" '{ sub(/\r$/, "") } $0 == first { exit } { printf "%s\r\n", $0 }' "$1"
        printf '%s\n' "$zerizo_block" | LC_ALL=C awk '{ printf "%s\r\n", $0 }'
    } > "$1.zerizo_fill" && mv "$1.zerizo_fill" "$1"
}
)";

// Every occurrence of `from` in `text` replaced by `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// A fresh place to run the examples: the installed package and the folder
// in which a shell starts.
class Fixture {
public:
    Fixture()
    {
        fs::create_directories(prefix() / "bin");
        fs::create_directories(prefix() / "share/zerizo");
        fs::create_symlink(GENERATOR_PATH, prefix() / "bin/generator");
        fs::create_symlink(CHECKER_PATH, prefix() / "bin/checker");
        fs::create_symlink(COURSE_PATH, prefix() / "bin/course");
        for (const char* name :
             {"zerizo_1.txt", "zerizo_2.txt", "zerizo_3.txt", "figure.png", "figure.svg"})
            fs::copy_file(source / "data" / name, prefix() / "share/zerizo" / name);
        fs::create_directory(start());
    }
    fs::path prefix() const { return dir_ / "prefix"; }
    fs::path start() const { return dir_ / "work"; }

private:
    test::TempDir dir_;
};

// What one shell printed for each step, CR LF made LF.
std::vector<std::string> run_session(const Session& session)
{
    const Fixture fixture;
    std::string script = "exec 2>&1\nLC_ALL=C; export LC_ALL\nPATH=" +
                         single_quoted(fixture.prefix().string() + "/bin") +
                         ":\"$PATH\"; export PATH\n" + fill_function;
    for (const Step& step : session)
        script += "printf '\\036'\n" +
                  replaced(step.command, installed_prefix, fixture.prefix().string() + "/") +
                  "\n";
    script += "printf '\\036'\n";
    const test::RunResult run = test::run_in(fixture.start(), "/bin/sh", {"-c", script});
    std::string output = replaced(run.output, "\r\n", "\n");
    std::vector<std::string> printed;
    std::size_t at = output.find('\036');
    while (at != std::string::npos) {
        const std::size_t next = output.find('\036', at + 1);
        if (next == std::string::npos)
            break;
        std::string part = output.substr(at + 1, next - at - 1);
        if (!part.empty() && part.back() != '\n')
            part += '\n';
        printed.push_back(part);
        at = next;
    }
    return printed;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

struct Document {
    std::string path;  // below the source folder
    std::size_t least_sessions;
};

void PrintTo(const Document& document, std::ostream* out)
{
    *out << document.path;
}

class DocumentExamples : public ::testing::TestWithParam<Document> {};

TEST_P(DocumentExamples, PrintWhatTheDocumentShows)
{
    const Document& document = GetParam();
    const std::string text = test::read_file(source / document.path);
    const std::vector<Session> sessions = document.path.ends_with(".md")
                                              ? markdown_sessions(text)
                                              : man_page_sessions(text);
    ASSERT_GE(sessions.size(), document.least_sessions) << document.path;
    for (const Session& session : sessions) {
        const std::vector<std::string> printed = run_session(session);
        ASSERT_EQ(printed.size(), session.size())
            << document.path << ":" << session.front().line << ": the shell stopped early";
        for (std::size_t i = 0; i < session.size(); ++i)
            EXPECT_EQ(printed[i], joined(session[i].shown))
                << document.path << ":" << session[i].line << ": " << session[i].command;
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, DocumentExamples,
                         ::testing::Values(Document{"README.md", 2}, Document{"docs/navod.md", 1},
                                           Document{"man/generator.1", 5},
                                           Document{"man/checker.1", 3},
                                           Document{"man/course.1", 3}),
                         [](const ::testing::TestParamInfo<Document>& info) {
                             std::string name = info.param.path;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

// The reading of the marks, on a small document of each kind.
TEST(DocumentExamples, ReadTheMarkedBlocksOnly)
{
    const std::string markdown = "text\n"
                                 "```sh\n$ not run\n```\n"
                                 "<!-- example -->\n"
                                 "```console\n$ echo a\na\n$ true &&\n> true\n```\n"
                                 "<!-- example: tail x.txt -->\n"
                                 "```text\nlast\n```\n"
                                 "<!-- example -->\n"
                                 "```console\n$ echo b\nb\n```\n"
                                 "<!-- example: continued -->\n"
                                 "```console\n$ echo c\nc\n```\n";
    const std::vector<Session> sessions = markdown_sessions(markdown);
    ASSERT_EQ(sessions.size(), 2U);
    ASSERT_EQ(sessions[0].size(), 3U);
    EXPECT_EQ(sessions[0][0].command, "echo a");
    EXPECT_EQ(sessions[0][0].shown, std::vector<std::string>{"a"});
    EXPECT_EQ(sessions[0][0].line, 7);
    EXPECT_EQ(sessions[0][1].command, "true &&\ntrue");
    EXPECT_TRUE(sessions[0][1].shown.empty());
    EXPECT_EQ(sessions[0][2].command, "tail -n 1 'x.txt' | tr -d '\\r'");
    EXPECT_EQ(sessions[0][2].shown, std::vector<std::string>{"last"});
    ASSERT_EQ(sessions[1].size(), 2U);
    EXPECT_EQ(sessions[1][1].command, "echo c");

    const std::string page = ".SH EXAMPLES\n.EX\n$ printf \\(dq%s\\en\\(dq \\-x\n-x\n.EE\n"
                             ".nf\n$ not run\n.fi\n"
                             ".\\\" example: continued\n.EX\n$ true\n.EE\n"
                             ".EX\n$ echo \\(aqd\\(aq \\[u0161]\\[u201E]\nd \\[u0161]\\[u201E]\n.EE\n";
    const std::vector<Session> pages = man_page_sessions(page);
    ASSERT_EQ(pages.size(), 2U);
    ASSERT_EQ(pages[0].size(), 2U);
    EXPECT_EQ(pages[0][0].command, "printf \"%s\\n\" -x");
    EXPECT_EQ(pages[0][1].command, "true");
    EXPECT_EQ(pages[1][0].command, "echo 'd' š„");
    EXPECT_EQ(pages[1][0].shown, std::vector<std::string>{"d š„"});

    EXPECT_THROW(markdown_sessions("<!-- example -->\ntext\n"), std::runtime_error);
    EXPECT_THROW(markdown_sessions("<!-- example -->\n```\nno command\n```\n"),
                 std::runtime_error);
    EXPECT_THROW(man_page_sessions(".EX\n$ true\n"), std::runtime_error);
}

// The shell of a session: a failing command, its standard error and the
// fill of a file are seen by the comparison.
TEST(DocumentExamples, RunTheStepsInOneShell)
{
    const Session session = {
        {"printf 'a\\r\\nb\\r\\n' > f.txt", {}, 1},
        {"zerizo_fill f.txt <<'ZERIZO_BLOCK'\nb\nc\nZERIZO_BLOCK", {}, 2},
        {"od -c f.txt | head -n 1", {}, 3},
        {"cat /nonexistent/x; echo \"exit $?\"", {}, 4},
        {"printf 'no line end'", {}, 5},
        {"command -v generator", {}, 6},
    };
    const std::vector<std::string> printed = run_session(session);
    ASSERT_EQ(printed.size(), 6U);
    EXPECT_EQ(printed[0], "");
    EXPECT_EQ(printed[1], "");
    EXPECT_EQ(printed[2], "0000000   a  \\r  \\n   b  \\r  \\n   c  \\r  \\n\n");
    EXPECT_NE(printed[3].find("exit 1\n"), std::string::npos);
    EXPECT_NE(printed[3], "exit 1\n");
    EXPECT_EQ(printed[4], "no line end\n");
    EXPECT_TRUE(printed[5].ends_with("/prefix/bin/generator\n")) << printed[5];
}

}  // namespace
}  // namespace zerizo
