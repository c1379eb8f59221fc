// The course program on a small class, measured against the two programs
// run by hand: the sheets, the solutions, the collections and every
// protocol must be their bytes; the gradebook must say for each student
// what happened to his sheet.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/course_run.h"
#include "tests/support/crlf.h"
#include "tests/support/files.h"
#include "tests/support/held_lock.h"
#include "tests/support/process.h"
#include "tests/support/program_files.h"

namespace zerizo {
namespace {

namespace fs = std::filesystem;
using test::read_file;
using test::TempDir;
using test::write_file;

// Runs the course program as a child process in temporary folders and holds the files it leaves
// against those of the generator and the checker run on the same input. The fixture makes a class
// with `make` and keeps the generator's bytes for every student; a test then fills such sheets in,
// lays them into a folder of returned sheets, runs `check` and reads the gradebook and the
// protocols. The order matters, because `check` needs a class that was made, or a collection, and
// the record in the class folder carries from one check to the next. The tests outside the fixture
// build a class of their own, for odd names, a lab's collection, a hundred students and the lock
// of the folder.
const std::string course_program = COURSE_PATH;
const std::string generator_program = GENERATOR_PATH;
const std::string checker_program = CHECKER_PATH;
const fs::path template_dir = TEMPLATE_DIR;

// The roster: a collision (TICHY has the value of NOVAK), a key word with
// diacritics, a missing one, quotes and a semicolon in a name.
const std::string roster =
    "\xEF\xBB\xBF" "Jméno;Login;Heslo;Skupina\r\n"
    "Jan Novák;novak;NOVAK;A\r\n"
    "Petr Tichý;tichy;TICHY;A\r\n"
    "\"Dvořáková; Eva\";dvorakova;Dvořák;B\r\n"
    "Karel Bez;bez;;B\r\n"
    "Olga Malá;mala;MALA;B\r\n"
    "Ivo Velký;velky;VELKY;B\r\n";

// The students of the roster, in its order.
const std::vector<std::string> class_ids = {"novak", "tichy", "dvorakova", "bez", "mala", "velky"};

// Whole files compared; a difference is told by its first byte, not by
// printing two files.
::testing::AssertionResult same_bytes(const std::string& got, const std::string& want)
{
    if (got == want)
        return ::testing::AssertionSuccess();
    std::size_t at = 0;
    // Stops at the first difference or at the end of the shorter text, so "abc" against "abcd"
    // gives 3. The substr calls below accept that position too: at the very end they return an
    // empty string and do not throw.
    while (at < got.size() && at < want.size() && got[at] == want[at])
        ++at;
    return ::testing::AssertionFailure()
           << "the bytes differ from byte " << at << " on (" << got.size() << " bytes instead of "
           << want.size() << "): \"" << got.substr(at, 40) << "\" instead of \""
           << want.substr(at, 40) << "\"";
}

// Lets a test put a sheet at any depth in one call; create_directories takes folders that are
// already there without an error.
void write_file_with_dirs(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    write_file(path, bytes);
}

using test::CourseRun;

// The child runs inside `dir`, so the relative names in `args` resolve there and its messages
// quote them as given, for example (returned/bez/zerizo_s.txt).
CourseRun course(const fs::path& dir, const std::vector<std::string>& args)
{
    return test::run_course(course_program, dir, args);
}

// The files that `generator KEY` writes in a folder of its own, with the
// collections in `shared`.
std::map<std::string, std::string> generator_files(const fs::path& root, const std::string& key,
                                                   const fs::path& shared)
{
    // A folder for each key word, since the sheet and the solution have the same file names for
    // every key and would overwrite each other.
    const fs::path own = root / ("by_hand_" + key);
    fs::create_directories(own);
    test::copy_templates(template_dir, own);
    const test::RunResult run = test::run_in(
        own, generator_program, {key, own.string() + "/", shared.string() + "/", own.string() + "/"});
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and so compiles
    // only in a function that returns void.
    EXPECT_EQ(run.exit_code, 0) << key;
    return {{"sheet", read_file(own / "zerizo_s.txt")}, {"solution", read_file(own / "zerizo_u.dat")}};
}

// The protocol that `checker` writes for `sheet` beside `solution`.
std::string checker_protocol(const fs::path& root, const std::string& sheet,
                             const std::string& solution)
{
    // The same folder serves every call and is emptied first, so a protocol left by an earlier
    // call can't be read as the result of this one.
    const fs::path dir = root / "by_hand_check";
    fs::remove_all(dir);
    fs::create_directories(dir);
    write_file(dir / "zerizo_s.txt", sheet);
    write_file(dir / "zerizo_u.dat", solution);
    // The checker gets no arguments: it finds the sheet and the solution by their fixed names in
    // the folder it runs in, and leaves the protocol there.
    EXPECT_EQ(test::run_in(dir, checker_program).exit_code, 0);
    return read_file(dir / "zerizo_p.txt");
}

using test::filled;

// Puts the byte order mark FF FE in front and a zero byte after each byte, so "A" becomes 41 00.
// That is right for ASCII text only: a letter of two bytes in UTF-8 would come out as two
// characters.
std::string utf16le(const std::string& text)
{
    std::string out = "\xFF\xFE";
    for (const char c : text) {
        out.push_back(c);
        out.push_back('\0');
    }
    return out;
}

// Rows are found by the student's id and cells by the column's name. The separator must be the one
// the gradebook was written with, a semicolon after --excel.
std::map<std::string, std::map<std::string, std::string>> grades(const std::string& bytes,
                                                                 char separator = ',')
{
    return test::gradebook_rows(bytes, separator);
}

// The key word of a row of course.csv: its third cell (the names of the
// fixture hold no comma outside quotes but Dvořáková's).
std::string key_in(const std::string& row)
{
    // Each round moves `at` to the start of the next cell. For "novak,Jan Novák,NOVAK," it goes
    // from 0 to 6 and then to 17 (á takes two bytes), where the key word starts.
    std::size_t at = 0;
    for (int cell = 0; cell < 2; ++cell) {
        // Jumps over a quoted cell to just behind its closing quote, so that a comma inside the
        // quotes is not taken for the end of the cell.
        if (row[at] == '"')
            at = row.find('"', at + 1) + 1;
        at = row.find(',', at) + 1;
    }
    return row.substr(at, row.find(',', at) - at);
}

// A class of six made anew for each test, since GoogleTest builds a fresh fixture object, and with
// it a fresh folder, every time. If an ASSERT in SetUp fails, the body of the test does not run.
class CourseClass : public ::testing::Test {
protected:
    void SetUp() override
    {
        write_file(root_ / "roster.csv", roster);
        // The first make goes without --accept-proposals and must be refused with exit code 2,
        // before the second one accepts what the first proposed.
        const CourseRun refused = course(root_.path(), {"make", "roster.csv", "kurz"});
        ASSERT_EQ(refused.exit_code, 2);
        // A refused roster leaves no table of the class behind, so the next make starts from
        // nothing and not from half a class.
        ASSERT_FALSE(fs::exists(root_ / "kurz" / "course.csv"));
        // Each refusal names its line, a collision the line it collides
        // with, and a proposal.
        EXPECT_NE(refused.error.find("řádek 3: heslo TICHY dává stejné zadání jako student „novak“ "
                                     "(řádek 2); navrhuji TICHY"),
                  std::string::npos)
            << refused.error;
        EXPECT_NE(refused.error.find("řádek 4: heslo obsahuje znak mimo tisknutelné ASCII"),
                  std::string::npos);
        EXPECT_NE(refused.error.find("navrhuji DVORAK"), std::string::npos);
        const CourseRun made =
            course(root_.path(), {"make", "roster.csv", "kurz", "--accept-proposals"});
        ASSERT_EQ(made.exit_code, 0) << made.output;
        // The key words as the course gave them: TICHY has the value of
        // NOVAK, so it got another; Dvořák became DVORAK; bez got one.
        const std::vector<std::string> table =
            test::split_crlf(read_file(root_ / "kurz" / "course.csv"));
        // Six students and the header make seven lines; the indexing below relies on this count.
        ASSERT_EQ(table.size(), class_ids.size() + 1);
        // Row i + 1 belongs to student i of class_ids. The loop below and the worked-solution test
        // take the key words by that position.
        for (std::size_t i = 0; i < class_ids.size(); ++i)
            ASSERT_EQ(table[i + 1].rfind(class_ids[i] + ",", 0), 0u) << table[i + 1];
        // tichy is missing here on purpose: his key word is a proposal of the program, and the
        // loop below holds it only to its beginning.
        const std::map<std::string, std::string> expected = {
            {"novak", "NOVAK"}, {"dvorakova", "DVORAK"}, {"bez", "BEZ"},
            {"mala", "MALA"},   {"velky", "VELKY"}};
        fs::create_directories(root_ / "p3");
        // The generator runs in the order of the roster and with one shared folder p3, so the
        // collections there come from the same students in the same order as those of the course
        // and can be compared byte by byte.
        for (std::size_t i = 0; i < class_ids.size(); ++i) {
            const std::string& id = class_ids[i];
            std::string key = key_in(table[i + 1]);
            if (id == "tichy") {
                EXPECT_EQ(key.rfind("TICHY", 0), 0u);
                // The bare word TICHY would give him the assignment of novak again, so something
                // must have been added or changed behind it.
                EXPECT_NE(key, "TICHY");
            } else {
                EXPECT_EQ(key, expected.at(id));
            }
            // Uses the key word read from course.csv, not the one in the roster: for tichy,
            // dvorakova and bez the two differ.
            by_hand_[id] = generator_files(root_.path(), key, root_ / "p3");
        }
    }

    // Picks the folder by the name of the file: the solution and its worked page are read from
    // solutions, whatever else from students. A test can so name a file without knowing which side
    // holds it.
    std::string student_file(const std::string& id, const std::string& name) const
    {
        const bool solution = name == "zerizo_u.dat" || name == "reseni.html";
        return read_file(root_ / "kurz" / (solution ? "solutions" : "students") / id / name);
    }

    // Holds the roster, the class in kurz, the generator's collections in p3 and the by_hand
    // folders; the tests add their returned sheets beside them.
    TempDir root_;
    // From the student's id to the generator's files, under the names "sheet" (still blank) and
    // "solution". A test makes a correct submission by filling the one from the other.
    std::map<std::string, std::map<std::string, std::string>> by_hand_;
};

TEST_F(CourseClass, SheetsSolutionsAndCollectionsAreTheGeneratorsBytes)
{
    for (const std::string& id : class_ids) {
        EXPECT_TRUE(same_bytes(student_file(id, "zerizo_s.txt"), by_hand_[id]["sheet"])) << id;
        EXPECT_TRUE(same_bytes(student_file(id, "zerizo_u.dat"), by_hand_[id]["solution"])) << id;
        EXPECT_TRUE(same_bytes(student_file(id, "figure.png"), read_file(template_dir / "figure.png")));
        EXPECT_FALSE(fs::exists(root_ / "kurz" / "students" / id / "zerizo_u.dat"))
            << "the solution is not handed out";
    }
    EXPECT_TRUE(same_bytes(read_file(root_ / "kurz" / "zerizo_z.txt"),
                           read_file(root_ / "p3" / "zerizo_z.txt")));
    EXPECT_TRUE(same_bytes(read_file(root_ / "kurz" / "zerizo_v.dat"),
                           read_file(root_ / "p3" / "zerizo_v.dat")));
    const std::vector<std::string> table = test::split_crlf(read_file(root_ / "kurz" / "course.csv"));
    ASSERT_EQ(table.size(), 7u);
    EXPECT_EQ(table[0].rfind("id,name,key,value,variant", 0), 0u);
    EXPECT_EQ(table[2].rfind("tichy,Petr Tichý,TICHY", 0), 0u);
    EXPECT_EQ(table[3].rfind("dvorakova,\"Dvořáková; Eva\",DVORAK,", 0), 0u) << table[3];
}

TEST_F(CourseClass, EveryStudentsWorkedSolutionIsInTheTeachersFolder)
{
    const std::vector<std::string> table = test::split_crlf(read_file(root_ / "kurz" / "course.csv"));
    for (std::size_t i = 0; i < class_ids.size(); ++i) {
        const std::string& id = class_ids[i];
        // `solution KEY` prints the page on standard output, so what a teacher sees for one key
        // word must be the very bytes that make stored in the student's folder.
        const CourseRun page = course(root_.path(), {"solution", key_in(table[i + 1])});
        ASSERT_EQ(page.exit_code, 0) << id;
        EXPECT_TRUE(same_bytes(student_file(id, "reseni.html"), page.output)) << id;
        EXPECT_FALSE(fs::exists(root_ / "kurz" / "students" / id / "reseni.html"))
            << "the worked solution is not handed out";
    }
    // A course made without them gets them on the next make, and nothing
    // else changes.
    const fs::path page = root_ / "kurz" / "solutions" / "mala" / "reseni.html";
    const std::string bytes = read_file(page);
    // Kept from before the page is removed: if the second make entered the students again, the
    // collection would grow and the last comparison would fail.
    const std::string collection = read_file(root_ / "kurz" / "zerizo_v.dat");
    fs::remove(page);
    ASSERT_EQ(course(root_.path(), {"make", "roster.csv", "kurz", "--accept-proposals"}).exit_code, 0);
    EXPECT_TRUE(same_bytes(read_file(page), bytes));
    EXPECT_TRUE(same_bytes(read_file(root_ / "kurz" / "zerizo_v.dat"), collection));
}

TEST_F(CourseClass, MakingAgainChangesNothingAndNewStudentsAreAdded)
{
    // Maps the path of each regular file to its bytes, so one comparison shows a file added,
    // removed or changed. Times are not part of it: a file written again with the same bytes
    // counts as unchanged.
    const auto snapshot = [&] {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(root_ / "kurz"))
            if (entry.is_regular_file())
                files[entry.path().string()] = read_file(entry.path());
        return files;
    };
    const auto before = snapshot();
    EXPECT_EQ(course(root_.path(), {"make", "roster.csv", "kurz", "--accept-proposals"}).exit_code, 0);
    // The roster still has TICHY, Dvořák and an empty key word. The class already holds the words
    // given in their place, so the flag is not needed a second time.
    EXPECT_EQ(course(root_.path(), {"make", "roster.csv", "kurz"}).exit_code, 0)
        << "the proposals taken are no change";
    EXPECT_EQ(snapshot(), before);

    write_file(root_ / "roster.csv", roster + "Nový Student;novy;NOVY;C\r\n");
    ASSERT_EQ(course(root_.path(), {"make", "roster.csv", "kurz"}).exit_code, 0);
    // Run after the six of SetUp into the same p3, because the new student stands last in the
    // roster and must come last in the collections too.
    const auto novy = generator_files(root_.path(), "NOVY", root_ / "p3");
    EXPECT_TRUE(same_bytes(student_file("novy", "zerizo_s.txt"), novy.at("sheet")));
    EXPECT_TRUE(same_bytes(read_file(root_ / "kurz" / "zerizo_z.txt"),
                           read_file(root_ / "p3" / "zerizo_z.txt")));
    EXPECT_TRUE(same_bytes(read_file(root_ / "kurz" / "zerizo_v.dat"),
                           read_file(root_ / "p3" / "zerizo_v.dat")));

    // A student who leaves, or changes his key word, is refused unless told.
    const auto after = snapshot();
    // Five of the six students are gone from this roster. The first of them in the order of the
    // class, tichy, must be named in the refusal.
    write_file(root_ / "roster.csv", "id,name,key\r\nnovak,Jan Novák,NOVAK\r\n");
    const CourseRun dropped = course(root_.path(), {"make", "roster.csv", "kurz"});
    EXPECT_EQ(dropped.exit_code, 2);
    EXPECT_NE(dropped.error.find("student „tichy“ má zadání, ale v seznamu už není"),
              std::string::npos);
    // The cut falls just behind "tichy;", which is 6 characters long, so his row now reads "Petr
    // Tichý;tichy;JINE;A" and the rows after it are gone.
    write_file(root_ / "roster.csv", roster.substr(0, roster.find("tichy;") + 6) + "JINE;A\r\n");
    EXPECT_EQ(course(root_.path(), {"make", "roster.csv", "kurz"}).exit_code, 2);
    // Compared with the state before both refusals: neither of them may touch a single file of the
    // class.
    EXPECT_EQ(snapshot(), after);
}

TEST_F(CourseClass, ReturnedSheetsAreMatchedJudgedAndGraded)
{
    const fs::path returned = root_ / "returned";
    // Correct, under a folder of another name.
    write_file_with_dirs(returned / "novak_odevzdani" / "zerizo_s.txt",
                         filled(by_hand_["novak"]["sheet"], by_hand_["novak"]["solution"]));
    // Two sheets swapped between folders named by the students: the
    // folders say who handed them in, the inputs whose they are.
    write_file_with_dirs(returned / "mala" / "zerizo_s.txt", by_hand_["velky"]["sheet"]);
    write_file_with_dirs(returned / "velky" / "zerizo_s.txt",
                         filled(by_hand_["mala"]["sheet"], by_hand_["mala"]["solution"]));
    // Saved as UTF-16 by an editor, all correct.
    write_file_with_dirs(returned / "dvorakova.txt",
                         utf16le(filled(by_hand_["dvorakova"]["sheet"],
                                        by_hand_["dvorakova"]["solution"])));
    // A line deleted from the results block.
    std::string short_sheet = filled(by_hand_["tichy"]["sheet"], by_hand_["tichy"]["solution"]);
    const std::size_t at = short_sheet.find(" ALFA*h=");
    short_sheet.erase(at, short_sheet.find("\r\n", at) + 2 - at);
    write_file_with_dirs(returned / "tichy" / "zerizo_s.txt", short_sheet);
    // An empty file and something that is no sheet.
    write_file_with_dirs(returned / "bez" / "zerizo_s.txt", "");
    write_file_with_dirs(returned / "bez" / "zadani.docx", std::string("PK\x03\x04\0\0binary", 12));

    const CourseRun checked = course(root_.path(), {"check", "kurz", "returned"});
    ASSERT_EQ(checked.exit_code, 0) << checked.output;
    for (const char* reported : {"(returned/bez/zerizo_s.txt): prázdný soubor",
                                 "(returned/bez/zadani.docx): není list zadání",
                                 "(returned/mala/zerizo_s.txt): list jiného studenta: velky",
                                 "(returned/velky/zerizo_s.txt): jeho list odevzdal(a) velky"})
        EXPECT_NE(checked.error.find(reported), std::string::npos) << reported << checked.error;
    EXPECT_NE(checked.output.find("Hodnoceno studentů: 3, nehodnoceno: 3, neodevzdalo: 0"),
              std::string::npos)
        << checked.output;
    auto rows = grades(read_file(root_ / "kurz" / "grades.csv"));
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows["novak"]["accepted"], "17");
    EXPECT_EQ(rows["novak"]["status"], "hodnoceno");
    for (const char* id : {"mala", "velky"}) {
        EXPECT_EQ(rows[id]["status"], "nehodnoceno: list jiného studenta") << id;
        EXPECT_EQ(rows[id]["accepted"], "") << id;
        EXPECT_EQ(rows[id]["ALFA"], "") << id;
    }
    EXPECT_EQ(rows["dvorakova"]["accepted"], "18");
    // The deleted line costs that line; the protocol, which pairs lines by
    // their place, marks more, and the gradebook says where.
    EXPECT_EQ(std::stoul(rows["tichy"]["accepted"]) + 1, std::stoul(rows["tichy"]["results"]));
    EXPECT_EQ(rows["tichy"]["ALFA*h"], "0");
    EXPECT_NE(rows["tichy"]["protocol"].find("hodnotí jinak: Jmax"), std::string::npos)
        << rows["tichy"]["protocol"];
    EXPECT_EQ(rows["bez"]["status"].rfind("nehodnoceno", 0), 0u) << rows["bez"]["status"];
    EXPECT_EQ(rows["bez"]["percent"], "");

    // Every protocol is the checker's for the sheet (decoded) beside the
    // student's solution.
    const std::map<std::string, std::string> sheets = {
        {"novak", read_file(returned / "novak_odevzdani" / "zerizo_s.txt")},
        {"dvorakova", filled(by_hand_["dvorakova"]["sheet"], by_hand_["dvorakova"]["solution"])},
        {"tichy", short_sheet}};
    for (const auto& [id, sheet] : sheets)
        EXPECT_TRUE(same_bytes(read_file(root_ / "kurz" / "protocols" / id / "zerizo_p.txt"),
                               checker_protocol(root_.path(), sheet, by_hand_[id]["solution"])))
            << id;

    // Handed in again: only that student's row changes.
    fs::remove_all(returned);
    write_file_with_dirs(returned / "bez.txt",
                         filled(by_hand_["bez"]["sheet"], by_hand_["bez"]["solution"]));
    ASSERT_EQ(course(root_.path(), {"check", "kurz", "returned", "--excel"}).exit_code, 0);
    const std::string excel = read_file(root_ / "kurz" / "grades.csv");
    EXPECT_EQ(excel.rfind("\xEF\xBB\xBFid;name;key;", 0), 0u);
    EXPECT_NE(excel.find(";\"100,0\";"), std::string::npos);
    auto again = grades(excel.substr(3), ';');
    EXPECT_EQ(again["bez"]["status"], "hodnoceno");
    EXPECT_EQ(again["bez"]["percent"], "100,0");
    for (const char* id : {"novak", "mala", "velky", "dvorakova", "tichy"}) {
        EXPECT_EQ(again[id]["accepted"], rows[id]["accepted"]) << id;
        EXPECT_EQ(again[id]["status"], rows[id]["status"]) << id;
    }
}

// Beside each protocol its feedback and a page of it; the class report
// links them.
TEST_F(CourseClass, FeedbackBesideEachProtocolAndTheClassReport)
{
    const fs::path returned = root_ / "returned";
    // The penetration depth in millimetres.
    std::string mm = filled(by_hand_["novak"]["sheet"], by_hand_["novak"]["solution"]);
    const std::string& solution = by_hand_["novak"]["solution"];
    // The search starts at the row of plus signs, so that a " d=" standing earlier in the solution
    // is not taken for the result.
    const std::size_t d_at = solution.find(" d=", solution.find("++++"));
    const double d = std::stod(solution.substr(d_at + 3, 13));
    std::size_t at = mm.find(" d=", mm.find("++++"));
    // Only the number changes, the unit stays m: a depth of 0.012 would be written as " d=
    // 12.000000 m". The line end is kept, so no other line moves and 16 of 17 results stay right.
    mm.replace(at, mm.find("\r\n", at) - at, " d= " + std::to_string(d * 1000) + " m");
    write_file_with_dirs(returned / "novak.txt", mm);
    // A blank sheet; a line deleted.
    write_file_with_dirs(returned / "velky.txt", by_hand_["velky"]["sheet"]);
    std::string short_sheet = filled(by_hand_["tichy"]["sheet"], by_hand_["tichy"]["solution"]);
    at = short_sheet.find(" Z/l=");
    short_sheet.erase(at, short_sheet.find("\r\n", at) + 2 - at);
    write_file_with_dirs(returned / "tichy.txt", short_sheet);

    const CourseRun checked = course(root_.path(), {"check", "kurz", "returned"});
    ASSERT_EQ(checked.exit_code, 0) << checked.output;
    const auto feedback = [&](const char* id) {
        return read_file(root_ / "kurz" / "protocols" / id / "rozbor.txt");
    };
    // Each student has a cause the feedback must name and one it must not, so that a diagnosis
    // which lists every cause can't pass. The first tuple is spelled out because the type of the
    // list is deduced from it.
    for (const auto& [id, names, not_named] :
         {std::tuple{"novak", "délka v mm místo v m", "posunutý řádek"},
          {"velky", "prázdné pole", "chyba o řád"},
          {"tichy", "řádek s tímto popiskem v listu není", "prázdné pole"}}) {
        EXPECT_NE(feedback(id).find(names), std::string::npos) << id << feedback(id);
        EXPECT_EQ(feedback(id).find(not_named), std::string::npos) << id;
        EXPECT_TRUE(fs::is_regular_file(root_ / "kurz" / "protocols" / id / "index.html")) << id;
    }
    EXPECT_NE(feedback("novak").find("Přijato 16 z 17"), std::string::npos) << feedback("novak");
    const std::string report = read_file(root_ / "kurz" / "report.html");
    for (const char* id : {"novak", "velky", "tichy"})
        EXPECT_NE(report.find(std::string("href=\"protocols/") + id + "/index.html\""),
                  std::string::npos)
            << id;
    EXPECT_NE(report.find("<td>Jan Novák</td>"), std::string::npos);
    EXPECT_NE(checked.output.find("report.html"), std::string::npos);
}

TEST_F(CourseClass, AnUnreadableResultsBlockIsNeverCorrect)
{
    const std::string sheet = by_hand_["novak"]["sheet"];
    // Cut before the heading of the results, the sheet still has its inputs. They alone say it is
    // novak's, since the name a.txt does not.
    write_file_with_dirs(root_ / "r" / "a.txt", sheet.substr(0, sheet.find("Vystupni hodnoty:")));
    ASSERT_EQ(course(root_.path(), {"check", "kurz", "r"}).exit_code, 0);
    auto rows = grades(read_file(root_ / "kurz" / "grades.csv"));
    EXPECT_EQ(rows["novak"]["status"], "nehodnoceno: list bez bloku výsledků");
    EXPECT_EQ(rows["novak"]["accepted"], "");
    EXPECT_EQ(rows["novak"]["percent"], "");
    // Two different sheets of one student in one check: both reported,
    // neither judged. The same file twice is one submission.
    fs::remove_all(root_ / "r");
    const std::string right = filled(sheet, by_hand_["novak"]["solution"]);
    write_file_with_dirs(root_ / "r" / "b.txt", right);
    write_file_with_dirs(root_ / "r" / "b-kopie.txt", right);
    std::string wrong = right;
    // Twelve characters are replaced by twelve, so the rest of the line keeps its place and the
    // two sheets differ in one value.
    wrong.replace(wrong.find(" ALFA=", wrong.find("++++")) + 6, 12, "         1.0");
    write_file_with_dirs(root_ / "r" / "c.txt", wrong);
    const CourseRun run = course(root_.path(), {"check", "kurz", "r"});
    // Three files give two submissions: b.txt and its copy have the same bytes and count once,
    // c.txt is the second.
    EXPECT_NE(run.output.find("Nových odevzdání: 2,"), std::string::npos) << run.output;
    rows = grades(read_file(root_ / "kurz" / "grades.csv"));
    EXPECT_EQ(rows["novak"]["status"], "nehodnoceno: dva listy");
    EXPECT_EQ(rows["novak"]["percent"], "");
    EXPECT_NE(run.error.find("dva různé listy odevzdané zároveň"), std::string::npos) << run.error;
    // The one that is meant, handed in again alone, counts.
    fs::remove_all(root_ / "r");
    // The added line end makes the bytes differ from b.txt, which the record already holds from
    // the check before.
    write_file_with_dirs(root_ / "r2" / "novak" / "zerizo_s.txt", right + "\r\n");
    ASSERT_EQ(course(root_.path(), {"check", "kurz", "r2"}).exit_code, 0);
    EXPECT_EQ(grades(read_file(root_ / "kurz" / "grades.csv"))["novak"]["percent"], "100.0");
}

TEST(Course, OutsideNamesStayData)
{
    TempDir root;
    write_file(root / "roster.csv",
               "id,name,key\n../../evil,\"=HYPERLINK(\"\"http://x\"\")\",EVIL\nCON,Con,CONKEY\n"
               "a/b,\"@SUM(1)\",AB\n");
    const CourseRun made = course(root.path(), {"make", "roster.csv", "kurz"});
    ASSERT_EQ(made.exit_code, 0) << made.output;
    // The slashes of "../../evil" become underscores and the leading dots go. CON is a device name
    // on Windows, where no folder can be called that, so it gets a prefix.
    EXPECT_TRUE(fs::exists(root / "kurz" / "students" / "_.._evil" / "zerizo_s.txt"));
    EXPECT_TRUE(fs::exists(root / "kurz" / "students" / "student_CON" / "zerizo_s.txt"));
    EXPECT_TRUE(fs::exists(root / "kurz" / "students" / "a_b" / "zerizo_s.txt"));
    // Taken as a path, kurz/students/../../evil would be this very folder, outside the class.
    EXPECT_FALSE(fs::exists(root / "evil"));
    const std::string table = read_file(root / "kurz" / "course.csv");
    // A cell that begins with = or @ would run as a formula in a spreadsheet; the apostrophe in
    // front keeps it text.
    EXPECT_EQ(table.find(",=HYPERLINK"), std::string::npos);
    EXPECT_EQ(table.find(",@SUM"), std::string::npos);
    EXPECT_NE(table.find("'=HYPERLINK"), std::string::npos);

    // A link out of the returned tree is not followed.
    fs::create_directories(root / "returned");
    // The file outside is a real sheet of the student a/b. If the link were followed he would be
    // judged, so the missing ",hodnoceno" at the end proves that it was not.
    write_file(root / "outside.txt", read_file(root / "kurz" / "students" / "a_b" / "zerizo_s.txt"));
    fs::create_symlink(root / "outside.txt", root / "returned" / "link.txt");
    fs::create_directory_symlink("/etc", root / "returned" / "etc");
    const CourseRun checked = course(root.path(), {"check", "kurz", "returned"});
    ASSERT_EQ(checked.exit_code, 0);
    // Each link out is on the record with its cause, not passed over.
    for (const char* link : {"(returned/link.txt): není obyčejný soubor: odkaz mimo odevzdanou složku",
                             "(returned/etc): není obyčejný soubor: odkaz mimo odevzdanou složku"})
        EXPECT_NE(checked.error.find(link), std::string::npos) << checked.error;
    const std::string gradebook = read_file(root / "kurz" / "grades.csv");
    EXPECT_NE(gradebook.find("a/b,'@SUM(1),AB,"), std::string::npos) << gradebook;
    EXPECT_NE(gradebook.find("neodevzdáno"), std::string::npos);
    EXPECT_EQ(gradebook.find(",hodnoceno"), std::string::npos) << "nothing read through the link";
}

TEST(Course, ACollectionOfALabIsTheReference)
{
    TempDir root;
    fs::create_directories(root / "p3");
    std::map<std::string, std::map<std::string, std::string>> files;
    for (const std::string key : {"ABC", "AUU", "A"})
        files[key] = generator_files(root.path(), key, root / "p3");
    // There is no roster here, so the student's name comes from where the sheet lies: the folder
    // jana, or the file name petr.txt without its ending.
    write_file_with_dirs(root / "returned" / "jana" / "zerizo_s.txt",
                         filled(files["AUU"]["sheet"], files["AUU"]["solution"]));
    write_file_with_dirs(root / "returned" / "petr.txt", files["A"]["sheet"]);
    const CourseRun run =
        course(root.path(), {"check", "--collection", "p3/zerizo_v.dat", "--out", "out", "returned"});
    ASSERT_EQ(run.exit_code, 0) << run.output;
    auto rows = grades(read_file(root / "out" / "grades.csv"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows["jana"]["accepted"], "18");
    EXPECT_EQ(rows["petr"]["variant"], "3");
    EXPECT_TRUE(same_bytes(
        read_file(root / "out" / "protocols" / "jana" / "zerizo_p.txt"),
        checker_protocol(root.path(), filled(files["AUU"]["sheet"], files["AUU"]["solution"]),
                         files["AUU"]["solution"])));
    // A blank sheet is judged as well: petr gets a protocol, the same one the checker writes for
    // it.
    EXPECT_TRUE(same_bytes(read_file(root / "out" / "protocols" / "petr" / "zerizo_p.txt"),
                           checker_protocol(root.path(), files["A"]["sheet"], files["A"]["solution"])));
    // The record keeps the collection: its gradebook again from the record
    // alone, also when the lab's collection has gone.
    const std::string gradebook = read_file(root / "out" / "grades.csv");
    // With the lab's collection gone, `grades` can only work from the folder out, and must write
    // the same gradebook to the byte.
    fs::remove_all(root / "p3");
    ASSERT_EQ(course(root.path(), {"grades", "out"}).exit_code, 0);
    EXPECT_EQ(read_file(root / "out" / "grades.csv"), gradebook);
}

// The lab's shared zerizo_z.txt holds every block: Tichý copies Novák's,
// fills it in wrong and hands it in after Novák. Novák's row stays as it
// was; Tichý's is a row of its own that says whose block it is.
TEST(Course, ACopiedBlockOfACollectionReplacesNobody)
{
    TempDir root;
    fs::create_directories(root / "p3");
    std::map<std::string, std::map<std::string, std::string>> files;
    for (const std::string key : {"ABC", "AUU"})
        files[key] = generator_files(root.path(), key, root / "p3");
    const std::string right = filled(files["ABC"]["sheet"], files["ABC"]["solution"]);
    write_file_with_dirs(root / "kolo1" / "novak" / "zerizo_s.txt", right);
    ASSERT_EQ(course(root.path(), {"check", "--collection", "p3/zerizo_v.dat", "--out", "out",
                                   "kolo1"})
                  .exit_code,
              0);
    const auto before = grades(read_file(root / "out" / "grades.csv"));
    ASSERT_EQ(before.at("novak").at("percent"), "100.0");
    write_file_with_dirs(root / "kolo2" / "tichy" / "zerizo_s.txt", files["ABC"]["sheet"]);
    const CourseRun copied = course(
        root.path(), {"check", "--collection", "p3/zerizo_v.dat", "--out", "out", "kolo2"});
    ASSERT_EQ(copied.exit_code, 0) << copied.error;
    auto rows = grades(read_file(root / "out" / "grades.csv"));
    EXPECT_EQ(rows["novak"]["percent"], "100.0");
    EXPECT_EQ(rows["novak"]["accepted"], before.at("novak").at("accepted"));
    ASSERT_TRUE(rows.count("tichy")) << read_file(root / "out" / "grades.csv");
    EXPECT_NE(rows["tichy"]["problems"].find("odevzdal už novak"), std::string::npos)
        << rows["tichy"]["problems"];
}

TEST(Course, HelpVersionAndWrongUse)
{
    TempDir dir;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, {"--version"}, {"make", "--help"}, {"check", "--help"}}) {
        const CourseRun run = course(dir.path(), args);
        EXPECT_EQ(run.exit_code, 0) << args[0];
        EXPECT_FALSE(run.output.empty());
    }
    // Asking for help or the version must leave nothing in the folder it was asked in.
    EXPECT_TRUE(fs::is_empty(dir.path()));
    // Wrong use ends with 1, a roster that can't be opened with 3. A roster that is read but
    // refused ends with 2, as in the fixture.
    EXPECT_EQ(course(dir.path(), {}).exit_code, 1);
    EXPECT_EQ(course(dir.path(), {"grade"}).exit_code, 1);
    EXPECT_EQ(course(dir.path(), {"make"}).exit_code, 1);
    EXPECT_EQ(course(dir.path(), {"make", "none.csv", "kurz"}).exit_code, 3);
}

// The identifier of the i-th student of the class of a hundred.
std::string student_id(int i)
{
    // Counting from 100 keeps all ids at three digits: i = 0 is s100, 10 is s110 and 99 is s199.
    std::string id = "s";
    id += std::to_string(100 + i);
    return id;
}

// A class of 100 with surnames for key words, many of which share a value
// (NOVAK and TICHY, SVOBODA and SOBOTKA, DVORAK and DOSTAL, URBAN, SIMEK
// and DUSEK), made with one command and graded with one.
TEST(Course, AClassOfAHundred)
{
    const char* surnames[] = {
        "NOVAK",   "SVOBODA", "NOVOTNY", "DVORAK",  "CERNY",   "PROCHAZKA", "KUCERA",
        "VESELY",  "HORAK",   "NEMEC",   "MARES",   "POKORNY", "POSPISIL",  "HAJEK",
        "JELINEK", "KRAL",    "RUZICKA", "BENES",   "FIALA",   "SEDLACEK",  "DOLEZAL",
        "ZEMAN",   "KOLAR",   "NAVRATIL", "CERMAK", "VANEK",   "URBAN",     "BLAHA",
        "KRIZ",    "KOVAR",   "KRATOCHVIL", "BARTOS", "VLCEK", "POLAK",     "KOPECKY",
        "MUSIL",   "SIMEK",   "KONECNY", "MALY",    "HOLUB",   "STASTNY",   "CERVENKA",
        "DUSEK",   "TICHY",   "SOBOTKA", "DOSTAL",  "HAVLICEK", "ZIKA",     "PAVLIK",
        "SMID"};
    std::string roster = "id,name,key\r\n";
    // Fifty surnames serve a hundred students: the second half gets the same words with an X
    // behind, so student 50 has NOVAKX.
    for (int i = 0; i < 100; ++i)
        roster += student_id(i) + ",Student" + std::to_string(i) + "," + surnames[i % 50] +
                  (i < 50 ? "\r\n" : "X\r\n");
    TempDir root;
    write_file(root / "roster.csv", roster);
    const CourseRun refused = course(root.path(), {"make", "roster.csv", "kurz"});
    ASSERT_EQ(refused.exit_code, 2);
    EXPECT_NE(refused.error.find("heslo TICHY dává stejné zadání jako student „s100“"),
              std::string::npos);
    ASSERT_EQ(course(root.path(), {"make", "roster.csv", "kurz", "--accept-proposals"}).exit_code, 0);

    // Every student has an assignment of his own.
    std::set<std::string> values;
    const std::vector<std::string> table = test::split_crlf(read_file(root / "kurz" / "course.csv"));
    ASSERT_EQ(table.size(), 101u);
    for (std::size_t r = 1; r < table.size(); ++r) {
        std::vector<std::string> cells;
        std::string cell;
        // The comma added at the end closes the last cell, which would otherwise be lost.
        // Splitting at bare commas is enough, since the names of this class need no quotes.
        for (const char c : table[r] + ",") {
            if (c == ',') {
                cells.push_back(cell);
                cell.clear();
            } else {
                cell.push_back(c);
            }
        }
        // The columns are id, name, key, value, variant, so cell 3 is the value that decides the
        // assignment. A set drops repeats: 100 entries mean that no two students share one.
        values.insert(cells.at(3));
    }
    EXPECT_EQ(values.size(), 100u);

    // The class hands in: most correct, two swapped between their folders,
    // one UTF-16, one empty, one with a line deleted, one missing.
    const auto sheet_of = [&](int i) {
        // Reads the files that make wrote and fills the sheet from the solution, so the result is
        // a fully correct submission of student i.
        const fs::path id = student_id(i);
        return filled(read_file(root / "kurz" / "students" / id / "zerizo_s.txt"),
                      read_file(root / "kurz" / "solutions" / id / "zerizo_u.dat"));
    };
    // Ends at 98, so s199 is the one who hands nothing in.
    for (int i = 0; i < 99; ++i) {
        std::string sheet = sheet_of(i == 10 ? 11 : i == 11 ? 10 : i);
        if (i == 12)
            sheet = utf16le(sheet);
        if (i == 13)
            sheet.clear();
        if (i == 14) {
            const std::size_t at = sheet.find(" ALFA*h=");
            sheet.erase(at, sheet.find("\r\n", at) + 2 - at);
        }
        write_file_with_dirs(root / "returned" / (student_id(i)) / "zerizo_s.txt",
                             sheet);
    }
    const CourseRun checked = course(root.path(), {"check", "kurz", "returned"});
    ASSERT_EQ(checked.exit_code, 0);
    auto rows = grades(read_file(root / "kurz" / "grades.csv"));
    ASSERT_EQ(rows.size(), 100u);
    std::size_t full = 0;
    for (auto& [id, row] : rows)
        full += row["accepted"] == row["results"] && row["status"] == "hodnoceno" ? 1 : 0;
    // All but the two swapped, the empty, the shortened and the one not
    // handed in.
    EXPECT_EQ(full, 95u);
    // A folder named by a student says who handed the sheet in: a sheet of
    // another's assignment waits for the teacher.
    EXPECT_EQ(rows["s110"]["status"], "nehodnoceno: list jiného studenta");
    EXPECT_EQ(rows["s110"]["percent"], "");
    EXPECT_NE(rows["s110"]["problems"].find("list jiného studenta: s111"), std::string::npos);
    EXPECT_EQ(rows["s112"]["accepted"], rows["s112"]["results"]) << "UTF-16";
    EXPECT_EQ(rows["s113"]["status"], "nehodnoceno: prázdný soubor");
    EXPECT_EQ(std::stoul(rows["s114"]["accepted"]) + 1, std::stoul(rows["s114"]["results"]));
    EXPECT_EQ(rows["s114"]["ALFA*h"], "0");
    EXPECT_EQ(rows["s199"]["status"], "neodevzdáno");
    EXPECT_EQ(rows["s199"]["percent"], "");
    // Three samples against the checker: 12 was returned as UTF-16 but is compared as plain text,
    // 14 is read back from disk with its line missing, and 50 is an ordinary sheet.
    for (const int i : {12, 14, 50})
        EXPECT_TRUE(same_bytes(
            read_file(root / "kurz" / "protocols" / (student_id(i)) / "zerizo_p.txt"),
            checker_protocol(root.path(), i == 14 ? read_file(root / "returned" / "s114" / "zerizo_s.txt")
                                                  : sheet_of(i),
                             read_file(root / "kurz" / "solutions" / (student_id(i)) /
                                       "zerizo_u.dat"))))
            << i;
}

// Names of files and folders with letters beyond ASCII, as a Czech teacher
// gives them: the parameters are UTF-8 paths.
TEST(Course, NamesWithDiacriticsOnTheCommandLine)
{
    TempDir root;
    write_file(root / "třída.csv", "id,name,key\nnovak,Jan,NOVAK\n");
    ASSERT_EQ(course(root.path(), {"make", "třída.csv", "kurz-č"}).exit_code, 0);
    const fs::path sheet = root / "kurz-č" / "students" / "novak" / "zerizo_s.txt";
    ASSERT_TRUE(fs::exists(sheet));
    // "Nováček" is no id of the class, so the folder does not make this another student's sheet;
    // the inputs in it lead to novak.
    write_file_with_dirs(root / "odevzdané" / "Nováček" / "zerizo_s.txt", read_file(sheet));
    const CourseRun checked = course(root.path(), {"check", "kurz-č", "odevzdané"});
    ASSERT_EQ(checked.exit_code, 0) << checked.error;
    EXPECT_NE(read_file(root / "kurz-č" / "grades.csv").find("novak,Jan,NOVAK,"),
              std::string::npos);
    EXPECT_TRUE(fs::exists(root / "kurz-č" / "protocols" / "novak" / "zerizo_p.txt"));
}

TEST(Course, ASecondCommandOnTheFolderWaitsForTheFirst)
{
    TempDir root;
    write_file(root / "roster.csv", "id,name,key\nnovak,Jan,NOVAK\n");
    fs::create_directories(root / "kurz");
    write_file(root / "kurz" / ".course.lock", "");
    // The test holds the lock of the folder, as a running command would.
    test::HeldLock holder(root / "kurz" / ".course.lock");
    test::RunOptions options;
    options.directory = root.path().string();
    options.error_file = (root / "make.err").string();
    test::RunningProgram make(course_program, {"make", "roster.csv", "kurz"}, options);
    make.close_input();
    EXPECT_TRUE(holder.wait_for_waiter([&] { return make.has_ended(); }))
        << "the command waits for the folder";
    EXPECT_FALSE(fs::exists(root / "kurz" / "course.csv"));
    // It says so before it waits, not when it is done.
    EXPECT_EQ(read_file(root / "make.err"),
              "course make: složku kurzu kurz právě používá jiný příkaz course; čeká se, až "
              "skončí\n");
    ASSERT_TRUE(holder.release());
    EXPECT_EQ(make.finish().exit_code, 0);
    EXPECT_TRUE(fs::exists(root / "kurz" / "students" / "novak" / "zerizo_s.txt"));
}

}  // namespace
}  // namespace zerizo
