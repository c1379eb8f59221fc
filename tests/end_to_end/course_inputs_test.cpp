// What course make reads that is no regular file: a roster or a template
// that is a pipe without a writer or a device is refused at once, with its
// cause, and nothing is made; a folder is no class of its own either.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/support/course_run.h"
#include "tests/support/files.h"

namespace zerizo {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

const std::string course_program = COURSE_PATH;
const fs::path template_dir = TEMPLATE_DIR;

TEST(CourseMakeInputs, WhatIsNoRegularFileIsRefusedAtOnce)
{
    TempDir root;
    ASSERT_EQ(::mkfifo((root / "roster.csv").c_str(), 0600), 0);
    const struct {
        const char* roster;
        const char* said;
    } rosters[] = {{"roster.csv", "je to roura"}, {"/dev/zero", "není to obyčejný soubor"}};
    for (const auto& r : rosters) {
        const test::CourseRun run =
            test::run_course(course_program, root.path(), {"make", r.roster, "kurz"});
        EXPECT_EQ(run.exit_code, 2) << r.roster;
        EXPECT_NE(run.error.find("course make: seznam studentů: "), std::string::npos) << run.error;
        EXPECT_NE(run.error.find(r.said), std::string::npos) << run.error;
        EXPECT_FALSE(fs::exists(root / "kurz")) << r.roster;
    }

    // A template that is a pipe.
    fs::remove(root / "roster.csv");
    test::write_file(root / "roster.csv", "id,name,key\r\nnovak,Jan Novák,NOVAK\r\n");
    fs::create_directories(root / "sablony");
    for (const char* name : {"zerizo_2.txt", "zerizo_3.txt", "figure.png"})
        fs::copy_file(template_dir / name, root / "sablony" / name);
    ASSERT_EQ(::mkfifo((root / "sablony" / "zerizo_1.txt").c_str(), 0600), 0);
    const test::CourseRun run = test::run_course(
        course_program, root.path(), {"make", "roster.csv", "kurz", "--templates", "sablony"});
    EXPECT_NE(run.exit_code, 0);
    EXPECT_NE(run.error.find("course make: šablona: "), std::string::npos) << run.error;
    EXPECT_NE(run.error.find("roura"), std::string::npos) << run.error;
    EXPECT_FALSE(fs::exists(root / "kurz"));
}

// A student's folder that is a link in a loop: make stops with its cause
// in Czech (exit 3), it does not end on an exception.
TEST(CourseMakeInputs, AStudentsFolderThatLoopsStopsMakeWithItsCause)
{
    TempDir root;
    test::write_file(root / "roster.csv", "id,name,key\r\nnovak,Jan Novák,NOVAK\r\n");
    ASSERT_EQ(test::run_course(course_program, root.path(), {"make", "roster.csv", "kurz"}).exit_code,
              0);
    fs::remove_all(root / "kurz" / "solutions" / "novak");
    fs::create_symlink("novak", root / "kurz" / "solutions" / "novak");
    const test::CourseRun run =
        test::run_course(course_program, root.path(), {"make", "roster.csv", "kurz"});
    EXPECT_EQ(run.exit_code, 3);
    // The folder of the file is the link: its own failure is the cause.
    EXPECT_NE(run.error.find("course make: složku kurz/solutions/novak nelze vytvořit: "
                             "příliš mnoho symbolických odkazů"),
              std::string::npos)
        << run.error;
    // The link gone, the next make puts the solution back.
    fs::remove(root / "kurz" / "solutions" / "novak");
    ASSERT_EQ(test::run_course(course_program, root.path(), {"make", "roster.csv", "kurz"}).exit_code,
              0);
    EXPECT_TRUE(fs::is_regular_file(root / "kurz" / "solutions" / "novak" / "zerizo_u.dat"));
}

}  // namespace
}  // namespace zerizo
