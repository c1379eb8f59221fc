// The folders where course looks for its templates and the student page:
// beside the program's own file first, then the configured installation,
// then the sources; the first that holds a template is taken, and a search
// that finds none names every folder it looked in.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "course/cli/data_folders.h"
#include "course/cli/run_course.h"
#include "tests/support/files.h"

namespace zerizo::course {
namespace {

namespace fs = std::filesystem;

// The folders that come after the one beside the program, whatever the
// program: those of the build's configuration.
std::vector<fs::path> configured()
{
    return data_folders("");
}

TEST(DataFolders, BesideTheProgramThenTheInstallationThenTheSources)
{
    const std::vector<fs::path> after = configured();
    ASSERT_EQ(after.size(), 2U);
    EXPECT_NE(after[0], after[1]);
    EXPECT_EQ(after[1].filename(), "data");

    const test::TempDir root;
    const fs::path base = fs::canonical(root.path());
    fs::create_directories(base / "real/bin");
    test::write_file(base / "real/bin/course", "");
    const fs::path real_share = base / "real/share/zerizo";

    struct Case {
        std::string program;
        fs::path beside;  // empty: no folder beside the program
    };
    std::vector<Case> cases = {
        {(base / "real/bin/course").string(), real_share},
        {(base / "real/bin/../bin/course").string(), real_share},
        // A program that is gone still names its folder.
        {(base / "gone/bin/course").string(), base / "gone/share/zerizo"},
        // A bare name says nothing of its folder.
        {"course", {}},
        {"", {}},
    };
#ifndef _WIN32
    // A link stands for the file it leads to, as the system tells it.
    fs::create_directories(base / "links");
    fs::create_symlink(base / "real/bin/course", base / "links/course");
    cases.push_back({(base / "links/course").string(), real_share});
#endif
    for (const Case& c : cases) {
        std::vector<fs::path> expected;
        if (!c.beside.empty())
            expected.push_back(c.beside);
        expected.insert(expected.end(), after.begin(), after.end());
        EXPECT_EQ(data_folders(c.program), expected) << c.program;
    }
}

TEST(DataFolders, AProgramOfTheConfiguredInstallationLooksThereOnce)
{
    const std::vector<fs::path> after = configured();
    const fs::path program = after[0].parent_path().parent_path() / "bin" / "course";
    EXPECT_EQ(data_folders(program.string()), after);
}

TEST(DataFolders, TheFirstFolderWithTheTemplateIsTaken)
{
    const test::TempDir root;
    for (const char* name : {"none", "folder", "first", "second"})
        fs::create_directories(root / name);
    // A folder in the template's place holds no template.
    fs::create_directories(root / "folder/zerizo_1.txt");
    test::write_file(root / "first/zerizo_1.txt", "1");
    test::write_file(root / "second/zerizo_1.txt", "2");
    // Another template alone does not make a folder of templates.
    test::write_file(root / "none/zerizo_2.txt", "2");

    const fs::path none = root / "none";
    const fs::path folder = root / "folder";
    const fs::path first = root / "first";
    const fs::path second = root / "second";
    const fs::path gone = root / "gone";
    EXPECT_EQ(first_data_folder({gone, none, folder, first, second}), first);
    EXPECT_EQ(first_data_folder({second, first}), second);
    EXPECT_EQ(first_data_folder({gone, none, folder}), std::nullopt);
    EXPECT_EQ(first_data_folder({}), std::nullopt);
}

TEST(DataFolders, NoFolderNamesEveryFolderLookedIn)
{
    EXPECT_EQ(no_data_folder({"/opt/zerizo/share/zerizo", "/usr/local/share/zerizo", "/src/data"}),
              "šablony nenalezeny: zerizo_1.txt není ve složce /opt/zerizo/share/zerizo, ve "
              "složce /usr/local/share/zerizo ani ve složce /src/data; složku šablon udává "
              "--templates SLOŽKA");
    EXPECT_EQ(no_data_folder({"/a", "/b"}),
              "šablony nenalezeny: zerizo_1.txt není ve složce /a ani ve složce /b; složku "
              "šablon udává --templates SLOŽKA");
    EXPECT_EQ(no_data_folder({"/a"}),
              "šablony nenalezeny: zerizo_1.txt není ve složce /a; složku šablon udává "
              "--templates SLOŽKA");
}

TEST(DataFolders, TheDefaultTemplatesAreThoseBesideTheProgram)
{
    const test::TempDir root;
    fs::create_directories(root / "share/zerizo");
    test::write_file(root / "share/zerizo/zerizo_1.txt", "1");
    std::ostringstream err;
    EXPECT_EQ(default_templates((root / "bin/course").string(), err),
              fs::canonical(root.path()) / "share/zerizo");
    EXPECT_EQ(err.str(), "");
    // Without them, the configured installation's or the sources' data.
    EXPECT_EQ(default_templates((root / "elsewhere/bin/course").string(), err),
              first_data_folder(configured()));
    EXPECT_NE(first_data_folder(configured()), std::nullopt);
    EXPECT_EQ(err.str(), "");
}

}  // namespace
}  // namespace zerizo::course
