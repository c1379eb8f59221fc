// The returned tree as an attacker or a careless teacher leaves it: the
// class folder inside it, pipes, links that lead nowhere or in a loop, a
// folder that cannot be read, nesting without end, big files. Nothing is
// passed over in silence, nothing course wrote is read back as handed in,
// and what a tree costs is bounded.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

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

class ReturnedTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        write_file(root_ / "roster.csv", "id,name,key\r\nnovak,Jan Novák,NOVAK\r\nmala,Olga Malá,MALA\r\n");
        ASSERT_EQ(run({"make", "roster.csv", "kurz"}).exit_code, 0);
        for (const char* id : {"novak", "mala"})
            right_[id] = test::filled(read_file(root_ / "kurz" / "students" / id / "zerizo_s.txt"),
                                      read_file(root_ / "kurz" / "solutions" / id / "zerizo_u.dat"));
    }

    test::CourseRun run(const std::vector<std::string>& args)
    {
        return test::run_course(course_program, root_.path(), args);
    }

    std::map<std::string, std::map<std::string, std::string>> gradebook()
    {
        return test::gradebook_rows(read_file(root_ / "kurz" / "grades.csv"));
    }

    TempDir root_;
    std::map<std::string, std::string> right_;
};

TEST_F(ReturnedTree, WhatIsNoFileIsOnTheRecordWithItsCause)
{
    const fs::path mine = root_ / "vraceno" / "mala";
    fs::create_directories(mine);
    ASSERT_EQ(::mkfifo((mine / "roura").c_str(), 0600), 0);
    fs::create_symlink(mine / "neni-tu.txt", mine / "nikam.txt");
    fs::create_symlink(mine / "smycka-b", mine / "smycka-a");
    fs::create_symlink(mine / "smycka-a", mine / "smycka-b");
    fs::create_directories(root_ / "vraceno" / "novak");
    write_file(root_ / "vraceno" / "novak" / "zerizo_s.txt", right_["novak"]);
    const test::CourseRun checked = run({"check", "kurz", "vraceno"});
    ASSERT_EQ(checked.exit_code, 0) << checked.error;
    const auto rows = gradebook();
    EXPECT_EQ(rows.at("novak").at("percent"), "100.0");
    const std::string& problems = rows.at("mala").at("problems");
    for (const char* said : {"(vraceno/mala/roura): není obyčejný soubor: roura",
                             "(vraceno/mala/nikam.txt): není obyčejný soubor: odkaz nikam nevede",
                             "(vraceno/mala/smycka-a): není obyčejný soubor: odkaz ve smyčce"})
        EXPECT_NE(problems.find(said), std::string::npos) << said << "\n" << problems;
    EXPECT_EQ(rows.at("mala").at("status"), "nehodnoceno: není obyčejný soubor");
    // A file name that is no UTF-8 is shown as UTF-8.
    write_file(mine / "zadani\xE1.docx", "not a sheet");
    ASSERT_EQ(run({"check", "kurz", "vraceno"}).exit_code, 0);
    const std::string grades = read_file(root_ / "kurz" / "grades.csv");
    EXPECT_NE(grades.find("(vraceno/mala/zadani\xEF\xBF\xBD.docx): není list zadání"),
              std::string::npos);
    EXPECT_EQ(grades.find("zadani\xE1"), std::string::npos);
    EXPECT_EQ(rows.at("mala").at("percent"), "");

    // A folder that cannot be read: for root, who reads any folder, the
    // check runs as the user nobody.
    const fs::path closed = root_ / "zavreno" / "mala";
    fs::create_directories(closed);
    write_file(closed / "zerizo_s.txt", right_["mala"]);
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root_.path()))
        if (!e.is_symlink() && (e.is_directory() || e.is_regular_file()))
            fs::permissions(e.path(), fs::perms::all);
    fs::permissions(root_.path(), fs::perms::all);
    fs::permissions(closed, fs::perms::none);
    int exit_code = -1;
    if (::geteuid() == 0) {
        const test::ProgramCopy program(course_program);
        const test::RunResult as_nobody =
            test::run_as_nobody(program, {"check", "kurz", "zavreno"}, root_.path());
        exit_code = as_nobody.exit_code;
    } else {
        exit_code = run({"check", "kurz", "zavreno"}).exit_code;
    }
    fs::permissions(closed, fs::perms::owner_all);
    ASSERT_EQ(exit_code, 0);
    EXPECT_NE(gradebook().at("mala").at("problems").find("(zavreno/mala): nelze přečíst: "
                                                        "složku nelze číst: přístup odepřen"),
              std::string::npos)
        << gradebook().at("mala").at("problems");
    EXPECT_EQ(gradebook().at("mala").at("percent"), "");
}

TEST_F(ReturnedTree, WhatCourseWroteIsNeverReadAsHandedIn)
{
    // The returned sheets kept in the class folder itself, checked twice
    // with the class folder as the returned one: the protocols, pages,
    // record and handed-out sheets are not sheets of the class.
    fs::create_directories(root_ / "kurz" / "odevzdane");
    write_file(root_ / "kurz" / "odevzdane" / "novak.txt", right_["novak"]);
    const test::CourseRun first = run({"check", "kurz", "kurz"});
    ASSERT_EQ(first.exit_code, 0) << first.error;
    const auto rows = gradebook();
    EXPECT_EQ(rows.at("novak").at("percent"), "100.0");
    EXPECT_EQ(rows.at("mala").at("status"), "neodevzdáno");
    const test::CourseRun second = run({"check", "kurz", "kurz"});
    ASSERT_EQ(second.exit_code, 0);
    EXPECT_NE(second.output.find("Nových odevzdání: 0, v záznamu celkem: 1"), std::string::npos)
        << second.output;
    EXPECT_EQ(gradebook(), rows);
    // Given on its own, a folder course wrote is refused with a word.
    const test::CourseRun own = run({"check", "kurz", "kurz/students"});
    EXPECT_NE(own.error.find("kurz/students: to zapsal course do složky kurzu"), std::string::npos)
        << own.error;

    // A lab's collection checked with the record in the returned folder
    // itself: the second run reads its own protocols no more than the first.
    const fs::path lab = root_ / "lab";
    fs::create_directories(lab / "jana");
    write_file(lab / "jana" / "zerizo_s.txt", right_["mala"]);
    const std::string collection = (root_ / "kurz" / "zerizo_v.dat").string();
    const test::CourseRun in_place =
        test::run_course(course_program, lab, {"check", "--collection", collection, "."});
    ASSERT_EQ(in_place.exit_code, 0) << in_place.error;
    const std::string grades = read_file(lab / "grades.csv");
    const test::CourseRun again =
        test::run_course(course_program, lab, {"check", "--collection", collection, "."});
    ASSERT_EQ(again.exit_code, 0);
    EXPECT_NE(again.output.find("Nových odevzdání: 0"), std::string::npos) << again.output;
    EXPECT_EQ(read_file(lab / "grades.csv"), grades);
    EXPECT_NE(grades.find("\r\njana,,,1,17,17,100.0,hodnoceno,1,,,"), std::string::npos)
        << grades;
    // Two folders of one name for two sheets: two rows of their own.
    fs::create_directories(lab / "b" / "jana");
    write_file(lab / "b" / "jana" / "zerizo_s.txt", right_["novak"]);
    ASSERT_EQ(test::run_course(course_program, lab, {"check", "--collection", collection, "."})
                  .exit_code,
              0);
    const auto two = test::gradebook_rows(read_file(lab / "grades.csv"));
    EXPECT_EQ(two.count("jana"), 1u);
    EXPECT_EQ(two.count("jana (2)"), 1u);
}

TEST_F(ReturnedTree, DeepNestingAndBigFilesCostABoundedWalk)
{
    // 300 folders deep, made by relative steps (no path is that long).
    const fs::path top = root_ / "hluboko";
    fs::create_directories(top);
    int fd = ::open(top.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    for (int depth = 0; depth < 300; ++depth) {
        ASSERT_EQ(::mkdirat(fd, "d", 0700), 0);
        const int next = ::openat(fd, "d", O_RDONLY | O_DIRECTORY);
        ::close(fd);
        ASSERT_GE(next, 0);
        fd = next;
    }
    ::close(fd);
    // Big files that are no sheets: recorded, never kept.
    for (int i = 0; i < 20; ++i)
        write_file(top / ("velky" + std::to_string(i) + ".bin"), std::string(2u << 20, 'x'));
    write_file(top / "novak.txt", right_["novak"]);
    const test::CourseRun checked = run({"check", "kurz", "hluboko"});
    ASSERT_EQ(checked.exit_code, 0) << checked.error;
    EXPECT_EQ(gradebook().at("novak").at("percent"), "100.0");
    const std::string record = read_file(root_ / "kurz" / "submissions" / "record.csv");
    EXPECT_NE(record.find("složka je vnořená hlouběji než 32 úrovní"), std::string::npos);
    EXPECT_NE(record.find("velky7.bin"), std::string::npos);
    // Only the sheet is kept.
    std::size_t kept = 0;
    for (const fs::directory_entry& e :
         fs::directory_iterator(root_ / "kurz" / "submissions" / "files")) {
        EXPECT_LE(fs::file_size(e.path()), 1u << 20) << e.path();
        ++kept;
    }
    EXPECT_EQ(kept, 1u);
    const std::string grades = read_file(root_ / "kurz" / "grades.csv");
    EXPECT_NE(grades.find("velky7.bin): příliš velký"), std::string::npos);
    EXPECT_NE(grades.find("): nelze přečíst: složka je vnořená hlouběji než 32 úrovní"),
              std::string::npos);
}

// Many big files in a tree: each is looked at alone and let go, so what a
// check holds is bounded by a sheet, not by the tree (300 files of 16 MiB,
// sparse on the disk: 4.7 GiB to a reader that would keep them).
TEST_F(ReturnedTree, ManyBigFilesCostTheMemoryOfOne)
{
    const fs::path big = root_ / "velke" / "mala";
    fs::create_directories(big);
    for (int i = 0; i < 300; ++i) {
        const fs::path path = big / std::string("kus").append(std::to_string(i)).append(".bin");
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, 16 << 20), 0);
        ::close(fd);
    }
    fs::create_directories(root_ / "velke" / "novak");
    write_file(root_ / "velke" / "novak" / "zerizo_s.txt", right_["novak"]);
    const test::CourseRun checked = run({"check", "kurz", "velke"});
    ASSERT_EQ(checked.exit_code, 0) << checked.error;
    rusage used{};
    ASSERT_EQ(::getrusage(RUSAGE_CHILDREN, &used), 0);
    // ru_maxrss in KiB: the largest child so far, a sanitizer build's too.
    EXPECT_LT(used.ru_maxrss, 400L * 1024) << "KiB";
    EXPECT_EQ(gradebook().at("novak").at("percent"), "100.0");
    EXPECT_EQ(gradebook().at("mala").at("status"), "nehodnoceno: příliš velký soubor");
}

}  // namespace
}  // namespace zerizo
