// A failed run of either built program: the message line on standard
// output as it always was, and behind it one line on standard error that
// names the file, the operation and the cause.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/process.h"
#include "tests/support/program_files.h"

namespace zerizo {
namespace {

namespace fs = std::filesystem;

const std::string generator = GENERATOR_PATH;
const std::string checker = CHECKER_PATH;
// The three constants have static storage, so the lambdas of the case table can use templates
// without capturing it.
const fs::path templates = TEMPLATE_DIR;

// A folder with the templates and the sheet and solution of ABC.
void round_files(const fs::path& dir)
{
    // The templates must be in place before the run, because the generator reads one of them to
    // make the sheet.
    test::copy_templates(templates, dir);
    // A failed ASSERT_EQ returns from this helper only, not from the test that called it, so the
    // case would still go on to its own run.
    ASSERT_EQ(test::run_in(dir, generator, {"ABC"}).exit_code, 0);
}

TEST(StopMessage, StandardErrorExplainsTheStopAndStandardOutputKeepsTheMessage)
{
    struct Case {
        std::string what;
        // Called with the case's empty folder before the program starts; it holds a captureless
        // lambda or the plain function round_files alike.
        std::function<void(const fs::path&)> prepare;
        std::string program;
        std::vector<std::string> args;
        // Equals the number in the message line: 3 goes with "Runtime error 003", 201 with
        // "Runtime error 201".
        int exit_code;
        // Compared byte for byte: this line ends in CR LF, while the one on standard error ends in
        // a bare LF.
        std::string output;
        std::string error;
    };
    // Arguments count by position. In {"ABC", "", "keep/"} the empty second one leaves prefix 2
    // empty, so the templates are found in the current folder and the run gets as far as prefix 3.
    const Case cases[] = {
        {"no template", [](const fs::path&) {}, generator, {"ABC"}, 2,
         "Runtime error 002 at 0001:0100.\r\n",
         "generator: šablonu zerizo_1.txt v aktuální složce (předpona 2 je prázdná) nelze "
         "otevřít ke čtení: soubor neexistuje.\n"},
        {"no template in prefix 2", [](const fs::path& d) { fs::create_directory(d / "work"); },
         generator, {"AUU", "work/"}, 2, "Runtime error 002 at 0001:0100.\r\n",
         "generator: šablonu zerizo_2.txt ve složce „work/“ (předpona 2) nelze otevřít ke "
         "čtení: soubor neexistuje.\n"},
        {"prefix 3 missing", [](const fs::path& d) { test::copy_templates(templates, d); },
         generator, {"ABC", "", "keep/"}, 3, "Runtime error 003 at 0001:0110.\r\n",
         "generator: sbírku zadání zerizo_z.txt ve složce „keep/“ (předpona 3) nelze otevřít "
         "k zápisu: složka neexistuje.\n"},
        {"key word too long", [](const fs::path& d) { test::copy_templates(templates, d); },
         generator, {std::string(35, 'Z')}, 201, "Runtime error 201 at 0001:0010.\r\n",
         "generator: heslo je příliš dlouhé, jeho hodnota by přesáhla 32767 (písmeno "
         "s diakritikou se počítá jako dva bajty s kódy nad 127); žádný soubor se nezapsal.\n"},
        {"no solution", [](const fs::path&) {}, checker, {}, 2,
         "Runtime error 002 at 0002:0100.\r\n",
         "checker: řešení zerizo_u.dat v aktuální složce nelze otevřít ke čtení: soubor "
         "neexistuje.\n"},
        {"no sheet",
         [](const fs::path& d) {
             // The whole round comes first so that the solution exists; without it the checker
             // would stop earlier, at 0002:0100 instead of 0002:0104.
             round_files(d);
             fs::remove(d / "zerizo_s.txt");
         },
         checker, {}, 2, "Runtime error 002 at 0002:0104.\r\n",
         "checker: vyplněné zadání zerizo_s.txt v aktuální složce nelze otevřít ke čtení: "
         "soubor neexistuje.\n"},
        {"protocol folder missing", round_files, checker, {"-", "-", "-", "protocols/"}, 3,
         "Runtime error 003 at 0002:0108.\r\n",
         "checker: protokol zerizo_p.txt ve složce „protocols/“ (předpona 4) nelze otevřít k "
         "zápisu: složka neexistuje.\n"},
        {"protocol is a folder",
         [](const fs::path& d) {
             round_files(d);
             // A folder under the protocol's name blocks the opening even for root, whom
             // permission bits would not stop.
             fs::create_directory(d / "zerizo_p.txt");
         },
         checker, {}, 5, "Runtime error 005 at 0002:0108.\r\n",
         "checker: protokol zerizo_p.txt v aktuální složce (předpona 4 je prázdná) nelze "
         "otevřít k zápisu: na místě souboru je složka.\n"},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so no file of an earlier one can turn an expected failure
        // into a complete run.
        test::TempDir dir;
        c.prepare(dir.path());
        const test::RunWithError run = test::run_with_error(dir.path(), c.program, c.args);
        // EXPECT rather than ASSERT: one mismatch still lets the other two checks and the
        // remaining cases report.
        EXPECT_EQ(run.result.exit_code, c.exit_code) << c.what;
        EXPECT_EQ(run.result.output, c.output) << c.what;
        EXPECT_EQ(run.error, c.error) << c.what;
    }
}

// A complete run writes nothing on standard error.
TEST(StopMessage, ACompleteRunIsSilent)
{
    test::TempDir dir;
    test::copy_templates(templates, dir.path());
    // The order matters: both programs share the folder, and the checker reads the sheet and
    // solution that the generator has just left there.
    for (const std::string& program : {generator, checker}) {
        const test::RunWithError run = test::run_with_error(dir.path(), program);
        EXPECT_EQ(run.result.exit_code, 0) << program;
        EXPECT_EQ(run.result.output, "") << program;
        EXPECT_EQ(run.error, "") << program;
    }
}

}  // namespace
}  // namespace zerizo
