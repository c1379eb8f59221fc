// course solution, the built program, writing its page where a file name
// names no regular file: through a link into its target, into a device in
// place, "-" to standard output; a folder and "." are refused with a Czech
// message, exit 3, and nothing made or replaced.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/course_run.h"
#include "tests/support/files.h"

namespace zerizo {
namespace {

namespace fs = std::filesystem;
using test::CourseRun;
using test::TempDir;

const std::string course_program = COURSE_PATH;

CourseRun solution(const fs::path& dir, const std::vector<std::string>& file)
{
    std::vector<std::string> args = {"solution", "NOVAK"};
    args.insert(args.end(), file.begin(), file.end());
    return test::run_course(course_program, dir, args);
}

// Everything under `root`: a file with its bytes, a folder, a link with
// what it holds, anything else by its kind.
std::map<std::string, std::string> tree(const fs::path& root)
{
    std::map<std::string, std::string> entries;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = entry.path().lexically_relative(root).generic_string();
        if (entry.is_symlink())
            entries[name] = "(link to " + fs::read_symlink(entry.path()).string() + ")";
        else if (entry.is_directory())
            entries[name] = "(folder)";
        else if (entry.is_regular_file())
            entries[name] = test::read_file(entry.path());
        else
            entries[name] = "(other)";
    }
    return entries;
}

bool is_character_device(const fs::path& path)
{
    return fs::symlink_status(path).type() == fs::file_type::character;
}

class CourseFilesFault : public ::testing::Test {
protected:
    void SetUp() override
    {
        const CourseRun printed = solution(root_.path(), {});
        ASSERT_EQ(printed.exit_code, 0) << printed.error;
        ASSERT_EQ(printed.output.rfind("<!DOCTYPE html>", 0), 0u);
        page_ = printed.output;
        fs::create_directories(root_ / "kurz");
        fs::create_directories(root_ / "shared");
        test::write_file(root_ / "shared" / "reseni.html", "old page");
        fs::create_symlink("../shared/reseni.html", root_ / "kurz" / "reseni.html");
    }

    TempDir root_;
    std::string page_;
};

TEST_F(CourseFilesFault, WritesTheTargetOfALink)
{
    const CourseRun run = solution(root_.path(), {"kurz/reseni.html"});
    EXPECT_EQ(run.exit_code, 0) << run.error;
    EXPECT_EQ(run.error, "");
    std::map<std::string, std::string> expected = {
        {"kurz", "(folder)"},
        {"kurz/reseni.html", "(link to ../shared/reseni.html)"},
        {"shared", "(folder)"},
        {"shared/reseni.html", page_},
    };
    EXPECT_TRUE(tree(root_.path()) == expected);
}

TEST_F(CourseFilesFault, TakesADashForStandardOutput)
{
    const std::map<std::string, std::string> before = tree(root_.path());
    const CourseRun run = solution(root_.path(), {"-"});
    EXPECT_EQ(run.exit_code, 0) << run.error;
    EXPECT_EQ(run.error, "");
    EXPECT_TRUE(run.output == page_);
    EXPECT_TRUE(tree(root_.path()) == before);
}

// A node of /dev/full's device in the test's folder first: should the
// program replace it with a plain file, the test stops before the
// machine's own devices. A user who may make no node may not replace those
// in /dev either.
TEST_F(CourseFilesFault, WritesADeviceInPlace)
{
    const fs::path own = root_ / "full";
    if (::mknod(own.c_str(), S_IFCHR | 0600, ::makedev(1, 7)) == 0) {
        static_cast<void>(solution(root_.path(), {"full"}));
        ASSERT_TRUE(is_character_device(own)) << "the device node was replaced";
        fs::remove(own);
    }
    const CourseRun null = solution(root_.path(), {"/dev/null"});
    EXPECT_EQ(null.exit_code, 0) << null.error;
    EXPECT_EQ(null.error, "");
    EXPECT_TRUE(is_character_device("/dev/null"));

    const CourseRun full = solution(root_.path(), {"/dev/full"});
    EXPECT_EQ(full.exit_code, 3);
    EXPECT_EQ(full.error, "course solution: soubor /dev/full nelze zapsat: disk je plný\n");
    EXPECT_TRUE(is_character_device("/dev/full"));
    EXPECT_FALSE(fs::exists("/dev/full.tmp"));
    EXPECT_EQ(tree(root_.path()).count("full.tmp"), 0u);
}

// A folder is no file to write: refused, and no temporary file is made
// beside it or inside it.
TEST_F(CourseFilesFault, RefusesAFolder)
{
    struct Case {
        std::string file;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"kurz", "course solution: soubor kurz nelze zapsat: na místě souboru je složka\n"},
        {".", "course solution: soubor . nelze zapsat: cesta nekončí jménem souboru\n"},
        {"kurz/", "course solution: soubor kurz/ nelze zapsat: cesta nekončí jménem souboru\n"},
        {"kurz/..", "course solution: soubor kurz/.. nelze zapsat: cesta nekončí jménem souboru\n"},
        {"missing/reseni.html",
         "course solution: soubor missing/reseni.html nelze zapsat: složka neexistuje\n"},
    };
    const std::map<std::string, std::string> before = tree(root_.path());
    for (const Case& c : cases) {
        const CourseRun run = solution(root_.path(), {c.file});
        EXPECT_EQ(run.exit_code, 3) << c.file;
        EXPECT_EQ(run.error, c.message);
        EXPECT_EQ(run.output, "") << c.file;
        EXPECT_TRUE(tree(root_.path()) == before) << c.file;
    }
}

}  // namespace
}  // namespace zerizo
