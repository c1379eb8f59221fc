#include <gtest/gtest.h>

#include <set>
#include <string>

#include "course/make/key_words.h"
#include "course/make/roster.h"
#include "course/base/safe_name.h"
#include "generator/generator.h"

namespace zerizo::course {
namespace {

TEST(Roster, ColumnsByTheirNamesWhateverCaseAndDiacritics)
{
    using C = RosterColumn;
    const struct {
        const char* cell;
        RosterColumn column;
    } cases[] = {
        {"id", C::id},
        {" ID\t", C::id},
        {" Login ", C::login},
        {"Username", C::login},
        {"Uživatelské jméno", C::login},
        {"UZIVATELSKE JMENO", C::login},
        {"ID number", C::number},
        {"idnumber", C::number},
        {"Identifikační číslo", C::number},
        {"Číslo", C::number},
        {"cislo", C::number},
        {"E-mail", C::email},
        {"EMAIL", C::email},
        {"Email address", C::email},
        {"E-mailová adresa", C::email},
        {"name", C::full_name},
        {"Jméno", C::full_name},
        {"JMENO", C::full_name},
        {"Full name", C::full_name},
        {"Celé jméno", C::full_name},
        {"First name", C::first_name},
        {"firstname", C::first_name},
        {"Křestní jméno", C::first_name},
        {"Surname", C::surname},
        {"Last name", C::surname},
        {"lastname", C::surname},
        {"Příjmení", C::surname},
        {"key", C::key},
        {"Heslo", C::key},
        {"Klíč", C::key},
        {"klic", C::key},
        {"Skupina", C::none},
        {"Known name", C::none},
        {"ids", C::none},
        {"", C::none},
    };
    for (const auto& c : cases)
        EXPECT_EQ(column_of(c.cell), c.column) << c.cell;
}

TEST(Roster, ReadsEveryFormASpreadsheetExports)
{
    const std::string comma = "id,name,key\r\nnovak,Jan Novák,NOVAK\r\ntichy,\"Tichý, Petr\",\r\n";
    const std::string semicolon_bom =
        "\xEF\xBB\xBF" "Skupina;Jméno;Login;Heslo\nA;Jan Novák;novak;NOVAK\nA;\"Tichý, Petr\";tichy;\n";
    for (const std::string& bytes : {comma, semicolon_bom}) {
        const Roster roster = read_roster(bytes);
        EXPECT_TRUE(roster.problems.empty());
        ASSERT_EQ(roster.lines.size(), 2u);
        EXPECT_EQ(roster.lines[0].id, "novak");
        EXPECT_EQ(roster.lines[0].name, "Jan Novák");
        EXPECT_EQ(roster.lines[0].key, "NOVAK");
        EXPECT_EQ(roster.lines[1].name, "Tichý, Petr");
        EXPECT_EQ(roster.lines[1].key, "");
        EXPECT_EQ(roster.lines[1].line, 3u);
    }
}

TEST(Roster, ProblemsNameTheirLine)
{
    const struct {
        std::string bytes;
        const char* problem;
    } cases[] = {
        {"name,key\nJan,X\n", "řádek 1"},
        {"Skupina;Příjmení\nA;Novák\n", "řádek 1"},
        {"id,name\nnovak,Jan\n,Petr\n", "řádek 3"},
        {"id,name\nnovak,Jan\ntichy,Petr\nnovak,Jan\n", "řádek 4"},
        {"id,name\nnov\xE1k,Jan\n", "UTF-8"},
        {"", "prázdný"},
        // Two exports joined: the second header is no student.
        {"Login;Jméno\nnovak;Jan\nLogin;Jméno\ntichy;Petr\n", "řádek 3: záhlaví"},
        {"id,name\nnovak,Jan\n\"ID\",\"Name\"\r\n", "řádek 3: záhlaví"},
    };
    for (const auto& c : cases) {
        const Roster roster = read_roster(c.bytes);
        ASSERT_EQ(roster.problems.size(), 1u) << c.bytes;
        EXPECT_NE(roster.problems[0].find(c.problem), std::string::npos) << roster.problems[0];
    }
}

// What a spreadsheet leaves behind the table is no student and no problem:
// empty columns of the header, rows of empty cells, blanks in a cell.
TEST(Roster, EmptyCellsAroundTheTableAreLeftOut)
{
    const Roster roster = read_roster(
        "Login;Jméno;Heslo;;\r\nnovak;Jan Novák;NOVAK;;\r\n;;;;\r\n  ;\t;;;\r\n"
        "tichy;Petr Tichý;;;\r\n;;;;\r\n;;;;\r\n");
    EXPECT_TRUE(roster.problems.empty()) << roster.problems.front();
    EXPECT_TRUE(roster.notes.empty());
    ASSERT_EQ(roster.lines.size(), 2u);
    EXPECT_EQ(roster.lines[1].id, "tichy");
    EXPECT_EQ(roster.lines[1].line, 5u);
    EXPECT_EQ(roster.lines[1].key, "");
}

TEST(Roster, WithoutANameColumnTheNamesStayEmptyAndATeacherIsTold)
{
    const Roster roster = read_roster("login,heslo\nnovak,NOVAK\n");
    EXPECT_TRUE(roster.problems.empty());
    ASSERT_EQ(roster.notes.size(), 1u);
    EXPECT_EQ(roster.notes[0].rfind("seznam nemá sloupec se jménem studenta (", 0), 0u)
        << roster.notes[0];
    EXPECT_NE(roster.notes[0].find("; jména zůstanou prázdná"), std::string::npos);
    ASSERT_EQ(roster.lines.size(), 1u);
    EXPECT_EQ(roster.lines[0].name, "");
}

TEST(KeyWords, FaultsOfAKeyWordOnItsOwn)
{
    EXPECT_EQ(key_word_fault("NOVAK"), "");
    EXPECT_EQ(key_word_fault("novak"), "");
    const std::string too_long(60, 'Z');
    ASSERT_FALSE(key_word_value(too_long));
    for (const std::string bad : {"", "Dvořák", "JAN NOVAK", "xxx", "--help", "--Version",
                                  "tab\there", too_long.c_str()})
        EXPECT_NE(key_word_fault(bad), "") << bad;
}

TEST(KeyWords, SameValueMeansSameAssignment)
{
    // The reason for refusing collisions: these pairs are one assignment.
    for (const auto& [a, b] : {std::pair{"AB", "BA"}, std::pair{"NOVAK", "TICHY"},
                               std::pair{"SVOBODA", "SOBOTKA"}, std::pair{"DVORAK", "DOSTAL"}})
        EXPECT_EQ(*key_word_value(a), *key_word_value(b)) << a << " " << b;
}

TEST(KeyWords, ProposalsAreFreeUsableAndCloseToTheWish)
{
    std::set<std::uint16_t> taken = {*key_word_value("NOVAK")};
    EXPECT_EQ(proposed_key_word("Dvořák", taken), "DVORAK");
    const std::string tichy = proposed_key_word("TICHY", taken);
    EXPECT_EQ(tichy.rfind("TICHY", 0), 0u);
    EXPECT_NE(tichy, "TICHY");
    // From an identifier: an e-mail keeps what a key word may hold, cut
    // until it has a value.
    const std::string from_mail = proposed_key_word("jan.dvořák@vsb.cz", taken);
    EXPECT_EQ(key_word_fault(from_mail), "") << from_mail;
    EXPECT_EQ(from_mail.rfind("JAN.DV", 0), 0u) << from_mail;
    EXPECT_EQ(proposed_key_word("xxx", taken), "XX");
    EXPECT_EQ(proposed_key_word(std::string(60, 'z'), taken).find_first_not_of('Z'),
              std::string::npos);
    EXPECT_EQ(proposed_key_word("ěščř", taken), "ESCR");
    // Every proposal of a long run is free and usable, also once the short
    // endings of the word give no free value any more.
    for (int i = 0; i < 1500; ++i) {
        const std::string key = proposed_key_word("student", taken);
        ASSERT_EQ(key_word_fault(key), "") << key;
        ASSERT_TRUE(taken.insert(*key_word_value(key)).second) << key;
    }
}

TEST(SafeName, OutsideIdentifiersBecomeHarmlessNames)
{
    const struct {
        const char* id;
        const char* name;
    } cases[] = {
        {"novak", "novak"},
        {"jan.dvořák@vsb.cz", "jan.dvorak_vsb.cz"},
        {"../../etc/passwd", "_.._etc_passwd"},
        {"..", "student_"},
        {"a/b\\c", "a_b_c"},
        {"-rf", "rf"},
        {".hidden", "hidden"},
        {"CON", "student_CON"},
        {"lpt1.txt", "student_lpt1.txt"},
        {"COM10", "COM10"},
        {"tab\there\x01", "tab_here_"},
        {"", "student_"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(safe_name(c.id), c.name) << c.id;
    EXPECT_EQ(safe_name(std::string(100, 'x')).size(), 64u);
    std::set<std::string> used;
    EXPECT_EQ(unique_safe_name("Jan Novak", used), "Jan_Novak");
    EXPECT_EQ(unique_safe_name("jan_novak", used), "jan_novak-2");
    EXPECT_EQ(unique_safe_name("jan novák", used), "jan_novak-3");
}

}  // namespace
}  // namespace zerizo::course
