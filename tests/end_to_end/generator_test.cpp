// The built generator, run in fresh temporary folders, against golden files
// and against failing files.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fault_injection.h"
#include "tests/support/files.h"
#include "tests/support/process.h"
#include "tests/support/program_files.h"

namespace zerizo {
namespace {

namespace fs = std::filesystem;
using test::files_in;
using test::output_names;
using test::present;

const std::string generator = GENERATOR_PATH;
const fs::path templates = TEMPLATE_DIR;
const fs::path golden = GOLDEN_DIR;

void copy_templates(const fs::path& dir)
{
    test::copy_templates(templates, dir);
}

// Left at its default, `input` gives the program an end of input at once, so a run that asks its
// question by mistake still ends, and the stray question shows in the output.
test::RunResult run_in(const test::TempDir& dir, const std::vector<std::string>& args,
                       const std::string& input = "")
{
    return test::run_in(dir.path(), generator, args, input);
}

// A data file of variants 1 and 3 opens with two empty lines, a block of the
// growing file with one.
std::string as_block(const std::string& data_file)
{
    // `rfind` with position 0 tests the start of the text and nothing else. "\r\n\r\nZadani" loses
    // its first two bytes and becomes "\r\nZadani"; a file of variant 2 opens with one empty line
    // already and comes back unchanged.
    return data_file.rfind("\r\n\r\n", 0) == 0 ? data_file.substr(2) : data_file;
}

// Several cases may share a folder of golden files: "ABC" and "abc" must give the same bytes, and
// so must no parameter and an empty one.
struct GoldenCase {
    const char* name;  // folder of the golden files
    std::vector<std::string> args;
    // Picks the template expected at the head of the sheets and the number of empty lines expected
    // before "Zadani".
    int variant;
};

class GoldenRun : public ::testing::TestWithParam<GoldenCase> {};

// The folder is fresh, so each collection holds this run alone: zerizo_z.txt equals the single
// sheet and zerizo_v.dat is exactly one block.
TEST_P(GoldenRun, SixFilesByteForByte)
{
    const GoldenCase& c = GetParam();
    test::TempDir dir;
    copy_templates(dir.path());
    const test::RunResult run = run_in(dir, c.args);
    ASSERT_EQ(run.exit_code, 0) << run.output;
    EXPECT_EQ(run.output, "") << "a run with the key word on the command line is silent";

    const std::string tmpl =
        test::read_file(templates / ("zerizo_" + std::to_string(c.variant) + ".txt"));
    // The golden folder keeps just what follows the template in a sheet. The template is put
    // before it here, so a changed template needs no new golden sheet.
    const std::string sheet = tmpl + test::read_file(golden / c.name / "sheet_frame.txt");
    const std::string solution = test::read_file(golden / c.name / "zerizo_u.dat");
    EXPECT_EQ(test::read_file(dir.file("zerizo_s.txt")), sheet);
    EXPECT_EQ(test::read_file(dir.file("zerizo_z.txt")), sheet);
    EXPECT_EQ(test::read_file(dir.file("zerizo_st.txt")), sheet);
    EXPECT_EQ(test::read_file(dir.file("zerizo_u.dat")), solution);
    EXPECT_EQ(test::read_file(dir.file("zerizo_uc.dat")), solution);
    EXPECT_EQ(test::read_file(dir.file("zerizo_v.dat")), as_block(solution));
    // The comparisons above take their expectation from the golden file; this one checks the
    // golden file itself, two empty lines for variants 1 and 3 and one for variant 2. `rfind`
    // gives 0 on a match and npos otherwise.
    EXPECT_EQ(solution.rfind(c.variant == 2 ? "\r\nZadani" : "\r\n\r\nZadani", 0), 0u);
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// GoldenCase.
void PrintTo(const GoldenCase& c, std::ostream* os)
{
    *os << c.name;
}

INSTANTIATE_TEST_SUITE_P(KeyWords, GoldenRun,
                         ::testing::Values(GoldenCase{"ABC", {"ABC"}, 1},
                                           GoldenCase{"ABC", {"abc"}, 1},
                                           GoldenCase{"AUU", {"AUU"}, 2},
                                           GoldenCase{"A", {"A"}, 3},
                                           GoldenCase{"empty", {}, 1},
                                           GoldenCase{"empty", {""}, 1}),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) {
                             // Test names must be unique within a suite and folder names repeat
                             // here, so the index is added: ABC_0, ABC_1, AUU_2.
                             return std::string(info.param.name) + "_" +
                                    std::to_string(info.index);
                         });

// The indices into `first` rely on output_names listing s, z, st, u, v, uc in that order. Key word
// AUU is variant 2, whose data file and block are the same bytes.
TEST(GeneratorRun, SecondRunGrowsOnlyTheCollections)
{
    test::TempDir dir;
    copy_templates(dir.path());
    ASSERT_EQ(run_in(dir, {"AUU"}).exit_code, 0);
    std::vector<std::string> first;
    for (const std::string& name : output_names)
        first.push_back(test::read_file(dir.file(name)));
    ASSERT_EQ(run_in(dir, {"AUU"}).exit_code, 0);
    EXPECT_EQ(test::read_file(dir.file("zerizo_s.txt")), first[0]);
    EXPECT_EQ(test::read_file(dir.file("zerizo_z.txt")), first[1] + first[1]);
    EXPECT_EQ(test::read_file(dir.file("zerizo_st.txt")), first[2]);
    EXPECT_EQ(test::read_file(dir.file("zerizo_u.dat")), first[3]);
    EXPECT_EQ(test::read_file(dir.file("zerizo_v.dat")), first[4] + first[4]);
    EXPECT_EQ(test::read_file(dir.file("zerizo_uc.dat")), first[5]);
}

// The first prefix serves the templates, zerizo_s.txt and zerizo_u.dat, the second the two
// collections, the third zerizo_st.txt and zerizo_uc.dat. A fifth parameter changes nothing, and
// the working folder stays empty.
TEST(GeneratorRun, ThreePrefixesThreeFolders)
{
    test::TempDir cwd, p2, p3, p4;
    copy_templates(p2.path());
    const test::RunResult run = run_in(cwd, {"A", p2.prefix(), p3.prefix(), p4.prefix(), "extra"});
    ASSERT_EQ(run.exit_code, 0) << run.output;
    EXPECT_TRUE(files_in(cwd.path()).empty());
    EXPECT_EQ(files_in(p2.path()), (std::vector<std::string>{"zerizo_1.txt", "zerizo_2.txt",
                                                             "zerizo_3.txt", "zerizo_s.txt",
                                                             "zerizo_u.dat"}));
    EXPECT_EQ(files_in(p3.path()), (std::vector<std::string>{"zerizo_v.dat", "zerizo_z.txt"}));
    EXPECT_EQ(files_in(p4.path()), (std::vector<std::string>{"zerizo_st.txt", "zerizo_uc.dat"}));
    EXPECT_EQ(test::read_file(p2.file("zerizo_u.dat")), test::read_file(golden / "A/zerizo_u.dat"));
    EXPECT_EQ(test::read_file(p4.file("zerizo_uc.dat")), test::read_file(p2.file("zerizo_u.dat")));
}

// A prefix is put before the file name as plain text, for the templates too, hence their copies
// under WORK. The collection zerizo_z.txt goes by the next prefix, which is not given, so its name
// stays bare.
TEST(GeneratorRun, PrefixWithoutSeparatorJoinsTheName)
{
    test::TempDir dir;
    test::copy_templates(templates, dir.path(), "WORK");
    ASSERT_EQ(run_in(dir, {"ABC", "WORK"}).exit_code, 0);
    EXPECT_TRUE(present(dir.path() / "WORKzerizo_s.txt"));
    EXPECT_TRUE(present(dir.path() / "WORKzerizo_u.dat"));
    EXPECT_TRUE(present(dir.path() / "zerizo_z.txt"));
}

TEST(GeneratorQuestion, KeyWordTypedAtTheQuestion)
{
    const struct {
        std::string parameter;
        std::string typed;
        const char* golden_name;
    } cases[] = {
        {"XXX", "abc\n", "ABC"},
        {"xXx", "ABC\r\n", "ABC"},
        {"xxx", "AUU", "AUU"},   // end of input ends the line
        {"XXX", "", "empty"},    // end of input at once: the empty key word
        {"XXX", "\n", "empty"},
    };
    // Each case gets its own folder, so a zerizo_u.dat left by the case before cannot satisfy the
    // check.
    for (const auto& c : cases) {
        test::TempDir dir;
        copy_templates(dir.path());
        const test::RunResult run = run_in(dir, {c.parameter}, c.typed);
        ASSERT_EQ(run.exit_code, 0) << c.parameter;
        // Not a terminal: the question without any escape sequence.
        EXPECT_EQ(run.output, "Zadej heslo: ") << c.parameter;
        EXPECT_EQ(test::read_file(dir.file("zerizo_u.dat")),
                  test::read_file(golden / c.golden_name / "zerizo_u.dat"))
            << c.parameter << " " << c.typed;
    }
}

// XXX has its special meaning as the parameter alone. Were the typed xxx to ask again, the output
// would hold the question twice and ABC would become the key word.
TEST(GeneratorQuestion, TypedXxxIsAKeyWordAndNotAskedAgain)
{
    test::TempDir dir;
    copy_templates(dir.path());
    const test::RunResult run = run_in(dir, {"XXX"}, "xxx\nABC\n");
    ASSERT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.output, "Zadej heslo: ");
    // X = 88: 88 -> 109, + 88 = 197, + 88 = 285 -> 352, variant 1; the
    // second line typed is never read.
    const std::string solution = test::read_file(dir.file("zerizo_u.dat"));
    EXPECT_EQ(solution.rfind("\r\n\r\nZadani cislo :1\r\n", 0), 0u);
    EXPECT_NE(solution.find(" Frekvence f= 5.753E+0002 Hz\r\n"), std::string::npos);
    EXPECT_NE(solution.find(" Celkovy proud I= 1.032E+0002 A\r\n"), std::string::npos);
}

// ---- failures -------------------------------------------------------------

TEST(GeneratorFailure, KeyWordOutOfRangeWritesNothing)
{
    // By the key word's rule (add the code, at odd positions multiply by 1.234 and round) 34
    // letters Z, code 90, reach 29790. The thirty-fifth makes 29880 and then 36872; a signed
    // 16-bit integer ends at 32767, between the two.
    test::TempDir dir;
    copy_templates(dir.path());
    const test::RunResult run = run_in(dir, {std::string(35, 'Z')});
    EXPECT_EQ(run.exit_code, 201);
    EXPECT_EQ(run.output, "Runtime error 201 at 0001:0010.\r\n");
    // The three files are the templates: the error comes before any output file is made.
    EXPECT_EQ(files_in(dir.path()).size(), 3u);
    EXPECT_EQ(run_in(dir, {std::string(34, 'Z')}).exit_code, 0);
}

TEST(GeneratorFailure, MissingTemplateWritesNothing)
{
    test::TempDir dir;
    const test::RunResult run = run_in(dir, {"ABC"});
    EXPECT_EQ(run.exit_code, 2);
    // The message pads the number to three digits, while the exit code is the plain 2.
    EXPECT_EQ(run.output, "Runtime error 002 at 0001:0100.\r\n");
    EXPECT_TRUE(files_in(dir.path()).empty());
}

TEST(GeneratorFailure, PrefixNamingNoDirectory)
{
    test::TempDir dir;
    copy_templates(dir.path());
    // Prefix 2: the template itself is not found in it.
    test::RunResult run = run_in(dir, {"ABC", "missing/"});
    // A missing directory gives 3, where a missing file in an existing folder gives 2.
    EXPECT_EQ(run.exit_code, 3);
    EXPECT_TRUE(run.output.rfind("Runtime error 003 at ", 0) == 0) << run.output;
    EXPECT_EQ(files_in(dir.path()).size(), 3u);
    // Prefix 3: the sheet is written, the collection cannot be.
    run = run_in(dir, {"ABC", "", "missing/"});
    EXPECT_EQ(run.exit_code, 3);
    // The empty second parameter keeps the template and the sheet in the working folder. Neither
    // zerizo_st.txt nor a data file appears, because the run ends at the first file it cannot
    // open.
    EXPECT_EQ(files_in(dir.path()), (std::vector<std::string>{"zerizo_1.txt", "zerizo_2.txt",
                                                              "zerizo_3.txt", "zerizo_s.txt"}));
}

// The new block must start where byte 26 stood; left in place, that byte would end the text for a
// reader that stops at it, hiding everything appended.
TEST(GeneratorFailure, CollectionEndingInByte26LosesOnlyThatByte)
{
    test::TempDir dir;
    copy_templates(dir.path());
    const std::string earlier = "\r\nZadani cislo :1\r\nearlier block\r\n";
    test::write_file(dir.file("zerizo_v.dat"), earlier + "\x1a");
    test::write_file(dir.file("zerizo_z.txt"), "earlier sheet\r\n\x1a");
    ASSERT_EQ(run_in(dir, {"ABC"}).exit_code, 0);
    const std::string block = as_block(test::read_file(golden / "ABC/zerizo_u.dat"));
    EXPECT_EQ(test::read_file(dir.file("zerizo_v.dat")), earlier + block);
    // zerizo_s.txt is written anew by each run, so it holds exactly the sheet that this run should
    // have appended.
    EXPECT_EQ(test::read_file(dir.file("zerizo_z.txt")),
              "earlier sheet\r\n" + test::read_file(dir.file("zerizo_s.txt")));
}

TEST(GeneratorFailure, WriteOnlyCollectionIsNotEmptied)
{
    test::TempDir dir;
    copy_templates(dir.path());
    const std::string earlier = "\r\nZadani cislo :1\r\nearlier block\r\n";
    test::write_file(dir.file("zerizo_v.dat"), earlier);
    test::open_to_everyone(dir.path());
    // Without a perm_options argument the bits are replaced, not added, so nobody keeps the right
    // to read. This has to come after open_to_everyone to have the last word.
    fs::permissions(dir.path() / "zerizo_v.dat",
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write);
    const test::ProgramCopy program(generator);
    test::RunOptions options;
    options.directory = dir.path().string();
    options.as_unprivileged = true;  // root could open the file anyway
    const test::RunResult run = test::run_program(program.path(), {"ABC"}, options);
    EXPECT_EQ(run.exit_code, 5) << run.output;
    EXPECT_EQ(run.output, "Runtime error 005 at 0001:0200.\r\n");
    // The test has to read the file itself, and without this it could do so only as root.
    fs::permissions(dir.path() / "zerizo_v.dat", fs::perms::owner_read, fs::perm_options::add);
    EXPECT_EQ(test::read_file(dir.file("zerizo_v.dat")), earlier);
    // The data files are written in the order u, v, uc: the one before the failure is there, the
    // one after it was never made.
    EXPECT_TRUE(present(dir.path() / "zerizo_u.dat"));
    EXPECT_FALSE(present(dir.path() / "zerizo_uc.dat"));
}

TEST(GeneratorQuestion, UserBreakWhileAskingEndsWith255)
{
    test::TempDir dir;
    copy_templates(dir.path());
    test::RunOptions options;
    options.directory = dir.path().string();
    test::RunningProgram program(generator, {"XXX"}, options);
    // Wait for the question; the program then waits for its line, and its
    // standard input stays open until it has ended.
    ASSERT_TRUE(program.read_until("Zadej heslo: "));
    // Sent only once the question has been seen, so the break arrives while the program is asking
    // and not during its start.
    program.send_signal(SIGINT);
    const test::RunResult run = program.finish();
    // Signal 0 means that the program ended by its own exit; one killed by SIGINT would have no
    // exit code to compare.
    ASSERT_EQ(run.signal, 0);
    EXPECT_EQ(run.exit_code, 255);
    EXPECT_EQ(run.output, "Zadej heslo: ");
    EXPECT_EQ(files_in(dir.path()).size(), 3u);
}

}  // namespace
}  // namespace zerizo
