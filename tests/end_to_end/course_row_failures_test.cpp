// The files of one student that cannot be written are a problem of his row:
// every other file of the grading is written, the gradebook, the report and
// the summary name it, and the check ends with 3; a full disk still stops
// the check at once. A class that nobody may write is checked with nothing
// new, and graded again in the form of its last grading, without a write.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/end_to_end/fault_injection.h"
#include "tests/support/course_run.h"
#include "tests/support/files.h"

namespace zerizo {
namespace {

namespace fs = std::filesystem;
using test::read_file;
using test::TempDir;
using test::write_file;

const std::string course_program = COURSE_PATH;

std::map<std::string, std::string> files_of(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file() && e.path().filename() != ".course.lock")
            files[e.path().lexically_relative(folder).string()] = read_file(e.path());
    return files;
}

// A class of two who both hand in their sheet filled in, at a fixed time.
void make_class(const fs::path& root)
{
    write_file(root / "roster.csv",
               "id,name,key\r\nnovak,Jan Novák,NOVAK\r\nmala,Olga Malá,MALA\r\n");
    ASSERT_EQ(test::run_course(course_program, root, {"make", "roster.csv", "kurz"}).exit_code, 0);
    using namespace std::chrono;
    const fs::file_time_type fixed =
        file_clock::from_sys(time_point_cast<nanoseconds>(sys_days{year{2026} / December / 1}));
    for (const char* id : {"novak", "mala"}) {
        fs::create_directories(root / "vraceno" / id);
        const fs::path sheet = root / "vraceno" / id / "zerizo_s.txt";
        write_file(sheet, test::filled(read_file(root / "kurz" / "students" / id / "zerizo_s.txt"),
                                       read_file(root / "kurz" / "solutions" / id / "zerizo_u.dat")));
        fs::last_write_time(sheet, fixed);
    }
}

// The count of problems that the summary line tells.
std::size_t problems_told(const std::string& output)
{
    const std::string mark = "problémů: ";
    const std::size_t at = output.find(mark);
    return at == std::string::npos ? 0 : std::stoul(output.substr(at + mark.size()));
}

enum class Obstacle { file_for_folder, folder_for_file, full_disk };

struct RowCase {
    const char* name;
    Obstacle obstacle;
    std::string message;  // the failure as the check names it
};

class CourseRowFailure : public ::testing::TestWithParam<RowCase> {};

TEST_P(CourseRowFailure, IsThatStudentsRowAndEveryOtherFileIsWritten)
{
    const RowCase& c = GetParam();
    TempDir reference;
    ASSERT_NO_FATAL_FAILURE(make_class(reference.path()));
    const test::CourseRun whole =
        test::run_course(course_program, reference.path(), {"check", "kurz", "vraceno"});
    ASSERT_EQ(whole.exit_code, 0) << whole.error;
    const std::map<std::string, std::string> written = files_of(reference / "kurz");

    TempDir root;
    ASSERT_NO_FATAL_FAILURE(make_class(root.path()));
    const fs::path novak = root / "kurz" / "protocols" / "novak";
    switch (c.obstacle) {
    case Obstacle::file_for_folder:
        fs::create_directories(novak.parent_path());
        write_file(novak, "a file of the student's own name");
        break;
    case Obstacle::folder_for_file:
        fs::create_directories(novak / "zerizo_p.txt");
        break;
    case Obstacle::full_disk:
        fs::create_directories(novak);
        fs::create_symlink("/dev/full", novak / "zerizo_p.txt");
        break;
    }
    const test::CourseRun run =
        test::run_course(course_program, root.path(), {"check", "kurz", "vraceno"});
    EXPECT_EQ(run.exit_code, 3) << run.error;
    EXPECT_NE(run.error.find(c.message), std::string::npos) << run.error;
    const fs::path grades = root / "kurz" / "grades.csv";
    if (c.obstacle == Obstacle::full_disk) {
        // Stopped at once, as before: nothing of the class after it.
        EXPECT_EQ(run.error.find("nezapsáno"), std::string::npos) << run.error;
        EXPECT_FALSE(fs::exists(grades));
        EXPECT_FALSE(fs::exists(root / "kurz" / "report.html"));
        return;
    }
    EXPECT_NE(run.error.find("course check: nezapsáno: " + c.message), std::string::npos)
        << run.error;
    EXPECT_NE(run.output.find("Nezapsáno: 1\n  " + c.message + "\n"), std::string::npos)
        << run.output;
    EXPECT_EQ(problems_told(run.output), problems_told(whole.output) + 1) << run.output;
    // Every file of the other student and of the class is there.
    const std::map<std::string, std::string> after = files_of(root / "kurz");
    for (const char* file : {"protocols/mala/zerizo_p.txt", "protocols/mala/rozbor.txt",
                             "protocols/mala/index.html"}) {
        ASSERT_EQ(after.count(file), 1u) << file;
        EXPECT_TRUE(after.at(file) == written.at(file)) << file;
    }
    ASSERT_TRUE(fs::exists(grades));
    EXPECT_NE(read_file(grades).find(c.message), std::string::npos);
    EXPECT_NE(read_file(root / "kurz" / "report.html").find(c.message), std::string::npos);
    // No stamp: the next check grades again.
    EXPECT_EQ(after.count("submissions/graded.stamp"), 0u);

    fs::remove_all(c.obstacle == Obstacle::file_for_folder ? novak : novak / "zerizo_p.txt");
    const test::CourseRun mended =
        test::run_course(course_program, root.path(), {"check", "kurz", "vraceno"});
    ASSERT_EQ(mended.exit_code, 0) << mended.error;
    const std::map<std::string, std::string> now = files_of(root / "kurz");
    EXPECT_EQ(now.size(), written.size());
    for (const auto& [name, bytes] : written) {
        const auto there = now.find(name);
        ASSERT_NE(there, now.end()) << name;
        EXPECT_TRUE(there->second == bytes) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Obstacles, CourseRowFailure,
    ::testing::Values(
        RowCase{"file_for_folder", Obstacle::file_for_folder,
                "složku kurz/protocols/novak nelze vytvořit: na jejím místě je soubor"},
        RowCase{"folder_for_file", Obstacle::folder_for_file,
                "soubor kurz/protocols/novak/zerizo_p.txt nelze zapsat: na místě souboru je složka"},
        RowCase{"full_disk", Obstacle::full_disk,
                "soubor kurz/protocols/novak/zerizo_p.txt nelze zapsat: disk je plný"}),
    [](const ::testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

// Every folder and file of `folder` made read-only, or writable again.
void read_only(const fs::path& folder, bool only)
{
    const fs::perms dirs = only ? fs::perms::owner_read | fs::perms::owner_exec |
                                      fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec
                                : fs::perms::all;
    const fs::perms files = only ? fs::perms::owner_read | fs::perms::group_read |
                                       fs::perms::others_read
                                 : fs::perms::all;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder))
        if (!e.is_symlink())
            fs::permissions(e.path(), e.is_directory() ? dirs : files);
    fs::permissions(folder, dirs);
}

struct ReadOnlyCase {
    const char* name;
    std::vector<std::string> args;
    bool lock_kept;   // the lock file that course make left stays
    int exit_code;
    std::string said;  // on standard error
};

class CourseReadOnlyClass : public ::testing::TestWithParam<ReadOnlyCase> {};

// Run as the user nobody, for whom the permissions hold also when the
// tests run as root.
TEST_P(CourseReadOnlyClass, IsGradedAgainWithoutAWrite)
{
    const ReadOnlyCase& c = GetParam();
    TempDir root;
    ASSERT_NO_FATAL_FAILURE(make_class(root.path()));
    ASSERT_EQ(test::run_course(course_program, root.path(), {"check", "kurz", "vraceno"}).exit_code,
              0);
    // What a check with nothing new says on a folder that may be written.
    const test::CourseRun again =
        test::run_course(course_program, root.path(), {"check", "kurz", "vraceno"});
    ASSERT_EQ(again.exit_code, 0) << again.error;
    if (!c.lock_kept)
        fs::remove(root / "kurz" / ".course.lock");
    const std::map<std::string, std::string> before = files_of(root / "kurz");
    test::open_to_everyone(root.path());
    read_only(root / "kurz", true);
    read_only(root / "vraceno", true);

    const test::ProgramCopy program(course_program);
    const TempDir elsewhere;
    test::open_to_everyone(elsewhere.path());
    test::RunOptions options;
    options.directory = root.path().string();
    options.as_unprivileged = true;
    options.error_file = elsewhere.file("stderr");
    const test::RunResult run = test::run_program(program.path(), c.args, options);
    const std::string error = read_file(options.error_file);
    EXPECT_EQ(run.exit_code, c.exit_code) << error;
    EXPECT_NE(error.find(c.said), std::string::npos) << error;
    if (c.exit_code == 0) {
        EXPECT_EQ(run.output, again.output);
        EXPECT_EQ(error, c.said);
    }
    read_only(root / "kurz", false);
    EXPECT_EQ(fs::exists(root / "kurz" / ".course.lock"), c.lock_kept);
    const std::map<std::string, std::string> after = files_of(root / "kurz");
    EXPECT_TRUE(after == before) << "nothing is written";
}

const std::string no_lock_check =
    "course check: složku kurzu kurz nelze zamknout: její zámek kurz/.course.lock chybí a "
    "vytvořit jej nelze (přístup odepřen (chybí oprávnění, nebo to není obyčejný soubor)); "
    "složku nelze ani zapsat, čte se tedy bez zámku\n";
const std::string no_lock_grades = "course grades" + no_lock_check.substr(12);
// Both sheets are right: the class has no problem to tell.
const std::string nothing = "";

INSTANTIATE_TEST_SUITE_P(
    Commands, CourseReadOnlyClass,
    ::testing::Values(
        ReadOnlyCase{"check_locked", {"check", "kurz", "vraceno"}, true, 0, nothing},
        ReadOnlyCase{"check_without_lock", {"check", "kurz", "vraceno"}, false, 0, no_lock_check},
        ReadOnlyCase{"grades_locked", {"grades", "kurz"}, true, 0, nothing},
        ReadOnlyCase{"grades_without_lock", {"grades", "kurz"}, false, 0, no_lock_grades},
        ReadOnlyCase{"grades_in_another_form", {"grades", "kurz", "--excel"}, true, 3,
                     "course grades: složku kurzu kurz nelze zapsat a poslední hodnocení v ní "
                     "není toto"},
        ReadOnlyCase{"check_with_a_new_file", {"check", "kurz", "vraceno", "roster.csv"}, true, 3,
                     "course check: složku kurzu kurz nelze zamknout, její zámek "
                     "kurz/.course.lock nelze otevřít: přístup odepřen"}),
    [](const ::testing::TestParamInfo<ReadOnlyCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zerizo
