// course make, the built program: a make that is refused leaves the file
// system as it was, the summary names the course folder, and a roster of
// the learning system makes a class whose course.csv keeps the e-mails.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/crlf.h"
#include "tests/support/files.h"
#include "tests/support/process.h"

namespace zerizo {
namespace {

namespace fs = std::filesystem;
using test::read_file;
using test::TempDir;
using test::write_file;

// Runs the built program in a fresh temporary folder and judges it by its exit code, its two
// output streams and the files it leaves. A test writes roster.csv, calls course() and, where
// nothing may change, compares tree() snapshots taken before and after the call. The roster lies
// under the same root, so it must be written before the first snapshot. Tests share only
// constants, as each makes its own TempDir.
const std::string course_program = COURSE_PATH;

// The header of course.csv.
const std::string table_header =
    "id,name,key,value,variant,folder,roster_key,email,zerizo_z_bytes,zerizo_v_bytes";

// Output and error text are kept apart, so a refusal can be required to print nothing on the one
// and its reason on the other.
struct CourseRun {
    int exit_code = -1;
    std::string output;
    std::string error;
};

// Relative paths in `args` start at `dir`, the folder the program is run in.
CourseRun course(const fs::path& dir, const std::vector<std::string>& args)
{
    const test::RunWithError run = test::run_with_error(dir, course_program, args);
    return {run.result.exit_code, run.result.output, run.error};
}

// Everything under `root`: each file with its bytes, each folder as
// "(folder)".
std::map<std::string, std::string> tree(const fs::path& root)
{
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // Names relative to `root` with forward slashes, in a sorted map: two snapshots compare
        // equal whatever order the iterator visits the entries in.
        const std::string name = fs::relative(entry.path(), root).generic_string();
        // Times are not recorded, so a file rewritten with the same bytes counts as unchanged,
        // while a new empty folder counts as a change.
        entries[name] = entry.is_directory() ? "(folder)" : read_file(entry.path());
    }
    return entries;
}

// Rosters that course make refuses, and the part of the message that says
// why.
struct Refusal {
    const char* what;
    std::string roster;
    std::vector<std::string> options;
    int exit_code;
    const char* message;
};

const std::vector<Refusal>& refusals()
{
    static const std::vector<Refusal> cases = {
        {"no identifier column", "Jméno;Heslo\nJan Novák;NOVAK\n", {}, 2,
         "záhlaví nemá sloupec s identifikátorem"},
        {"two exports joined", "login,name\nnovak,Jan\nlogin,name\ntichy,Petr\n", {}, 2,
         "řádek 3: záhlaví seznamu se tu opakuje"},
        {"not UTF-8", "login,name\nnov\xE1k,Jan\n", {}, 2, "UTF-8"},
        {"a collision", "login,name,key\nnovak,Jan,NOVAK\ntichy,Petr,TICHY\n", {}, 2,
         "řádek 3: heslo TICHY dává stejné zadání jako student „novak“"},
        {"a key word with diacritics", "login,name,key\nnovak,Jan,Dvořák\n", {}, 2,
         "navrhuji DVORAK"},
        {"no templates", "login,name,key\nnovak,Jan,NOVAK\n", {"--templates", "nowhere"}, 3,
         "šablona"},
    };
    return cases;
}

TEST(CourseMake, ARefusedMakeCreatesNothing)
{
    for (const Refusal& c : refusals()) {
        // Without the folder a refusal must not make it; with an empty one it must neither fill
        // nor remove it.
        for (const bool folder_exists : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (folder_exists ? ", folder exists" : ", no folder"));
            TempDir root;
            write_file(root / "roster.csv", c.roster);
            if (folder_exists)
                fs::create_directories(root / "kurz");
            const auto before = tree(root.path());
            std::vector<std::string> args = {"make", "roster.csv", "kurz"};
            args.insert(args.end(), c.options.begin(), c.options.end());
            const CourseRun run = course(root.path(), args);
            EXPECT_EQ(run.exit_code, c.exit_code) << run.error;
            EXPECT_NE(run.error.find(c.message), std::string::npos) << run.error;
            EXPECT_EQ(tree(root.path()), before);
            EXPECT_EQ(run.output, "");
        }
    }
}

TEST(CourseMake, ARefusalOnAClassLeavesItAsItWas)
{
    TempDir root;
    write_file(root / "roster.csv", "login,name,key\nnovak,Jan,NOVAK\ntichy,Petr,TICHA\n");
    ASSERT_EQ(course(root.path(), {"make", "roster.csv", "kurz"}).exit_code, 0);
    // The class made above serves all four rosters. The third keeps both old students and adds
    // two, so a refusal must not leave even one of the new ones behind.
    for (const std::string roster :
         {"login,name,key\nnovak,Jan,NOVAK\n",                              // tichy left
          "login,name,key\nnovak,Jan,NOVAK\ntichy,Petr,JINE\n",             // a key word changed
          "login,name,key\nnovak,Jan,NOVAK\ntichy,Petr,TICHA\nnovy,Nový,AB\nbez,Bez,BA\n",
          "login,name\nnovak,Jan\nlogin,name\n"}) {
        SCOPED_TRACE(roster);
        write_file(root / "roster.csv", roster);
        // Taken anew in each pass, because the roster just written is part of the tree.
        const auto with_roster = tree(root.path());
        const CourseRun run = course(root.path(), {"make", "roster.csv", "kurz"});
        EXPECT_EQ(run.exit_code, 2) << run.error;
        EXPECT_EQ(tree(root.path()), with_roster);
    }
}

TEST(CourseMake, TheSummaryNamesTheCourseFolder)
{
    TempDir root;
    // The summary is compared as text with the canonical path; a temporary folder reached through
    // a symbolic link would otherwise not match.
    const fs::path real = fs::canonical(root.path());
    write_file(root / "roster.csv", "login,name,key\nnovak,Jan,NOVAK\n");
    fs::create_directories(root / "sub" / "a");
    // With no folder argument the course goes into the folder the program runs in. From sub,
    // "./a/../b/" must be reported as sub/b, without the detour and the final slash. The four
    // folders must differ, since each run expects one new assignment and none unchanged.
    const struct {
        fs::path run_in;
        std::vector<std::string> args;
        fs::path folder;
    } cases[] = {
        {root.path(), {"make", "roster.csv"}, real},
        {root.path(), {"make", "roster.csv", "kurz"}, real / "kurz"},
        {root / "sub", {"make", "../roster.csv", "./a/../b/"}, real / "sub" / "b"},
        {root / "sub", {"make", "../roster.csv", (real / "abs").string()}, real / "abs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.string());
        const CourseRun run = course(c.run_in, c.args);
        ASSERT_EQ(run.exit_code, 0) << run.error;
        // The line end belongs to the match: without it the bare root would also be found in a
        // longer path such as root/kurz.
        EXPECT_NE(run.output.find("Složka kurzu: " + c.folder.string() + "\n"), std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find("Nových zadání: 1, beze změny: 0, studentů v kurzu: 1\n"),
                  std::string::npos)
            << run.output;
        EXPECT_TRUE(fs::is_regular_file(c.folder / "course.csv"));
        EXPECT_TRUE(fs::is_regular_file(c.folder / "students" / "novak" / "zerizo_s.txt"));
    }
}

TEST(CourseMake, ARosterOfTheLearningSystemKeepsTheEmails)
{
    TempDir root;
    write_file(root / "roster.csv",
               "\xEF\xBB\xBF"
               "Křestní jméno;Příjmení;Identifikační číslo;Instituce;Oddělení;E-mailová adresa;;\r\n"
               "Jan;Novák;NOV0012;VŠB-TUO;FEI;jan.novak@vsb.cz;;\r\n"
               "Eva;Dvořáková;DVO0034;VŠB-TUO;FEI;eva.dvorakova@vsb.cz;;\r\n"
               ";;;;;;;\r\n");
    const CourseRun run = course(root.path(), {"make", "roster.csv", "kurz"});
    ASSERT_EQ(run.exit_code, 0) << run.error;
    EXPECT_EQ(run.error, "");
    EXPECT_NE(run.output.find("Hesla vytvořená z identifikátoru studentů bez hesla (studentů: 2):\n"
                              "  student  heslo\n"
                              "  NOV0012  NOV0012\n"
                              "  DVO0034  DVO0034\n"),
              std::string::npos)
        << run.output;
    const std::vector<std::string> table = test::split_crlf(read_file(root / "kurz" / "course.csv"));
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0], table_header);
    EXPECT_EQ(table[1].rfind("NOV0012,Jan Novák,NOV0012,", 0), 0u) << table[1];
    EXPECT_NE(table[1].find(",NOV0012,,jan.novak@vsb.cz"), std::string::npos) << table[1];
    EXPECT_NE(table[2].find(",eva.dvorakova@vsb.cz"), std::string::npos) << table[2];
    EXPECT_TRUE(fs::is_regular_file(root / "kurz" / "students" / "DVO0034" / "zerizo_s.txt"));
}

// The key word that students/NAME/heslo.txt names, typed at the
// generator's question, makes the very sheet of that folder: also for a
// student whose key word collided and was given an ending. A class whose
// notes are gone gets them again, with the same bytes, and nothing else
// changes.
TEST(CourseMake, TheNoteInAStudentsFolderHoldsTheKeyWordOfHisSheet)
{
    TempDir root;
    write_file(root / "roster.csv", "login,name,key\nnovak,Jan,NOVAK\ntichy,Petr,TICHY\n");
    ASSERT_EQ(course(root.path(), {"make", "roster.csv", "kurz", "--accept-proposals"}).exit_code,
              0);
    const fs::path students = root / "kurz" / "students";
    std::map<std::string, std::string> typed;
    for (const char* student : {"novak", "tichy"}) {
        SCOPED_TRACE(student);
        const std::vector<std::string> note =
            test::split_crlf(read_file(students / student / "heslo.txt"));
        ASSERT_GE(note.size(), 3u);
        EXPECT_EQ(note[0], "Vase heslo k zadani:");
        typed[student] = note[2];
        const fs::path lab = root / (std::string("lab_") + student);
        fs::create_directories(lab);
        for (const char* name : {"zerizo_1.txt", "zerizo_2.txt", "zerizo_3.txt"})
            fs::copy_file(fs::path(TEMPLATE_DIR) / name, lab / name);
        const test::RunResult run = test::run_in(lab, GENERATOR_PATH, {"XXX"}, note[2] + "\n");
        ASSERT_EQ(run.exit_code, 0);
        EXPECT_EQ(read_file(lab / "zerizo_s.txt"), read_file(students / student / "zerizo_s.txt"));
    }
    EXPECT_EQ(typed["novak"], "NOVAK");
    EXPECT_NE(typed["tichy"], "TICHY");
    EXPECT_EQ(typed["tichy"].rfind("TICHY", 0), 0u) << typed["tichy"];

    const std::map<std::string, std::string> made = tree(root / "kurz");
    fs::remove(students / "novak" / "heslo.txt");
    fs::remove(students / "tichy" / "heslo.txt");
    ASSERT_EQ(course(root.path(), {"make", "roster.csv", "kurz", "--accept-proposals"}).exit_code,
              0);
    EXPECT_EQ(tree(root / "kurz"), made);
}

// A class of e-mails without key words, two of whose key words made from
// them collide: the ending is told once, in one table of the summary
// behind its count, and the other key words in another, none of them on
// standard error line by line. A make again makes nothing and tells none.
TEST(CourseMake, TheKeyWordsMadeForTheClassAreOneTableInTheSummary)
{
    TempDir root;
    std::string roster = "Email address,Full name\n";
    for (const char* student : {"s0", "s1", "s2", "s3", "s4", "s5"})
        roster.append(student).append("@vsb.cz,Student ").append(student).append("\n");
    // AB and BA are one value, so are the e-mails that differ only so.
    roster += "ab@vsb.cz,Matěj Beneš\nba@vsb.cz,Karel Čermák\n";
    write_file(root / "roster.csv", roster);
    const CourseRun run = course(root.path(), {"make", "roster.csv", "kurz"});
    ASSERT_EQ(run.exit_code, 0) << run.error;
    EXPECT_EQ(run.error, "");
    const std::string summary = "Nových zadání: 8, beze změny: 0, studentů v kurzu: 8\n"
                                "Hesla jiná, než dal seznam (studentů: 1):\n"
                                "  student    v seznamu  heslo\n"
                                "  ba@vsb.cz  bez hesla  BA@VSB.CZ0\n"
                                "Hesla vytvořená z identifikátoru studentů bez hesla (studentů: 7):\n"
                                "  student    heslo\n"
                                "  s0@vsb.cz  S0@VSB.CZ\n"
                                "  s1@vsb.cz  S1@VSB.CZ\n"
                                "  s2@vsb.cz  S2@VSB.CZ\n"
                                "  s3@vsb.cz  S3@VSB.CZ\n"
                                "  s4@vsb.cz  S4@VSB.CZ\n"
                                "  s5@vsb.cz  S5@VSB.CZ\n"
                                "  ab@vsb.cz  AB@VSB.CZ\n"
                                "Každý student má své heslo v students/JMÉNO/heslo.txt.\n";
    const std::size_t at = run.output.find("Nových zadání:");
    ASSERT_NE(at, std::string::npos) << run.output;
    EXPECT_EQ(run.output.substr(at), summary);
    EXPECT_EQ(test::split_crlf(read_file(root / "kurz" / "students" / "ba_vsb.cz" / "heslo.txt"))[2],
              "BA@VSB.CZ0");

    const CourseRun again = course(root.path(), {"make", "roster.csv", "kurz"});
    ASSERT_EQ(again.exit_code, 0) << again.error;
    EXPECT_EQ(again.error, "");
    EXPECT_EQ(again.output.substr(again.output.find("Nových zadání:")),
              "Nových zadání: 0, beze změny: 8, studentů v kurzu: 8\n");
}

// Without --accept-proposals a collision of key words given stays a
// refusal, line by line, and nothing is made; taken, the proposal is in
// the table.
TEST(CourseMake, AProposalTakenIsInTheTableAndRefusedStaysARefusal)
{
    TempDir root;
    write_file(root / "roster.csv", "login,name,key\nnovak,Jan,NOVAK\ntichy,Petr,TICHY\n");
    const CourseRun refused = course(root.path(), {"make", "roster.csv", "kurz"});
    EXPECT_EQ(refused.exit_code, 2);
    EXPECT_EQ(refused.output, "");
    EXPECT_NE(refused.error.find("řádek 3: heslo TICHY dává stejné zadání jako student „novak“ "
                                 "(řádek 2); navrhuji TICHY"),
              std::string::npos)
        << refused.error;
    EXPECT_FALSE(fs::exists(root / "kurz"));

    const CourseRun taken =
        course(root.path(), {"make", "roster.csv", "kurz", "--accept-proposals"});
    ASSERT_EQ(taken.exit_code, 0) << taken.error;
    EXPECT_EQ(taken.error, "");
    const std::string key =
        test::split_crlf(read_file(root / "kurz" / "students" / "tichy" / "heslo.txt"))[2];
    EXPECT_EQ(taken.output.substr(taken.output.find("Hesla")),
              "Hesla jiná, než dal seznam (studentů: 1):\n"
              "  student  v seznamu  heslo\n"
              "  tichy    TICHY      " + key + "\n"
              "Každý student má své heslo v students/JMÉNO/heslo.txt.\n");
}

// A user export of the learning system: its id is the system's internal
// number, so the username names the student, his folder and his key word.
TEST(CourseMake, AUserExportTakesTheUsernameOverTheInternalId)
{
    TempDir root;
    write_file(root / "roster.csv",
               "id,username,email,firstname,lastname\r\n"
               "2301,benes,matej.benes@vsb.cz,Matěj,Beneš\r\n"
               "2475,cermak,karel.cermak@vsb.cz,Karel,Čermák\r\n");
    const CourseRun run = course(root.path(), {"make", "roster.csv", "kurz"});
    ASSERT_EQ(run.exit_code, 0) << run.error;
    const std::vector<std::string> table = test::split_crlf(read_file(root / "kurz" / "course.csv"));
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[1].rfind("benes,Matěj Beneš,BENES,", 0), 0u) << table[1];
    EXPECT_NE(table[1].find(",benes,,matej.benes@vsb.cz,"), std::string::npos) << table[1];
    EXPECT_EQ(table[2].rfind("cermak,Karel Čermák,CERMAK,", 0), 0u) << table[2];
    EXPECT_TRUE(fs::is_regular_file(root / "kurz" / "students" / "benes" / "zerizo_s.txt"));
    EXPECT_FALSE(fs::exists(root / "kurz" / "students" / "2301"));
}

// A course made before course.csv had the email column (and the lengths
// of the collections behind it): made again, it changes nothing; with a new
// student, the table gets the columns and every old row keeps what it held.
TEST(CourseMake, AClassOfAnOlderTableGetsTheEmailColumnWithItsNextStudent)
{
    TempDir root;
    write_file(root / "roster.csv", "login,name,key\nnovak,Jan Novák,NOVAK\ntichy,Petr,TICHA\n");
    ASSERT_EQ(course(root.path(), {"make", "roster.csv", "kurz"}).exit_code, 0);
    std::vector<std::string> rows = test::split_crlf(read_file(root / "kurz" / "course.csv"));
    ASSERT_EQ(rows.size(), 3u);
    ASSERT_EQ(rows[0], table_header);
    std::string older = "id,name,key,value,variant,folder,roster_key\r\n";
    for (std::size_t r = 1; r < rows.size(); ++r) {
        // The empty email and the two lengths go.
        const std::size_t solutions = rows[r].rfind(',');
        // Searching on from one place left of the comma just found; from the comma itself rfind
        // would return it again. For a row ending in "K,,10,20" the three commas found stand
        // before 20, before 10 and before the empty email.
        const std::size_t sheets = rows[r].rfind(',', solutions - 1);
        const std::size_t email = rows[r].rfind(',', sheets - 1);
        // Adjacent commas prove the email empty, so the cut loses no address.
        ASSERT_EQ(sheets, email + 1) << rows[r];
        // Cuts from the email's comma to the end, "K,,10,20" becoming "K". The shortened rows are
        // kept for the comparison at the end.
        rows[r].erase(email);
        older += rows[r] + "\r\n";
    }
    write_file(root / "kurz" / "course.csv", older);
    const auto before = tree(root.path());
    ASSERT_EQ(course(root.path(), {"make", "roster.csv", "kurz"}).exit_code, 0);
    // With no new student even the old header stays.
    EXPECT_EQ(tree(root.path()), before);

    write_file(root / "roster.csv",
               "login,name,key\nnovak,Jan Novák,NOVAK\ntichy,Petr,TICHA\nnovy,Nový,NOVY\n");
    const CourseRun run = course(root.path(), {"make", "roster.csv", "kurz"});
    ASSERT_EQ(run.exit_code, 0) << run.error;
    EXPECT_NE(run.output.find("Nových zadání: 1, beze změny: 2"), std::string::npos) << run.output;
    const std::vector<std::string> now = test::split_crlf(read_file(root / "kurz" / "course.csv"));
    ASSERT_EQ(now.size(), 4u);
    EXPECT_EQ(now[0], table_header);
    // Three commas add an empty email and two empty lengths: the lengths are not filled in later
    // for old rows.
    EXPECT_EQ(now[1], rows[1] + ",,,");
    EXPECT_EQ(now[2], rows[2] + ",,,");
    EXPECT_EQ(now[3].rfind("novy,Nový,NOVY,", 0), 0u) << now[3];
}

}  // namespace
}  // namespace zerizo
