// The built checker's parameters and its numbered stops.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "checker_harness.h"

namespace zerizo::checker_test {
namespace {

// Source of the inputs and of the expected protocol. The tests only read here and run the checker
// in a temporary folder on copies.
const fs::path fixtures = CHECKER_FIXTURE_DIR;

// A false flag leaves that name free, so a test can run without the file or put a directory in its
// place.
void put_inputs(const TempDir& dir, bool reference = true, bool sheet = true)
{
    if (reference)
        write_file(dir / "zerizo_u.dat", read_file(fixtures / "zerizo_u.dat"));
    if (sheet)
        write_file(dir / "zerizo_s.txt", read_file(fixtures / "zerizo_s.txt"));
}

TEST(CheckerParameters, OnlyTheFourthNamesTheProtocol)
{
    TempDir dir;
    put_inputs(dir);
    fs::create_directory(dir / "out");
    const std::string expected = read_file(fixtures / "zerizo_p.txt");

    // The fourth argument is put in front of the file name as plain text: "out/" leads into the
    // folder, while "out" gives "outzerizo_p.txt" beside it. An empty fourth argument counts as
    // none, and a fifth changes nothing.
    struct Case {
        std::vector<std::string> args;
        std::string protocol;  // relative to the folder
    } cases[] = {
        {{}, "zerizo_p.txt"},
        {{"a", "b", "c"}, "zerizo_p.txt"},
        {{"a", "b", "c", "out/"}, "out/zerizo_p.txt"},
        {{"", "", "", "out/"}, "out/zerizo_p.txt"},
        {{"a", "b", "c", "out"}, "outzerizo_p.txt"},
        {{"a", "b", "c", "", "ignored/"}, "zerizo_p.txt"},
    };
    for (const Case& c : cases) {
        // Several cases expect the same name, so a protocol left by the case before would
        // otherwise hide a run that wrote none.
        fs::remove(dir / c.protocol);
        const RunResult run = run_checker(dir.path(), c.args);
        EXPECT_EQ(run.exit_code, 0) << c.protocol;
        ASSERT_TRUE(present(dir / c.protocol)) << c.protocol;
        EXPECT_EQ(read_file(dir / c.protocol), expected) << c.protocol;
    }
}

// `reference` and `sheet` tell which inputs exist, `prefix` goes in as the fourth argument, and
// `message` must equal the whole output, line end included.
struct StopCase {
    const char* what;
    bool reference;
    bool sheet;
    std::string prefix;
    int code;
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StopCase.
void PrintTo(const StopCase& c, std::ostream* os)
{
    *os << c.what;
}

class CheckerStop : public ::testing::TestWithParam<StopCase> {};

TEST_P(CheckerStop, NumberedErrorAndNoProtocol)
{
    const StopCase& c = GetParam();
    TempDir dir;
    put_inputs(dir, c.reference, c.sheet);
    const RunResult run = run_checker(dir.path(), {"", "", "", c.prefix});
    EXPECT_EQ(run.exit_code, c.code);
    EXPECT_EQ(run.output, c.message);
    EXPECT_FALSE(present(dir / (c.prefix + "zerizo_p.txt")));
    // With a prefix such as "nowhere/" this also rules out a fallback to the plain name; with an
    // empty prefix it repeats the check above.
    EXPECT_FALSE(present(dir / "zerizo_p.txt"));
}

// "neither" expects the same place as "no reference", 0002:0100, which pins that the reference is
// opened before the sheet.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckerStop,
    ::testing::Values(
        StopCase{"no reference", false, true, "", 2, "Runtime error 002 at 0002:0100.\r\n"},
        StopCase{"no sheet", true, false, "", 2, "Runtime error 002 at 0002:0104.\r\n"},
        StopCase{"neither", false, false, "", 2, "Runtime error 002 at 0002:0100.\r\n"},
        StopCase{"no such directory", true, true, "nowhere/", 3,
                 "Runtime error 003 at 0002:0108.\r\n"},
        StopCase{"prefix through a file", true, true, "zerizo_s.txt/", 3,
                 "Runtime error 003 at 0002:0108.\r\n"}));

TEST(CheckerStopMore, ProtocolNameTakenByADirectory)
{
    TempDir dir;
    put_inputs(dir);
    fs::create_directory(dir / "zerizo_p.txt");
    const RunResult run = run_checker(dir.path());
    EXPECT_EQ(run.exit_code, 5);
    EXPECT_EQ(run.output, "Runtime error 005 at 0002:0108.\r\n");
}

TEST(CheckerStopMore, FullDiskStopsAtTheFirstProtocolLine)
{
    ASSERT_TRUE(present("/dev/full")) << "the tests need the device /dev/full";
    TempDir dir;
    put_inputs(dir);
    // Opening through the link succeeds and only writing fails, hence place 0002:0118 instead of
    // 0002:0108.
    fs::create_symlink("/dev/full", dir / "zerizo_p.txt");
    const RunResult run = run_checker(dir.path());
    EXPECT_EQ(run.exit_code, 101);
    EXPECT_EQ(run.output, "Runtime error 101 at 0002:0118.\r\n");
}

TEST(CheckerStopMore, UnreadableReferenceStopsAtItsFirstRead)
{
    // A directory opens for reading but gives no bytes: the first look at
    // the reference fails, after the protocol was created.
    TempDir dir;
    put_inputs(dir, false, true);
    fs::create_directory(dir / "zerizo_u.dat");
    const RunResult run = run_checker(dir.path());
    EXPECT_EQ(run.exit_code, 5);
    EXPECT_EQ(run.output, "Runtime error 005 at 0002:0110.\r\n");
    EXPECT_EQ(read_file(dir / "zerizo_p.txt"), "");
}

TEST(CheckerStopMore, UnreadableSheetStopsAtItsFirstRead)
{
    TempDir dir;
    put_inputs(dir, true, false);
    fs::create_directory(dir / "zerizo_s.txt");
    const RunResult run = run_checker(dir.path());
    EXPECT_EQ(run.exit_code, 5);
    EXPECT_EQ(run.output, "Runtime error 005 at 0002:0114.\r\n");
    // The reference head had been written before the sheet was read.
    const std::string protocol = read_file(dir / "zerizo_p.txt");
    EXPECT_EQ(protocol, read_file(fixtures / "zerizo_p.txt").substr(0, protocol.size()));
    // The prefix comparison alone would accept an empty protocol. 13 is the length of
    // reference_head() in checker_files.h: two empty lines and the eleven of frame_head().
    EXPECT_EQ(split_crlf(protocol).size(), 13u);
}

}  // namespace
}  // namespace zerizo::checker_test
