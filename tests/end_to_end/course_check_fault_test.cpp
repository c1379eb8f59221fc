// A fault at each file that course check writes: a folder in its place, a
// full disk, a folder on its way that is gone. The check stops with exit 3
// and a Czech message that names the file and the cause; once the fault is
// gone, the next check leaves what one uninterrupted check leaves.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/course_run.h"
#include "tests/support/files.h"

namespace zerizo {
namespace {

namespace fs = std::filesystem;
using test::read_file;
using test::TempDir;
using test::write_file;

const std::string course_program = COURSE_PATH;

// The files of a check of the fixture class, in the order it writes them.
// The stamp is not among them: a grading removes it first (a link in its
// place goes with it) and writes it last.
const std::vector<std::string> written = {
    "submissions/files/000002", "submissions/record.csv", "protocols/novak/zerizo_p.txt",
    "protocols/novak/rozbor.txt", "protocols/novak/index.html", "grades.csv", "report.html",
    "submissions/summary.txt",  "submissions/problems.txt"};

enum class Fault { folder_in_place, full_disk, folder_gone };

const char* fault_name(Fault fault)
{
    switch (fault) {
    case Fault::folder_in_place: return "folder_in_place";
    case Fault::full_disk: return "full_disk";
    case Fault::folder_gone: return "folder_gone";
    }
    return "?";
}

struct Case {
    std::string file;
    Fault fault;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.file << " " << fault_name(c.fault);
}

std::map<std::string, std::string> files_of(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file() && e.path().filename() != ".course.lock")
            files[e.path().lexically_relative(folder).string()] = read_file(e.path());
    return files;
}

// A class of two: Novák hands in his sheet filled in, Malá a document.
void make_class(const fs::path& root)
{
    write_file(root / "roster.csv", "id,name,key\r\nnovak,Jan Novák,NOVAK\r\nmala,Olga Malá,MALA\r\n");
    ASSERT_EQ(test::run_course(course_program, root, {"make", "roster.csv", "kurz"}).exit_code, 0);
    fs::create_directories(root / "vraceno" / "novak");
    write_file(root / "vraceno" / "novak" / "zerizo_s.txt",
               test::filled(read_file(root / "kurz" / "students" / "novak" / "zerizo_s.txt"),
                            read_file(root / "kurz" / "solutions" / "novak" / "zerizo_u.dat")));
    fs::create_directories(root / "vraceno" / "mala");
    write_file(root / "vraceno" / "mala" / "reseni.docx", "not a sheet");
    // The record keeps the time of each file: the same in every class made.
    using namespace std::chrono;
    const fs::file_time_type fixed =
        file_clock::from_sys(time_point_cast<nanoseconds>(sys_days{year{2026} / December / 1}));
    for (const char* file : {"novak/zerizo_s.txt", "mala/reseni.docx"})
        fs::last_write_time(root / "vraceno" / file, fixed);
}

class CourseCheckFault : public ::testing::TestWithParam<Case> {};

TEST_P(CourseCheckFault, StopsSayingWhyAndTheNextCheckMendsIt)
{
    const Case& c = GetParam();
    TempDir reference;
    make_class(reference.path());
    ASSERT_EQ(test::run_course(course_program, reference.path(), {"check", "kurz", "vraceno"})
                  .exit_code,
              0);
    const std::map<std::string, std::string> whole = files_of(reference / "kurz");
    ASSERT_EQ(whole.count(c.file), 1u) << "the check writes " << c.file;

    TempDir root;
    make_class(root.path());
    const fs::path target = root / "kurz" / c.file;
    fs::create_directories(target.parent_path());
    switch (c.fault) {
    case Fault::folder_in_place:
        fs::create_directories(target / "x");
        break;
    case Fault::full_disk:
        fs::create_symlink("/dev/full", target);
        break;
    case Fault::folder_gone:
        fs::create_symlink(root / "gone" / "x", target);
        break;
    }
    const test::CourseRun failed =
        test::run_course(course_program, root.path(), {"check", "kurz", "vraceno"});
    EXPECT_EQ(failed.exit_code, 3) << failed.error;
    EXPECT_NE(failed.error.find("course check: "), std::string::npos) << failed.error;
    EXPECT_NE(failed.error.find(fs::path(c.file).filename().string()), std::string::npos)
        << failed.error;
    for (const char* english : {"No space", "Is a directory", "No such file", "Permission denied"})
        EXPECT_EQ(failed.error.find(english), std::string::npos) << failed.error;
    if (c.fault == Fault::full_disk) {
        EXPECT_TRUE(fs::is_symlink(target)) << "a device is never replaced by a file";
    }

    // The fault gone: the next check leaves the bytes of one that never met it.
    fs::remove_all(target);
    const test::CourseRun mended =
        test::run_course(course_program, root.path(), {"check", "kurz", "vraceno"});
    ASSERT_EQ(mended.exit_code, 0) << mended.error;
    const std::map<std::string, std::string> after = files_of(root / "kurz");
    EXPECT_EQ(after.size(), whole.size());
    for (const auto& [name, bytes] : whole) {
        const auto there = after.find(name);
        ASSERT_NE(there, after.end()) << name;
        EXPECT_TRUE(there->second == bytes) << name;
    }
}

std::vector<Case> every_case()
{
    std::vector<Case> cases;
    for (const std::string& file : written)
        for (const Fault fault : {Fault::folder_in_place, Fault::full_disk, Fault::folder_gone})
            cases.push_back({file, fault});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Files, CourseCheckFault, ::testing::ValuesIn(every_case()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name = info.param.file + "_" + fault_name(info.param.fault);
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

}  // namespace
}  // namespace zerizo
