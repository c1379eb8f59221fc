// course make of an installation in a prefix of its own, started from
// another folder: through PATH under its bare name, through a link in
// PATH, and by a relative path. It takes the templates, the figure and the
// student page of share/zerizo beside its bin/, not those of the source
// tree or of the folder the build installs to. The templates of the layout
// start with a line of their own, so that a sheet shows which it came from.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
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
const std::string layout_line = "SABLONA ZKUSEBNI INSTALACE\r\n";
const std::string layout_page = "<!DOCTYPE html>\n<title>zkusebni instalace</title>\n";

// PREFIX/bin/course and PREFIX/share/zerizo as the packages lay them out,
// with the templates of the sources behind a first line of the layout's.
void install_layout(const fs::path& prefix)
{
    fs::create_directories(prefix / "bin");
    fs::copy_file(course_program, prefix / "bin" / "course");
    fs::permissions(prefix / "bin" / "course", fs::perms::owner_all);
    const fs::path share = prefix / "share" / "zerizo";
    fs::create_directories(share);
    for (const char* name : {"zerizo_1.txt", "zerizo_2.txt", "zerizo_3.txt"})
        write_file(share / name, layout_line + read_file(fs::path(TEMPLATE_DIR) / name));
    fs::copy_file(fs::path(TEMPLATE_DIR) / "figure.png", share / "figure.png");
    write_file(share / "zerizo.html", layout_page);
}

struct Start {
    const char* name;
    const char* path_folder;  // PATH, under the test's folder; none: the program is a path
    const char* program;      // as the shell is given it
    bool link;                // links/course in PATH stands for opt/zerizo/bin/course
};

void PrintTo(const Start& start, std::ostream* out)
{
    *out << start.name;
}

class CourseInstalledLayout : public ::testing::TestWithParam<Start> {};

TEST_P(CourseInstalledLayout, MakeTakesTheDataBesideItsOwnFile)
{
    const Start& start = GetParam();
    const TempDir root;
    install_layout(root / "opt/zerizo");
    if (start.link) {
        fs::create_directories(root / "links");
        fs::create_symlink(root / "opt/zerizo/bin/course", root / "links" / "course");
    }
    const fs::path work = root / "ucitel";
    fs::create_directories(work);
    write_file(work / "roster.csv", "login,name,key\nnovak,Jan,ABC\ntichy,Petr,XYZ\n");

    test::RunOptions options;
    options.directory = work.string();
    options.error_file = root.file("stderr");
    if (start.path_folder != nullptr) {
        options.search_path = true;
        options.environment.push_back("PATH=" + (root / start.path_folder).string());
    }
    const test::RunResult run =
        test::run_program(start.program, {"make", "roster.csv", "kurz"}, options);
    const std::string error = read_file(options.error_file);
    ASSERT_EQ(run.exit_code, 0) << error;

    for (const char* student : {"novak", "tichy"}) {
        const fs::path folder = work / "kurz" / "students" / student;
        const std::string sheet = read_file(folder / "zerizo_s.txt");
        EXPECT_EQ(sheet.substr(0, layout_line.size()), layout_line) << student;
        EXPECT_EQ(read_file(folder / "figure.png"),
                  read_file(fs::path(TEMPLATE_DIR) / "figure.png"))
            << student;
    }
    EXPECT_EQ(read_file(work / "kurz" / "zerizo.html"), layout_page);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, CourseInstalledLayout,
    ::testing::Values(Start{"ThroughPath", "opt/zerizo/bin", "course", false},
                      Start{"ThroughALinkInPath", "links", "course", true},
                      Start{"ByARelativePath", nullptr, "../opt/zerizo/bin/course", false}),
    [](const ::testing::TestParamInfo<Start>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zerizo
