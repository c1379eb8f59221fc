// course make and the student page: zerizo.html beside the templates goes
// into the course folder with its bytes, a changed one replaces it on the
// next make, and a folder of templates without it makes the class without
// a word about it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/process.h"

namespace zerizo {
namespace {

namespace fs = std::filesystem;
using test::read_file;
using test::TempDir;
using test::write_file;

const std::string course_program = COURSE_PATH;

// A folder of templates as the packages install it, the page included
// when `page` is not empty.
fs::path templates_folder(const TempDir& root, const std::string& page)
{
    fs::path folder = root / "share";
    fs::create_directories(folder);
    for (const char* name : {"zerizo_1.txt", "zerizo_2.txt", "zerizo_3.txt", "figure.png"})
        fs::copy_file(fs::path(TEMPLATE_DIR) / name, folder / name,
                      fs::copy_options::overwrite_existing);
    if (!page.empty())
        write_file(folder / "zerizo.html", page);
    return folder;
}

test::RunWithError make(const TempDir& root, const fs::path& templates)
{
    return test::run_with_error(root.path(), course_program,
                                {"make", "roster.csv", "kurz", "--templates", templates.string()});
}

TEST(CourseMakeStudentPage, ThePageOfTheTemplatesGoesIntoTheCourseFolder)
{
    TempDir root;
    write_file(root / "roster.csv", "login,name,key\nnovak,Jan,NOVAK\n");
    const std::string page = "<!DOCTYPE html>\n<html lang=\"cs\"><p>Zadání\xC2\xA0\x01\xFF</p></html>\n";
    const fs::path templates = templates_folder(root, page);

    const test::RunWithError first = make(root, templates);
    ASSERT_EQ(first.result.exit_code, 0) << first.error;
    EXPECT_EQ(read_file(root / "kurz" / "zerizo.html"), page);
    EXPECT_EQ(first.error.find("stránka"), std::string::npos) << first.error;

    // A new page of a new installation replaces the old one; a student who
    // joins later gets his sheet beside it.
    const std::string newer = page + "<!-- 1.1 -->\n";
    write_file(templates / "zerizo.html", newer);
    write_file(root / "roster.csv", "login,name,key\nnovak,Jan,NOVAK\ntichy,Petr,TICHA\n");
    const test::RunWithError second = make(root, templates);
    ASSERT_EQ(second.result.exit_code, 0) << second.error;
    EXPECT_EQ(read_file(root / "kurz" / "zerizo.html"), newer);
    EXPECT_TRUE(fs::exists(root / "kurz" / "students" / "tichy" / "zerizo_s.txt"));
}

TEST(CourseMakeStudentPage, TemplatesWithoutThePageMakeTheClassWithoutIt)
{
    TempDir root;
    write_file(root / "roster.csv", "login,name,key\nnovak,Jan,NOVAK\n");
    const test::RunWithError run = make(root, templates_folder(root, ""));
    ASSERT_EQ(run.result.exit_code, 0) << run.error;
    EXPECT_TRUE(fs::exists(root / "kurz" / "students" / "novak" / "zerizo_s.txt"));
    EXPECT_FALSE(fs::exists(root / "kurz" / "zerizo.html"));
    EXPECT_EQ(run.error, "");
}

TEST(CourseMakeStudentPage, APageThatIsNoFileIsToldAndLeftOut)
{
    TempDir root;
    write_file(root / "roster.csv", "login,name,key\nnovak,Jan,NOVAK\n");
    const fs::path templates = templates_folder(root, "");
    fs::create_directories(templates / "zerizo.html");
    const test::RunWithError run = make(root, templates);
    ASSERT_EQ(run.result.exit_code, 0) << run.error;
    EXPECT_NE(run.error.find("course make: stránka pro studenty: "), std::string::npos) << run.error;
    EXPECT_NE(run.error.find("třída bude bez ní"), std::string::npos) << run.error;
    EXPECT_TRUE(fs::exists(root / "kurz" / "students" / "novak" / "zerizo_s.txt"));
    EXPECT_FALSE(fs::exists(root / "kurz" / "zerizo.html"));
}

}  // namespace
}  // namespace zerizo
