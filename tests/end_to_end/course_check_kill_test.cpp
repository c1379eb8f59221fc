// course check killed at each change of a file it makes and inside each of
// its writes (kill -9: no cleanup at all), or stopped by a disk that fills
// up at each of its writes, then run again: the class folder must hold what
// one uninterrupted check leaves, byte for byte, and no temporary file.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/course_run.h"
#include "tests/support/fault_points.h"
#include "tests/support/files.h"

namespace zerizo {
namespace {

namespace fs = std::filesystem;
using test::read_file;
using test::TempDir;
using test::write_file;

const std::string course_program = COURSE_PATH;
const std::string faulty_program = COURSE_WITH_FAULT_POINTS_PATH;

// Every file of a folder by its relative path, with its bytes; the lock
// file, whose bytes say nothing, only by its name.
std::map<std::string, std::string> files_of(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file())
            files[e.path().lexically_relative(folder).string()] =
                e.path().filename() == ".course.lock" ? "" : read_file(e.path());
    return files;
}

const std::vector<std::string> check_args = {"check", "kurz", "vraceno"};

// A class of `count` students, made, and their returned work in
// root/vraceno: most hand in their sheet filled in, every third the sheet
// as it came, every fiftieth nothing, and one a file that is no sheet.
void returned_class(const fs::path& root, int count)
{
    std::string roster = "id,name\r\n";
    for (int i = 0; i < count; ++i) {
        roster.append("s").append(std::to_string(1000 + i)).append(",Student ");
        roster.append(std::to_string(i)).append("\r\n");
    }
    write_file(root / "roster.csv", roster);
    ASSERT_EQ(test::run_course(course_program, root,
                               {"make", "roster.csv", "kurz", "--accept-proposals"})
                  .exit_code,
              0);
    for (int i = 0; i < count; ++i) {
        const std::string id = std::string(1, 's').append(std::to_string(1000 + i));
        if (i % 50 == 7)
            continue;  // not handed in
        fs::create_directories(root / "vraceno" / id);
        const std::string sheet = read_file(root / "kurz" / "students" / id / "zerizo_s.txt");
        write_file(root / "vraceno" / id / "zerizo_s.txt",
                   i % 3 == 0 ? sheet
                              : test::filled(sheet, read_file(root / "kurz" / "solutions" / id /
                                                              "zerizo_u.dat")));
    }
    write_file(root / "vraceno" / "s1001" / "zadani.docx", "not a sheet");
}

// A copy of the class folder beside the returned work, in `trial`.
fs::path copied(const fs::path& root, const std::string& trial)
{
    const fs::path dir = root / trial;
    fs::create_directories(dir);
    fs::copy(root / "kurz", dir / "kurz", fs::copy_options::recursive);
    fs::create_directory_symlink(root / "vraceno", dir / "vraceno");
    return dir;
}

// The class folder after the check again equals `whole`, the folder that
// an uninterrupted check leaves, and holds no temporary file.
void expect_whole(const fs::path& folder, const std::map<std::string, std::string>& whole)
{
    const std::map<std::string, std::string> after = files_of(folder);
    for (const auto& [name, bytes] : after)
        EXPECT_FALSE(name.ends_with(".tmp")) << name;
    EXPECT_EQ(after.size(), whole.size());
    for (const auto& [name, bytes] : whole) {
        const auto there = after.find(name);
        ASSERT_NE(there, after.end()) << name;
        EXPECT_TRUE(there->second == bytes) << name;
    }
}

// A returned class of twelve and its uninterrupted check, made by the test
// build with its changes logged.
struct CheckedClass {
    TempDir root;
    std::map<std::string, std::string> whole;  // the class folder after the check
    std::vector<test::ChangeSeen> changes;
};

void check_once(CheckedClass& c)
{
    returned_class(c.root.path(), 12);
    const fs::path reference = copied(c.root.path(), "reference");
    ASSERT_EQ(test::run_with_fault(faulty_program, reference, check_args, "",
                                   c.root / "reference.err", c.root / "changes.log")
                  .exit_code,
              0);
    c.whole = files_of(reference / "kurz");
    c.changes = test::read_changes(c.root / "changes.log");
    ASSERT_GT(c.whole.count("grades.csv"), 0u);
}

// A check of a class of twelve, stopped at each change of a file it makes
// (the protocols, the pages, the gradebook and the files for the learning
// system): killed before each write, cut, sync and rename, or torn inside
// each of its writes; then checked again.
class CourseCheckStopped : public ::testing::TestWithParam<const char*> {};

TEST_P(CourseCheckStopped, AtEveryChangeOfAFileTheNextCheckLeavesWhatAnUninterruptedOneLeaves)
{
    const std::string how = GetParam();
    CheckedClass c;
    ASSERT_NO_FATAL_FAILURE(check_once(c));
    const TempDir& root = c.root;
    const std::vector<test::ChangeSeen>& changes = c.changes;
    // Every file the check writes is written whole under a temporary name
    // and renamed into place: a write and a rename each.
    std::size_t writes = 0;
    std::size_t renames = 0;
    for (const test::ChangeSeen& change : changes) {
        writes += change.is("write") ? 1 : 0;
        renames += change.is("rename") ? 1 : 0;
    }
    EXPECT_EQ(writes, renames);
    EXPECT_EQ(writes + renames, changes.size());

    std::size_t killed = 0;
    std::size_t trials = 0;
    for (const test::ChangeSeen& change : changes) {
        if (how == "torn" && !change.is("write"))
            continue;
        const std::string fault = how + " " + std::to_string(change.number);
        SCOPED_TRACE(fault + ": " + change.kind + " " + change.file);
        ++trials;
        const fs::path trial = copied(root.path(), "trial");
        if (test::run_with_fault(faulty_program, trial, check_args, fault, root / "trial.err")
                .signal == SIGKILL)
            ++killed;
        ASSERT_EQ(test::run_course(course_program, trial, check_args).exit_code, 0);
        expect_whole(trial / "kurz", c.whole);
        fs::remove_all(trial);
    }
    EXPECT_EQ(killed, trials) << "every stop is a kill";
}

INSTANTIATE_TEST_SUITE_P(KilledOrTorn, CourseCheckStopped, ::testing::Values("kill", "torn"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

// The disk fills up at each write of the check of the same class: from
// that write on, every write fails. The check stops with the cause, and
// names the file of that write where it writes one file at a time (the
// record, the gradebook, the report); once there is room again, the next
// check leaves what an uninterrupted one leaves.
TEST(CourseCheckFullDisk, FromEachWriteOnTheNextCheckLeavesWhatAnUninterruptedOneLeaves)
{
    CheckedClass c;
    ASSERT_NO_FATAL_FAILURE(check_once(c));
    const TempDir& root = c.root;
    std::size_t writes = 0;
    std::size_t named = 0;
    for (const test::ChangeSeen& change : test::writes_of(c.changes)) {
        ++writes;
        const std::string fault = "full " + std::to_string(change.number);
        SCOPED_TRACE(fault + ": " + change.file);
        const fs::path trial = copied(root.path(), "trial");
        const test::RunResult stopped =
            test::run_with_fault(faulty_program, trial, check_args, fault, root / "trial.err");
        const std::string error = read_file(root / "trial.err");
        EXPECT_EQ(stopped.exit_code, 3) << error;
        EXPECT_NE(error.find(": disk je plný"), std::string::npos) << error;
        for (const char* name : {"grades.csv", "report.html", "record.csv"}) {
            if (!change.at(std::string(name) + ".tmp"))
                continue;
            ++named;
            EXPECT_NE(error.find(std::string(name) + " nelze zapsat: disk je plný"),
                      std::string::npos)
                << error;
        }
        ASSERT_EQ(test::run_course(course_program, trial, check_args).exit_code, 0);
        expect_whole(trial / "kurz", c.whole);
        fs::remove_all(trial);
    }
    EXPECT_EQ(named, 3u) << "the record, the gradebook and the report are written once each";
    EXPECT_GT(writes, named);
}

}  // namespace
}  // namespace zerizo
