// --help and --version of both built programs: the text on standard
// output, nothing on standard error, exit code 0, and no file made or
// changed. Every other parameter 1 still runs the program.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "checker/usage.h"
#include "generator/usage.h"
#include "tests/support/files.h"
#include "tests/support/process.h"
#include "tests/support/program_files.h"

namespace zerizo {
namespace {

namespace fs = std::filesystem;

const std::string generator = GENERATOR_PATH;
const std::string checker = CHECKER_PATH;
const fs::path templates = TEMPLATE_DIR;

// Every name in a folder with its bytes and its time of last change.
using Snapshot = std::map<std::string, std::pair<std::string, long long>>;

Snapshot snapshot(const fs::path& dir)
{
    Snapshot files;
    for (const std::string& name : test::files_in(dir)) {
        struct stat st {};
        if (::stat((dir / name).c_str(), &st) != 0)
            throw std::runtime_error("cannot stat " + name);
        const long long changed = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL +
                                  st.st_mtim.tv_nsec;
        files[name] = {test::read_file(dir / name), changed};
    }
    return files;
}

// A folder after a whole round: the templates, the six files of ABC, and a
// protocol of the unfilled sheet.
void play_round(const fs::path& dir)
{
    test::copy_templates(templates, dir);
    ASSERT_EQ(test::run_in(dir, generator, {"ABC"}).exit_code, 0);
    ASSERT_EQ(test::run_in(dir, checker).exit_code, 0);
}

TEST(ProgramInfo, HelpAndVersionPrintTheirTextAndTouchNoFile)
{
    const std::string generator_version = version_text(generator_program_info());
    const std::string checker_version = version_text(checker::checker_program_info());
    ASSERT_EQ(generator_version, std::string("generator (zerizo) ") + EXPECTED_VERSION + "\n");
    ASSERT_EQ(checker_version, std::string("checker (zerizo) ") + EXPECTED_VERSION + "\n");
    struct Case {
        std::string program;
        std::vector<std::string> args;
        std::string text;
    };
    const std::string generator_usage(generator_program_info().usage);
    const std::string checker_usage(checker::checker_program_info().usage);
    const Case cases[] = {
        {generator, {"--help"}, generator_usage},
        {generator, {"--version"}, generator_version},
        {generator, {"--help", "out/", "keep/", "copy/"}, generator_usage},
        {checker, {"--help"}, checker_usage},
        {checker, {"--version"}, checker_version},
        {checker, {"--version", "-", "-", "protocols/"}, checker_version},
    };
    test::TempDir dir;
    play_round(dir.path());
    const Snapshot before = snapshot(dir.path());
    for (const Case& c : cases) {
        const test::RunWithError seen = test::run_with_error(dir.path(), c.program, c.args);
        const std::string shown = c.program + " " + c.args.front();
        EXPECT_EQ(seen.result.exit_code, 0) << shown;
        EXPECT_EQ(seen.result.output, c.text) << shown;
        EXPECT_EQ(seen.error, "") << shown;
        EXPECT_EQ(snapshot(dir.path()), before) << shown;
    }
    // In an empty folder, where a run would fail, they make nothing.
    test::TempDir empty;
    for (const Case& c : cases) {
        EXPECT_EQ(test::run_with_error(empty.path(), c.program, c.args).result.exit_code, 0);
        EXPECT_TRUE(test::files_in(empty.path()).empty()) << c.program << " " << c.args.front();
    }
}

// "--HELP" and any other spelling is a key word to the generator: the run
// makes the assignment that the question gives for the same text.
TEST(ProgramInfo, OtherSpellingsAreKeyWordsOfTheGenerator)
{
    for (const std::string key_word : {"--HELP", "--Help", "--VERSION", "-h"}) {
        test::TempDir given;
        test::TempDir typed;
        test::copy_templates(templates, given.path());
        test::copy_templates(templates, typed.path());
        const test::RunWithError run = test::run_with_error(given.path(), generator, {key_word});
        EXPECT_EQ(run.result.exit_code, 0) << key_word;
        EXPECT_EQ(run.result.output, "") << key_word;
        ASSERT_EQ(test::run_with_error(typed.path(), generator, {"XXX"}, key_word + "\n").result.exit_code, 0);
        for (const std::string& name : test::output_names)
            EXPECT_EQ(test::read_file(given / name), test::read_file(typed / name))
                << key_word << " " << name;
    }
}

// The checker's parameters 1 to 3 other than --help and --version, and
// --help in any other place, leave its run as it was: the protocol is
// written.
TEST(ProgramInfo, TheCheckerRunsForEveryOtherCommandLine)
{
    const std::vector<std::vector<std::string>> command_lines = {
        {"--HELP"}, {"-", "--help"}, {"-", "-", "--version"}, {"help", "-", "-", ""}};
    for (const std::vector<std::string>& args : command_lines) {
        test::TempDir dir;
        play_round(dir.path());
        fs::remove(dir / std::string(file_name::protocol));
        const test::RunWithError run = test::run_with_error(dir.path(), checker, args);
        EXPECT_EQ(run.result.exit_code, 0) << args.front();
        EXPECT_EQ(run.result.output, "") << args.front();
        EXPECT_TRUE(test::present(dir / std::string(file_name::protocol))) << args.front();
    }
}

}  // namespace
}  // namespace zerizo
