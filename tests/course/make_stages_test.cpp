// The stages of course make without a file: the roster as the learning
// system exports it planned into students, the files of one student, and
// what the class's shared files get.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "course/base/course_table.h"
#include "course/base/safe_name.h"
#include "course/make/class_collections.h"
#include "course/make/key_word_note.h"
#include "course/make/key_word_tables.h"
#include "course/make/make_plan.h"
#include "course/make/roster.h"
#include "course/make/student_files.h"
#include "course/pages/worked_solution.h"
#include "generator/generator.h"

namespace zerizo::course {
namespace {

// What the plan must hold for one student of a roster, compared field by field at the same
// position, so the order of the rows is tested as well.
struct Expected {
    std::string id;
    std::string name;
    std::string email;
};

// A roster read and planned on a new course, proposals taken.
struct RosterCase {
    // Shown by SCOPED_TRACE with a failure, since the cases run in one loop and a line number
    // alone would not tell which of them failed.
    const char* what;
    // The roster as raw bytes: separators, line ends and a byte order mark are part of what is
    // tested, so keep them as they are when a case is edited.
    std::string bytes;
    // In roster order. It is empty in the cases with a problem, where the loop goes on to the next
    // case before anything is planned or compared.
    std::vector<Expected> students;
    std::string note;     // a part of the roster's one note; empty: no note
    std::string problem;  // a part of the roster's one problem; empty: none
};

// The table is a local static, built at the first call and handed out by reference, so the loop
// over it copies no case.
const std::vector<RosterCase>& roster_cases()
{
    // The identifier is chosen for the roster as a whole, not row by row. Where the ID number
    // column is empty for both students, the e-mail takes over; where Jan has NOV0012 and Eva has
    // none, Eva is a problem and does not fall back to her e-mail. Among the columns, a username
    // goes before an ID number and before an e-mail, and Moodle's internal id is taken last. Lines
    // are counted from 1 with the header, so the second data row is "řádek 3".
    static const std::vector<RosterCase> cases = {
        {"Moodle grades, English: the ID number before the e-mail",
         "First name,Surname,ID number,Institution,Department,Email address,"
         "Assignment: Zadání (Real),Last downloaded from this course\r\n"
         "Jan,Novák,NOV0012,VŠB-TUO,FEI,jan.novak@vsb.cz,-,1712345678\r\n"
         "Eva,Dvořáková,DVO0034,VŠB-TUO,FEI,eva.dvorakova@vsb.cz,-,1712345678\r\n",
         {{"NOV0012", "Jan Novák", "jan.novak@vsb.cz"},
          {"DVO0034", "Eva Dvořáková", "eva.dvorakova@vsb.cz"}},
         "",
         ""},
        {"Moodle grades without ID numbers: the e-mail is the identifier",
         "First name,Surname,ID number,Email address\r\n"
         "Jan,Novák,,jan.novak@vsb.cz\r\n"
         "Eva,Dvořáková,,eva.dvorakova@vsb.cz\r\n",
         {{"jan.novak@vsb.cz", "Jan Novák", "jan.novak@vsb.cz"},
          {"eva.dvorakova@vsb.cz", "Eva Dvořáková", "eva.dvorakova@vsb.cz"}},
         "",
         ""},
        {"an ID number of some students only is missing for the others",
         "First name,Surname,ID number,Email address\r\n"
         "Jan,Novák,NOV0012,jan.novak@vsb.cz\r\n"
         "Eva,Dvořáková,,eva.dvorakova@vsb.cz\r\n",
         {},
         "",
         "řádek 3: chybí identifikátor studenta"},
        {"Moodle grades, Czech, semicolons and a byte order mark",
         "\xEF\xBB\xBF"
         "Křestní jméno;Příjmení;Identifikační číslo;Instituce;Oddělení;E-mailová adresa\r\n"
         "Jan;Novák;NOV0012;VŠB-TUO;FEI;jan.novak@vsb.cz\r\n",
         {{"NOV0012", "Jan Novák", "jan.novak@vsb.cz"}},
         "",
         ""},
        {"Moodle users: the username before the e-mail and the internal id",
         "id,username,email,firstname,lastname\n"
         "2301,matej.benes,matej.benes@vsb.cz,Matěj,Beneš\n"
         "2475,cermak,karel.cermak@vsb.cz,Karel,Čermák\n",
         {{"matej.benes", "Matěj Beneš", "matej.benes@vsb.cz"},
          {"cermak", "Karel Čermák", "karel.cermak@vsb.cz"}},
         "",
         ""},
        {"Moodle users with an ID number: the username still first",
         "id,username,email,firstname,lastname,idnumber\n"
         "17,novak,jan.novak@vsb.cz,Jan,Novák,NOV0012\n",
         {{"novak", "Jan Novák", "jan.novak@vsb.cz"}},
         "",
         ""},
        {"Moodle users without usernames: the e-mail before the internal id",
         "id,username,email,firstname,lastname\n"
         "2301,,matej.benes@vsb.cz,Matěj,Beneš\n",
         {{"matej.benes@vsb.cz", "Matěj Beneš", "matej.benes@vsb.cz"}},
         "",
         ""},
        {"the internal id where nothing else is given",
         "id,username,email,firstname,lastname\n"
         "2301,,,Matěj,Beneš\n",
         {{"2301", "Matěj Beneš", ""}},
         "",
         ""},
        {"an id column alone is the identifier, as before",
         "id,name\nnov0042,Jan Novák\n",
         {{"nov0042", "Jan Novák", ""}},
         "",
         ""},
        {"participants: the username before the e-mail, a full name",
         "Full name,Email address,Username,Groups\n"
         "Jan Novák,jan.novak@vsb.cz,novak,A\n",
         {{"novak", "Jan Novák", "jan.novak@vsb.cz"}},
         "",
         ""},
        {"Czech participants with a key word column",
         "Celé jméno;Uživatelské jméno;E-mailová adresa;Klíč\n"
         "Jan Novák;novak;jan.novak@vsb.cz;NOVAK\n",
         {{"novak", "Jan Novák", "jan.novak@vsb.cz"}},
         "",
         ""},
        {"the e-mail is the identifier and is kept",
         "E-mail,Jméno\njan.novak@vsb.cz,Jan Novák\n",
         {{"jan.novak@vsb.cz", "Jan Novák", "jan.novak@vsb.cz"}},
         "",
         ""},
        {"číslo before e-mail, first name and surname in a spreadsheet's Czech",
         "Jméno;Příjmení;Číslo;Email\nJan;Novák;12;jan.novak@vsb.cz\nEva;;13;\n",
         {{"12", "Jan Novák", "jan.novak@vsb.cz"}, {"13", "Eva", ""}},
         "",
         ""},
        {"the surname alone",
         "login,Last name\nnovak,Novák\n",
         {{"novak", "Novák", ""}},
         "",
         ""},
        {"Excel's trailing separators and empty rows",
         "login;jmeno;heslo;;;\r\nnovak;Jan Novák;NOVAK;;;\r\n;;;;;\r\ntichy;Petr Tichý;;;;\r\n"
         ";;;;;\r\n;;;;;\r\n",
         {{"novak", "Jan Novák", ""}, {"tichy", "Petr Tichý", ""}},
         "",
         ""},
        {"no name column: told, names empty",
         "Username,Email address\nnovak,jan.novak@vsb.cz\n",
         {{"novak", "", "jan.novak@vsb.cz"}},
         "seznam nemá sloupec se jménem studenta",
         ""},
        {"two exports joined",
         "Username,Full name\nnovak,Jan Novák\nUsername,Full name\ntichy,Petr Tichý\n",
         {},
         "",
         "řádek 3: záhlaví seznamu se tu opakuje"},
    };
    return cases;
}

// Takes each roster through read_roster and then plan_course with no existing students, so whoever
// is planned must come out as a student with a new assignment.
TEST(MakePlan, RostersOfTheLearningSystemAndOfSpreadsheets)
{
    for (const RosterCase& c : roster_cases()) {
        SCOPED_TRACE(c.what);
        const Roster roster = read_roster(c.bytes);
        // A case with a problem ends here: exactly one problem with the expected words, and no
        // plan made from that roster. The size is asserted first because the next line reads
        // element 0.
        if (!c.problem.empty()) {
            ASSERT_EQ(roster.problems.size(), 1u);
            EXPECT_NE(roster.problems[0].find(c.problem), std::string::npos) << roster.problems[0];
            continue;
        }
        // The text after << is evaluated only when the assertion fails, so front() is not called
        // on the empty vector of a good roster. The same holds for the notes and refusals below.
        ASSERT_TRUE(roster.problems.empty()) << roster.problems.front();
        // An empty expected note means that there must be no note at all, so a new note added to
        // read_roster fails the cases that do not name it.
        if (c.note.empty()) {
            EXPECT_TRUE(roster.notes.empty()) << roster.notes.front();
        } else {
            ASSERT_EQ(roster.notes.size(), 1u);
            EXPECT_NE(roster.notes[0].find(c.note), std::string::npos) << roster.notes[0];
        }
        const Plan plan = plan_course(roster, {}, {true, false});
        EXPECT_TRUE(plan.refusals.empty()) << plan.refusals.front();
        // Asserted and not merely expected, since the loop below indexes plan.students by the
        // length of the expected list.
        ASSERT_EQ(plan.students.size(), c.students.size());
        for (std::size_t i = 0; i < c.students.size(); ++i) {
            const CourseStudent& s = plan.students[i].student;
            // The course had no students, so none of them can keep an earlier assignment.
            EXPECT_TRUE(plan.students[i].make);
            EXPECT_EQ(s.id, c.students[i].id);
            EXPECT_EQ(s.name, c.students[i].name);
            EXPECT_EQ(s.email, c.students[i].email);
            EXPECT_EQ(s.folder, safe_name(s.id)) << s.id;
            // Most of these rosters give no key word, yet each planned student must have one, made
            // from the identifier where the roster has none.
            EXPECT_FALSE(s.key.empty());
            // Key and value are stored side by side, so they must agree: the value is the one that
            // key_word_value gives for the final key word, after any ending was added.
            EXPECT_EQ(*key_word_value(s.key), s.value);
        }
    }
}

// The students of a course made from `roster`, as course.csv holds them.
std::vector<CourseStudent> made_from(const std::string& roster)
{
    // The loop runs over a member of the temporary plan, which keeps that whole plan alive until
    // the loop ends. Refusals are not looked at here, so a caller that indexes the result checks
    // its size first.
    std::vector<CourseStudent> students;
    for (const Planned& p : plan_course(read_roster(roster), {}, {true, false}).students)
        students.push_back(p.student);
    return students;
}

// The key words of the new students that the roster did not give as they
// are: one table of those that differ from it (an ending against a
// collision of a key word made from an identifier or of one given, a
// transliteration), one of those made from an identifier; none of a key
// word given as it is, also in small letters, nor of a student who keeps
// his.
TEST(MakePlan, TheKeyWordsNotGivenAsTheyAreAreTwoTables)
{
    // The student stary is already in the course with the key word STARY and the roster repeats
    // it, so he must show up in neither table.
    const std::vector<CourseStudent> existing = made_from("login,name,key\nstary,S,STARY\n");
    // Eight students: ba, novák, dvorak and novak belong to the first table, ab and cd to the
    // second, and stary and tichy to none. The order matters: ab stands before ba and keeps AB, so
    // it is ba who needs an ending.
    const Plan plan = plan_course(read_roster("login,name,key\n"
                                              "stary,S,STARY\n"
                                              "ab,A,\n"
                                              "ba,Bé,\n"
                                              "novák,C,\n"
                                              "dvorak,D,Dvořák\n"
                                              "novak,N,novak\n"
                                              "tichy,T,ticha\n"
                                              "cd,E,\n"),
                                  existing, {true, false});
    // The tables are worth comparing only for a plan without refusals; the test stops here with
    // the first refusal as its message.
    ASSERT_TRUE(plan.refusals.empty()) << plan.refusals.front();
    // AB and BA have one value: BA gets the first free ending; novák's
    // key word NOVAK takes the one that novak's roster gives him.
    EXPECT_EQ(key_word_tables(plan),
              "Hesla jiná, než dal seznam (studentů: 4):\n"
              "  student  v seznamu  heslo\n"
              "  ba       bez hesla  BA0\n"
              "  novák    bez hesla  NOVAK\n"
              "  dvorak   Dvořák     DVORAK\n"
              "  novak    novak      NOVAK0\n"
              "Hesla vytvořená z identifikátoru studentů bez hesla (studentů: 2):\n"
              "  student  heslo\n"
              "  ab       AB\n"
              "  cd       CD\n"
              "Každý student má své heslo v students/JMÉNO/heslo.txt.\n");
    // The table holds the very key words of the plan.
    std::map<std::string, std::string> keys;
    // Collects the key words by identifier, to compare what was printed with what the plan would
    // store.
    for (const Planned& p : plan.students)
        keys[p.student.id] = p.student.key;
    EXPECT_EQ(keys["ba"], "BA0");
    EXPECT_EQ(keys["novak"], "NOVAK0");
    // The roster gave "ticha". Only the size of the letters differs, so no table names this
    // student, but the plan still holds the key word in capitals.
    EXPECT_EQ(keys["tichy"], "TICHA");
}

// The counterpart of the test above: first neither table has a row, then only the second has some.
TEST(MakePlan, KeyWordsAllGivenAsTheyAreMakeNoTable)
{
    // Here "novak" becomes NOVAK and TICHA stays as it is. Neither counts as a difference, so the
    // text is wholly empty, without even the closing sentence about heslo.txt.
    EXPECT_EQ(key_word_tables(plan_course(read_roster("login,key\nnovak,novak\ntichy,TICHA\n"),
                                          {}, {false, false})),
              "");
    // A table without rows is left out.
    EXPECT_EQ(key_word_tables(plan_course(read_roster("login\nnovak\n"), {}, {false, false})),
              "Hesla vytvořená z identifikátoru studentů bez hesla (studentů: 1):\n"
              "  student  heslo\n"
              "  novak    NOVAK\n"
              "Každý student má své heslo v students/JMÉNO/heslo.txt.\n");
}

// Plans the same two students again from different rosters. The roster may change their name and
// e-mail, while key word, value, variant and folder must come from the existing row.
TEST(MakePlan, AStudentOfTheCourseKeepsHisAssignmentAndTakesTheRostersNameAndEmail)
{
    // Both rows are made without an e-mail, so a roster that brings one is a change of the table.
    const std::vector<CourseStudent> existing =
        made_from("login,name,key\nnovak,Jan Novák,NOVAK\ntichy,Petr Tichý,TICHY\n");
    // The checks below read existing[0], and made_from does not report refusals itself.
    ASSERT_EQ(existing.size(), 2u);
    const struct {
        const char* roster;
        // Whether a row differs from what the course holds. A roster without a key column changes
        // nothing by that alone, as the second case shows; a first e-mail or the surname Nováček
        // does.
        bool table_changes;
        const char* name;
        const char* email;
    } cases[] = {
        {"login,name,key\nnovak,Jan Novák,NOVAK\ntichy,Petr Tichý,TICHY\n", false, "Jan Novák", ""},
        {"login,name\nnovak,Jan Novák\ntichy,Petr Tichý\n", false, "Jan Novák", ""},
        {"Username,Full name,Email address\nnovak,Jan Novák,jan@vsb.cz\ntichy,Petr Tichý,\n", true,
         "Jan Novák", "jan@vsb.cz"},
        {"login,First name,Surname\nnovak,Jan,Nováček\ntichy,Petr,Tichý\n", true, "Jan Nováček", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.roster);
        // The flags are left at their defaults: taking over a name or an e-mail needs neither of
        // them, and there must be no refusal.
        const Plan plan = plan_course(read_roster(c.roster), existing, {});
        EXPECT_TRUE(plan.refusals.empty()) << plan.refusals.front();
        EXPECT_EQ(plan.table_changes, c.table_changes);
        ASSERT_EQ(plan.students.size(), 2u);
        const CourseStudent& novak = plan.students[0].student;
        // A changed name or e-mail rewrites the table but gives no new assignment, so make stays
        // false for both students even where table_changes is true.
        EXPECT_FALSE(plan.students[0].make);
        EXPECT_FALSE(plan.students[1].make);
        EXPECT_EQ(novak.name, c.name);
        EXPECT_EQ(novak.email, c.email);
        // Compared with the existing row and not with the roster, since three of the four rosters
        // have no key column at all.
        EXPECT_EQ(novak.key, existing[0].key);
        EXPECT_EQ(novak.value, existing[0].value);
        EXPECT_EQ(novak.variant, existing[0].variant);
        EXPECT_EQ(novak.folder, existing[0].folder);
    }
}

// Who is new in the course: a student without a row, not one of the
// course who gets a new key word (his row's assignment stays in the
// collections), nor one who keeps his.
TEST(MakePlan, OnlyAStudentWithoutARowIsNewInTheCourse)
{
    const std::vector<CourseStudent> existing =
        made_from("login,name,key\nnovak,Jan Novák,NOVAK\ntichy,Petr Tichý,TICHY\n");
    // The second flag is set here, and tichy, who has TICHY in the course and JINY in the roster,
    // is planned without a refusal.
    const Plan plan = plan_course(
        read_roster("login,name,key\nnovak,Jan Novák,NOVAK\ntichy,Petr Tichý,JINY\n"
                    "mala,Eva Malá,MALA\n"),
        existing, {false, true});
    EXPECT_TRUE(plan.refusals.empty()) << plan.refusals.front();
    ASSERT_EQ(plan.students.size(), 3u);
    // The two answers differ for tichy alone: novak keeps his assignment (false, false), tichy
    // gets a new one but has a row already (true, false), and mala is new in both respects (true,
    // true).
    const bool make[] = {false, true, true};
    const bool fresh[] = {false, false, true};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(plan.students[i].make, make[i]) << i;
        EXPECT_EQ(plan.students[i].new_in_course, fresh[i]) << i;
    }
}

// Writes a table and reads it back, then reads a table with fewer columns, and last a row that is
// shorter than its own header.
TEST(CourseTable, TheEmailIsTheEighthColumnAndAnOlderTableStillReads)
{
    // The full header is compared because the column order is the file format: new columns stand
    // after roster_key, so the first seven are the same in an older table.
    EXPECT_EQ(course_table_header(),
              "id,name,key,value,variant,folder,roster_key,email,zerizo_z_bytes,"
              "zerizo_v_bytes\r\n");
    // The values are chosen to be awkward: the comma in the name would split the row if it were
    // not quoted, and a spreadsheet takes a leading = for a formula. Both must come back from the
    // file unchanged.
    CourseStudent novak{"novak", "Novák, Jan",  "NOVAK", 1234, 2,
                        "novak", "novak", "=jan@vsb.cz", CollectionEnds{5452, 886}};
    const CourseTable table =
        read_course_table(course_table_header() + course_table_row(novak));
    EXPECT_TRUE(table.problems.empty());
    EXPECT_FALSE(table.without_email);
    EXPECT_FALSE(table.without_ends);
    ASSERT_EQ(table.students.size(), 1u);
    EXPECT_EQ(table.students[0].name, novak.name);
    EXPECT_EQ(table.students[0].roster_key, "novak");
    EXPECT_EQ(table.students[0].email, "=jan@vsb.cz");
    EXPECT_EQ(table.students[0].ends, novak.ends);
    // With a single row, the lengths committed for the whole table are those of that row.
    EXPECT_EQ(table.committed, novak.ends);

    // Seven columns, the last one empty: the comma at the end of the row stands for an empty
    // roster_key. Missing e-mail and length columns are reported by the two flags and are not
    // problems.
    const CourseTable older = read_course_table(
        "id,name,key,value,variant,folder,roster_key\r\nnovak,Jan,NOVAK,1234,2,novak,\r\n");
    EXPECT_TRUE(older.problems.empty());
    EXPECT_TRUE(older.without_email);
    EXPECT_TRUE(older.without_ends);
    ASSERT_EQ(older.students.size(), 1u);
    EXPECT_EQ(older.students[0].value, 1234u);
    EXPECT_EQ(older.students[0].folder, "novak");
    EXPECT_EQ(older.students[0].email, "");
    // Lengths that the table does not have stay unset and do not become zeros, which would read as
    // real lengths.
    EXPECT_EQ(older.students[0].ends, std::nullopt);
    EXPECT_EQ(older.committed, std::nullopt);

    // The same row without its last comma has six fields against seven columns. An empty field is
    // accepted, a missing one is a problem, told with the line number that counts the header as 1.
    const CourseTable short_row = read_course_table(
        "id,name,key,value,variant,folder,roster_key\r\nnovak,Jan,NOVAK,1234,2,novak\r\n");
    ASSERT_EQ(short_row.problems.size(), 1u);
    EXPECT_NE(short_row.problems[0].find("řádek 2: chybí sloupce"), std::string::npos);
}

// Templates that tell the variant of a sheet by its first line.
SheetInputs test_inputs(bool figure)
{
    // One template for each variant. The tests build the expected sheet from the same words and
    // variant_number, so a sheet made from the wrong template fails on its first line.
    SheetInputs inputs{{"Varianta 1\r\n", "Varianta 2\r\n", "Varianta 3\r\n"}, std::nullopt};
    // Without a figure the member stays unset, which is how a class that has none is told. The
    // bytes used are just the eight of the PNG signature, enough to compare a copy.
    if (figure)
        inputs.figure = std::string("\x89PNG\r\n\x1a\n", 8);
    return inputs;
}

// A student named novak whatever the key word is, so the places of his files are the same for each
// key word tested. The variant is not set here.
Planned planned_student(const std::string& key, bool make)
{
    Planned p;
    p.make = make;
    p.student.id = "novak";
    p.student.folder = "novak";
    p.student.key = key;
    // Derived from the key word as in a real plan. The result is dereferenced, so the key must be
    // one that has a value.
    p.student.value = *key_word_value(key);
    return p;
}

// What the course folder holds of the student, and the key word of the
// note there.
StudentFolder folder(bool sheet = false, bool note = false, bool solution = false,
                     bool page = false, const char* left_key = "")
{
    // With no arguments nothing is found, as for a new student. There is no flag for the figure,
    // so a missing figure alone is not something these cases can describe.
    StudentFolder found;
    found.sheet = sheet;
    found.key_word_note = note;
    found.solution = solution;
    found.worked_solution = page;
    found.left_key = left_key;
    return found;
}

// Runs each case with three key words and compares the places, the bytes of the files, and the
// texts for the class's collections.
TEST(StudentFiles, WhatEachStudentGetsAndTheirBytes)
{
    // The order counts: the places are compared as a sequence, and the cases below pick from this
    // list by index, for example all[2] for the note of the key word.
    const std::vector<std::string> all = {"students/novak/zerizo_s.txt",
                                          "students/novak/figure.png",
                                          "students/novak/heslo.txt",
                                          "solutions/novak/zerizo_u.dat",
                                          "solutions/novak/reseni.html"};
    // With a new assignment, everything is written whatever the folder holds. A student who keeps
    // his gets only what is missing, except that a missing sheet brings back all five files, even
    // those found.
    const struct {
        const char* what;
        bool make;
        StudentFolder found;
        // Whether the class has a figure at all. Where it has none, the expected list goes without
        // all[1] and the other places keep their order.
        bool figure;
        std::vector<std::string> places;
    } cases[] = {
        {"a new assignment", true, folder(), true, all},
        {"a new key word over old files", true, folder(true, true, true, true, "STARY"), true, all},
        {"a new key word over the note of the same", true, folder(true, true, true, true, "SAME"),
         true, all},
        {"without the figure", true, folder(), false, {all[0], all[2], all[3], all[4]}},
        {"kept, all there", false, folder(true, true, true, true), true, {}},
        {"kept, the worked solution missing", false, folder(true, true, true, false), true,
         {all[4]}},
        {"kept, the solution folder gone", false, folder(true, true, false, false), true,
         {all[3], all[4]}},
        {"kept, the solution gone, its page there", false, folder(true, true, false, true), true,
         {all[3]}},
        {"kept, a class made before the notes of the key words", false,
         folder(true, false, true, true), true, {all[2]}},
        {"kept, the sheet gone", false, folder(false, true, true, true), true, all},
    };
    // The blocks of the assignment that a note of STARY speaks of.
    Assignment old;
    // make_assignment fills its second argument and returns something that tests true on failure,
    // hence ASSERT_FALSE. What follows would compare an unfilled assignment otherwise.
    ASSERT_FALSE(make_assignment(*key_word_value("STARY"), old));
    const std::string old_sheet = text_report_bytes(
        old, "Varianta " + std::to_string(variant_number(old.variant)) + "\r\n");
    // The block for the class's collection is made with append_or_create, the student's own
    // zerizo_u.dat below with create, so the two are compared separately.
    const std::string old_block = data_file_bytes(old, OpenMode::append_or_create);
    for (const char* key : {"ABC", "NOVAK", "A"}) {
        Assignment a;
        ASSERT_FALSE(make_assignment(*key_word_value(key), a));
        const std::string sheet = text_report_bytes(
            a, "Varianta " + std::to_string(variant_number(a.variant)) + "\r\n");
        // The expected bytes by place, computed from the assignment directly and not through
        // student_files, so that each file is checked for its content and for lying in the right
        // place.
        const std::map<std::string, std::string> bytes = {
            {all[0], sheet},
            {all[1], *test_inputs(true).figure},
            {all[2], key_word_note_bytes(key)},
            {all[3], data_file_bytes(a, OpenMode::create)},
            {all[4], worked_solution_page(a, key)}};
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(key) + ", " + c.what);
            // A copy, since the cases are shared by the three key words and the next step changes
            // left_key.
            StudentFolder found = c.found;
            // "SAME" in the table means the key word now being tested, which is not known when the
            // table is written. It must be replaced before the call.
            if (found.left_key == "SAME")
                found.left_key = key;
            const StudentFiles made =
                student_files(planned_student(key, c.make), found, test_inputs(c.figure));
            EXPECT_EQ(made.problem, std::nullopt);
            std::vector<std::string> places;
            for (const StudentFile& file : made.files) {
                places.push_back(file.place.generic_string());
                // at() throws for a place that is not in the map, so an unexpected file fails the
                // test and does not pass as an empty one.
                EXPECT_EQ(file.bytes, bytes.at(places.back())) << places.back();
            }
            EXPECT_EQ(places, c.places);
            // The collections get something only with a new assignment. A kept student whose sheet
            // is gone has all his files written again, yet adds nothing here, as his assignment is
            // in the collections already.
            EXPECT_EQ(made.collection_sheet, c.make ? sheet : "");
            EXPECT_EQ(made.collection_block,
                      c.make ? data_file_bytes(a, OpenMode::append_or_create) : "");
            // Read from the case and not from the changed copy. It holds only for the folder with
            // a note of STARY, a key word other than the new one; with a note of the same key word
            // nothing is left behind.
            const bool other = c.found.left_key == "STARY";
            // The old assignment is worked out again from the key word in the note found, so its
            // sheet and block must equal those made from STARY above.
            EXPECT_EQ(made.left_sheet, other ? old_sheet : "");
            EXPECT_EQ(made.left_block, other ? old_block : "");
        }
    }
}

// The note of the key word beside the sheet, byte for byte: the key word
// alone on its line, where to type it, and that another word is another
// assignment; ASCII with CR LF, as the sheet beside it.
TEST(StudentFiles, TheNoteOfTheKeyWordHoldsItExactlyAsTyped)
{
    EXPECT_EQ(key_word_note_bytes("MATEJ.BENES@VSB.CZ0"),
              "Vase heslo k zadani:\r\n"
              "\r\n"
              "MATEJ.BENES@VSB.CZ0\r\n"
              "\r\n"
              "Heslo napiste presne takto, znak po znaku (na velikosti pismen nezalezi):\r\n"
              "- programu generator na otazku \"Zadej heslo:\" (generator XXX),\r\n"
              "- nebo na strance zerizo.html do pole \"Vase heslo\".\r\n"
              "\r\n"
              "Kazde jine slovo, i vas e-mail nebo login, neni-li presne timto heslem,\r\n"
              "da jine zadani, nejspis zadani jineho studenta. To se vam nezapocte.\r\n");
    // Only the key word's line differs from one student to another.
    const std::string a = key_word_note_bytes("A");
    const std::string b = key_word_note_bytes("NOVAK");
    EXPECT_EQ(a.substr(0, 24), b.substr(0, 24));
    EXPECT_EQ(a.substr(24, 3), "A\r\n");
    EXPECT_EQ(b.substr(24, 7), "NOVAK\r\n");
    // After the key word's line: 24 + 3 = 27 for A, 24 + 7 = 31 for NOVAK. From there on the two
    // notes must be the same to the end.
    EXPECT_EQ(a.substr(27), b.substr(31));
}

// A plan made by hand: students a, b, c, ... of whom those of `makes` get
// a new assignment.
Plan plan_of(const std::vector<bool>& makes, bool table_changes)
{
    Plan plan;
    for (std::size_t i = 0; i < makes.size(); ++i) {
        // They share one key word, which a real plan would not allow; class_files is tested here
        // on order and rows, and the students are told apart by id.
        Planned p = planned_student("ABC", makes[i]);
        p.student.id = std::string(1, static_cast<char>('a' + i));
        p.student.folder = p.student.id;
        plan.students.push_back(p);
    }
    // Set by hand and not worked out from the students, so that the cases can combine it freely
    // with new and kept assignments.
    plan.table_changes = table_changes;
    return plan;
}

std::vector<StudentFiles> collections_of(const Plan& plan)
{
    // One entry for each planned student at the same index, since class_files is given the plan
    // and this list side by side. Those who keep their assignment have an entry too, with empty
    // texts.
    std::vector<StudentFiles> made(plan.students.size());
    for (std::size_t i = 0; i < made.size(); ++i)
        if (plan.students[i].make) {
            // The text names its student, so a sheet or block that lands with another student
            // shows in the comparison.
            made[i].collection_sheet = "sheet of " + plan.students[i].student.id + "\r\n";
            made[i].collection_block = "block of " + plan.students[i].student.id + "\r\n";
        }
    return made;
}

TEST(ClassCollections, TheNewAssignmentsInRosterOrderAndTheTableWhenItChanges)
{
    // The middle student keeps his assignment, so positions in the plan and in the additions come
    // apart.
    const Plan plan = plan_of({true, false, true}, false);
    const ClassFiles files = class_files(plan, collections_of(plan), TableFound::current);
    ASSERT_EQ(files.additions.size(), 2u);
    EXPECT_EQ(files.additions[0].student, 0u);
    EXPECT_EQ(files.additions[0].sheet, "sheet of a\r\n");
    EXPECT_EQ(files.additions[0].block, "block of a\r\n");
    EXPECT_EQ(course_table_row(files.additions[0].row),
              course_table_row(plan.students[0].student));
    // The index is that of the plan: c is the second addition but the student at 2, since b is
    // skipped.
    EXPECT_EQ(files.additions[1].student, 2u);
    EXPECT_EQ(files.additions[1].sheet, "sheet of c\r\n");
    EXPECT_EQ(files.additions[1].block, "block of c\r\n");
    const std::string row_of_c = course_table_row(files.additions[1].row);
    EXPECT_EQ(row_of_c, course_table_row(plan.students[2].student));
    // rfind with position 0 looks only at the start of the row: id c, an empty name, key word ABC.
    EXPECT_EQ(row_of_c.rfind("c,,ABC,", 0), 0u) << row_of_c;
    // The table found is current and no old row changes, so there is no header to start with and
    // no whole table; the new rows travel in the additions.
    EXPECT_EQ(files.table_start, "");
    EXPECT_EQ(files.table, std::nullopt);

    // The whole table, when it is written anew: every planned student in
    // roster order.
    const auto whole = [](const Plan& p) {
        std::string table = course_table_header();
        for (const Planned& s : p.students)
            table += course_table_row(s.student);
        return table;
    };
    // Turns the optional table into optional text, so that no table and a table with only its
    // header remain different results.
    const auto text_of_table = [](const ClassFiles& f) {
        return f.table ? std::optional(course_table_text(*f.table)) : std::nullopt;
    };
    const struct {
        const char* what;
        TableFound found;
        std::vector<bool> makes;
        bool table_changes;
        // The whole table is written anew when an old row changes or a student leaves, when new
        // rows meet a table with fewer columns, and for a new course of nobody, where no addition
        // would bring the file about. An older table with nothing new is left as it is.
        bool rewritten;
    } cases[] = {
        {"a new course", TableFound::none, {true, true}, false, false},
        {"a new course of nobody", TableFound::none, {}, false, true},
        {"new students", TableFound::current, {false, true}, false, false},
        {"nothing new", TableFound::current, {false, false}, false, false},
        {"a name changed", TableFound::current, {false, false}, true, true},
        {"a student left, one new", TableFound::current, {true, false}, true, true},
        {"an older table gets new rows", TableFound::without_email, {false, true}, false, true},
        {"an older table, nothing new", TableFound::without_email, {false}, false, false},
        {"a table without lengths gets new rows", TableFound::without_ends, {true}, false, true},
        {"a table without lengths, nothing new", TableFound::without_ends, {false}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Plan varied = plan_of(c.makes, c.table_changes);
        const ClassFiles got = class_files(varied, collections_of(varied), c.found);
        std::size_t new_ones = 0;
        for (const bool make : c.makes)
            new_ones += make ? 1 : 0;
        EXPECT_EQ(got.additions.size(), new_ones);
        // The header as a start is asked for only where no table was found, and that also holds
        // for the course of nobody, whose whole table is given besides.
        EXPECT_EQ(got.table_start, c.found == TableFound::none ? course_table_header() : "");
        EXPECT_EQ(text_of_table(got), c.rewritten ? std::optional(whole(varied)) : std::nullopt);
    }

    // A student who gets a new assignment in place of his old one: the
    // lengths of his old row say nothing of the new blocks.
    Plan changed = plan_of({true, false}, true);
    // Both students have lengths from their old rows, but only the first gets a new assignment, so
    // the two rows must be treated differently.
    changed.students[0].student.ends = CollectionEnds{100, 20};
    changed.students[1].student.ends = CollectionEnds{200, 40};
    const ClassFiles again = class_files(changed, collections_of(changed), TableFound::current);
    ASSERT_EQ(again.additions.size(), 1u);
    // Keeping 100 and 20 would tie the new sheet and block to the lengths of the old ones.
    EXPECT_EQ(again.additions[0].row.ends, std::nullopt);
    // Asserted because the next line dereferences the table.
    ASSERT_TRUE(again.table);
    // The second student keeps his assignment, so 200 and 40 must survive the rewriting of the
    // table.
    EXPECT_EQ((*again.table)[1].ends, changed.students[1].student.ends);
}

}  // namespace
}  // namespace zerizo::course
