#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "course/base/course_table.h"
#include "course/base/text_encoding.h"
#include "course/make/key_words.h"
#include "course/make/make_plan.h"
#include "course/make/roster.h"
#include "course/base/safe_name.h"
#include "generator/generator.h"

namespace zerizo::course {
namespace {

// No cell of the line holds a control character other than the tab.
bool control_free(const RosterLine& line)
{
    // The cast matters where char is signed: the bytes of a UTF-8 letter, 0x80 and up, would
    // otherwise be negative and count as below 0x20.
    for (const std::string* cell : {&line.id, &line.name, &line.email, &line.key})
        for (const char c : *cell)
            if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F)
                return false;
    return true;
}

TEST(Roster, ColumnsByTheirNamesWhateverCaseAndDiacritics)
{
    using C = RosterColumn;
    // The whole cell has to match, after blanks, case and diacritics are evened out: "ID number"
    // is the number column and not the identifier, while "ids" and "Known name", which merely
    // contain a known word, are no column at all.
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
    // The two forms differ in separator, line ending, byte order mark, column order and one unused
    // column, yet must give the same two students. The comma inside "Tichý, Petr" is quoted, so it
    // must not split the cell in either form.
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
        // An ASSERT, because the next line reads element 0. Exactly one problem is wanted: a fault
        // must not draw further messages after it.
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
    // The message behind << is evaluated only when the check fails, so front() is not called on an
    // empty vector here. The same form is used further down.
    EXPECT_TRUE(roster.problems.empty()) << roster.problems.front();
    EXPECT_TRUE(roster.notes.empty());
    ASSERT_EQ(roster.lines.size(), 2u);
    EXPECT_EQ(roster.lines[1].id, "tichy");
    // Blank rows are left out but still counted: header 1, novak 2, two blank rows 3 and 4, tichy
    // 5. A teacher can then find the line in the file.
    EXPECT_EQ(roster.lines[1].line, 5u);
    EXPECT_EQ(roster.lines[1].key, "");
}

// A quote that is never closed would take every later line into one cell,
// and the students there into one student.
TEST(Roster, AQuoteLeftOpenRefusesTheRosterWithTheLineItOpensOn)
{
    const struct {
        std::string bytes;
        const char* line;
    } cases[] = {
        {"id,name,key\nnovak,\"Jan Novak,NOVAK\ntichy,Petr,TICHY\nsvoboda,Jiri,SVOB\n", "řádek 2:"},
        {"Login;Jméno\r\nnovak;Jan\r\ntichy;\"Petr\r\nsvoboda;Jiří\r\n", "řádek 3:"},
        {"\"id,name\nnovak,Jan\n", "řádek 1:"},
        // A closed cell over two lines counts both of them.
        {"id,note,name\nnovak,\"two\nlines\",Jan\ntichy,x,\"Petr\n", "řádek 4:"},
        {"id,name\nnovak,Jan\ntichy,\"", "řádek 3:"},
        {"id,note,name\nnovak,\"two\nlines\",\"Jan\ntichy,x,Petr\n", "řádek 3:"},
    };
    for (const auto& c : cases) {
        const Roster roster = read_roster(c.bytes);
        ASSERT_EQ(roster.problems.size(), 1u) << c.bytes;
        // rfind with position 0 can match only at the very start, so this asks whether the message
        // begins with the text. The tests below use it the same way.
        EXPECT_EQ(roster.problems[0].rfind(std::string(c.line) + " uvozovky", 0), 0u)
            << roster.problems[0];
        // Even the students before the open quote are dropped: the roster is refused as a whole.
        EXPECT_TRUE(roster.lines.empty());
    }
    // Quotes that close, also in a column the course does not use and over
    // two lines, are no problem.
    const Roster fine = read_roster("id,note,name\nnovak,\"two\nlines\",Jan\ntichy,\"a \"\"b\"\"\",Petr\n");
    EXPECT_TRUE(fine.problems.empty()) << fine.problems.front();
    ASSERT_EQ(fine.lines.size(), 2u);
    EXPECT_EQ(fine.lines[1].id, "tichy");
    EXPECT_EQ(fine.lines[1].line, 4u);
}

// Two exports joined: the second brings its byte order mark along, in
// front of its header.
TEST(Roster, ASecondHeaderIsRefusedAlsoBehindAByteOrderMark)
{
    const std::string mark = "\xEF\xBB\xBF";
    const std::string rosters[] = {
        mark + "id,name\nnovak,Jan\n" + mark + "id,name\ntichy,Petr\n",
        "id,name\nnovak,Jan\n" + mark + "\"id\",\"name\"\ntichy,Petr\n",
        "Login;Jméno\r\nnovak;Jan\r\n" + mark + "Login;Jméno\r\ntichy;Petr\r\n",
        "Email address,Full name\njan@vsb.cz,Jan\n" + mark + " Email address ,Full name\n",
    };
    for (const std::string& bytes : rosters) {
        const Roster roster = read_roster(bytes);
        ASSERT_EQ(roster.problems.size(), 1u) << bytes;
        EXPECT_EQ(roster.problems[0].rfind("řádek 3: záhlaví seznamu se tu opakuje", 0), 0u)
            << roster.problems[0];
        // Whatever lines are still returned beside the problem, the mark must not have ended up in
        // an identifier.
        for (const RosterLine& line : roster.lines)
            EXPECT_EQ(line.id.find(mark), std::string::npos);
    }
    // A mark in front of a student is no part of his identifier: it is the
    // same student again.
    const Roster twice = read_roster("id,name\nnovak,Jan\n" + mark + "novak,Jan\n");
    // Were the mark kept, the two identifiers would differ in three invisible bytes and novak
    // would be in the class twice.
    ASSERT_EQ(twice.problems.size(), 1u);
    EXPECT_EQ(twice.problems[0], "řádek 3: student „novak“ je už na řádku 2");
}

TEST(Roster, AControlCharacterInACellTheCourseKeepsRefusesItsLine)
{
    using namespace std::string_literals;
    // The s suffix makes a std::string of the literal's full length. Without it the text would end
    // at the first \0 and the case would not test what follows.
    const struct {
        std::string bytes;
        const char* problem;
    } cases[] = {
        {"id,name\nnovak,Jan\nti\0chy,Petr\n"s, "řádek 3: identifikátor obsahuje řídicí znak U+0000"},
        {"id,name\nnovak,Jan \0\n"s, "řádek 2: jméno obsahuje řídicí znak U+0000"},
        {"login,email\nnovak,jan\x1B[31m@vsb.cz\n", "řádek 2: e-mail obsahuje řídicí znak U+001B"},
        {"login,key\nnovak,NO\x7FVAK\n", "řádek 2: heslo obsahuje řídicí znak U+007F"},
        {"login,First name,Surname\nnovak,Jan,Nov\xC2\x85\xC3\xA1k\n",
         "řádek 2: příjmení obsahuje řídicí znak U+0085"},
        {"login;Jméno\r\nnovak;\"Jan\r\nNovák\"\r\ntichy;Petr\r\n",
         "řádek 2: jméno obsahuje řídicí znak U+000D"},
        {"id,name\nnovak,Jan\n\x01,Petr\n", "řádek 3: identifikátor obsahuje řídicí znak U+0001"},
    };
    // The code point is named, not the byte: U+0085 is written as the two bytes C2 85 in the file.
    // A carriage return inside a quoted name counts as well, and is reported on the line where its
    // row begins.
    for (const auto& c : cases) {
        const Roster roster = read_roster(c.bytes);
        ASSERT_EQ(roster.problems.size(), 1u) << c.problem;
        EXPECT_EQ(roster.problems[0].rfind(c.problem, 0), 0u) << roster.problems[0];
        for (const RosterLine& line : roster.lines)
            EXPECT_EQ(control_free(line), true) << line.line;
    }
    // A tab inside a name, and anything in a column the course does not
    // keep, stay as they are.
    const Roster kept = read_roster("id,name,note\nnovak,Jan\tNovák,\"a\0\x1B\nb\"\n"s);
    // The note cell holds a NUL, an escape and a line break, but its column is not kept, so none
    // of them is a problem.
    EXPECT_TRUE(kept.problems.empty()) << kept.problems.front();
    ASSERT_EQ(kept.lines.size(), 1u);
    EXPECT_EQ(kept.lines[0].name, "Jan\tNovák");
}

TEST(Roster, WithoutANameColumnTheNamesStayEmptyAndATeacherIsTold)
{
    const Roster roster = read_roster("login,heslo\nnovak,NOVAK\n");
    EXPECT_TRUE(roster.problems.empty());
    // A note and not a problem: the class can still be made, and the student below is read as
    // usual.
    ASSERT_EQ(roster.notes.size(), 1u);
    EXPECT_EQ(roster.notes[0].rfind("seznam nemá sloupec se jménem studenta (", 0), 0u)
        << roster.notes[0];
    EXPECT_NE(roster.notes[0].find("; jména zůstanou prázdná"), std::string::npos);
    ASSERT_EQ(roster.lines.size(), 1u);
    EXPECT_EQ(roster.lines[0].name, "");
}

TEST(KeyWords, FaultsOfAKeyWordOnItsOwn)
{
    EXPECT_EQ(key_word_fault("NOVAK"), std::nullopt);
    EXPECT_EQ(key_word_fault("novak"), std::nullopt);
    const std::string too_long(60, 'Z');
    ASSERT_FALSE(key_word_value(too_long));
    for (const std::string bad : {"", "Dvořák", "JAN NOVAK", "xxx", "--help", "--Version",
                                  "tab\there", too_long.c_str()})
        EXPECT_NE(key_word_fault(bad), std::nullopt) << bad;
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
    TakenValues taken;
    take(taken, *key_word_value("NOVAK"));
    EXPECT_EQ(proposed_key_word("Dvořák", taken), "DVORAK");
    const std::string tichy = proposed_key_word("TICHY", taken);
    EXPECT_EQ(tichy.rfind("TICHY", 0), 0u);
    EXPECT_NE(tichy, "TICHY");
    // From an identifier: an e-mail keeps what a key word may hold, cut
    // until it has a value.
    const std::string from_mail = proposed_key_word("jan.dvořák@vsb.cz", taken);
    EXPECT_EQ(key_word_fault(from_mail), std::nullopt) << from_mail;
    EXPECT_EQ(from_mail.rfind("JAN.DV", 0), 0u) << from_mail;
    EXPECT_EQ(proposed_key_word("xxx", taken), "XX");
    EXPECT_EQ(proposed_key_word(std::string(60, 'z'), taken).find_first_not_of('Z'),
              std::string::npos);
    EXPECT_EQ(proposed_key_word("ěščř", taken), "ESCR");
    // Every proposal of a long run is free and usable, also once the short
    // endings of the word give no free value any more.
    for (int i = 0; i < 1500; ++i) {
        const std::string key = proposed_key_word("student", taken);
        ASSERT_EQ(key_word_fault(key), std::nullopt) << key;
        ASSERT_FALSE(is_taken(taken, *key_word_value(key))) << key;
        take(taken, *key_word_value(key));
    }
}

// The proposal as the course made it before it kept the taken values as
// bits: a breadth-first search over the endings, one state at a time, the
// taken values in a set. The proposals of every class must stay these.
std::string proposal_one_state_at_a_time(std::string_view wish,
                                         const std::set<std::uint16_t>& taken)
{
    const auto reserved = [](std::string_view w) {
        return w == "XXX" || w == "--HELP" || w == "--VERSION";
    };
    // Keeps the printable ASCII characters other than the space and the two quotes. A byte that
    // transliteration leaves outside ASCII fails one of the two comparisons, whether char is
    // signed or not.
    std::string base;
    for (const char c : transliterated(wish))
        if (c > ' ' && c < 127 && c != '"' && c != '\'')
            base.push_back(c);
    base = upper_case(base);
    // Cuts from the end until the word has a value and is not reserved, which is what makes the
    // dereferences of key_word_value(base) below valid. XXX becomes XX in one step.
    while (!base.empty() && (!key_word_value(base) || reserved(base)))
        base.pop_back();
    // Nothing usable was left, as with an identifier in Chinese characters alone. All such
    // students start from this one word, so their endings grow long.
    if (base.empty())
        base = "STUDENT";
    if (!reserved(base) && taken.count(*key_word_value(base)) == 0)
        return base;
    static constexpr std::string_view endings = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // One entry per value makes each lookup below a plain index; every value must be below 32768.
    // The name hides the function is_taken inside this one.
    std::vector<bool> is_taken(32768, false);
    for (const std::uint16_t v : taken)
        is_taken[v] = true;
    // A word reached by the search, stored as its last character and the index of the state it
    // extends. A parent of npos means that it extends the base word directly.
    struct State {
        std::uint16_t value;
        std::size_t length;
        std::size_t parent;
        char ending;
    };
    std::vector<State> states;
    // A state is a value together with the parity of the word's length, at index 2 * value +
    // parity: value 5 is 10 at an even length and 11 at an odd one. Words that agree in both count
    // as the same, and the first one found stands for them. This limits the search to 65536
    // states, so it ends even when nothing is free.
    std::vector<bool> seen(std::size_t{2} * 32768, false);
    const auto spelled = [&](std::size_t at) {
        std::string ending;
        // Walks from the last character back to the base word, so each character is put in front
        // of those already collected.
        for (; at != std::string::npos; at = states[at].parent)
            ending.insert(ending.begin(), states[at].ending);
        return base + ending;
    };
    // Before the first round the level holds only npos, which stands for the base word without an
    // ending.
    std::vector<std::size_t> level = {std::string::npos};
    while (!level.empty()) {
        std::vector<std::size_t> next;
        for (const std::size_t from : level) {
            // Copies and not references, because push_back in the loop below may move the elements
            // of states.
            const std::uint16_t value =
                from == std::string::npos ? *key_word_value(base) : states[from].value;
            const std::size_t length = from == std::string::npos ? base.size() : states[from].length;
            // Digits before letters, and whole levels before longer words: this order decides
            // which free word is found first, so it is part of what proposed_key_word must
            // reproduce.
            for (const char c : endings) {
                const std::optional<std::uint16_t> v = key_word_step(value, c, length + 1);
                if (!v)
                    continue;
                const std::size_t state = std::size_t{2} * *v + (length + 1) % 2;
                if (seen[state])
                    continue;
                // Marked when found, not when extended later, so a state cannot enter the next
                // level twice.
                seen[state] = true;
                states.push_back({*v, length + 1, from, c});
                // A reserved word with a free value is not returned, but it goes on to the next
                // level like a taken one, so longer words can still be built on it.
                if (!is_taken[*v]) {
                    std::string candidate = spelled(states.size() - 1);
                    if (!reserved(candidate))
                        return candidate;
                }
                next.push_back(states.size() - 1);
            }
        }
        level = std::move(next);
    }
    // Every state that can be reached was tried without success; the empty string says that there
    // is no proposal.
    return {};
}

// Identifiers of every kind a class has, and many whose proposals start
// from one word and must go deep: an identifier without a Latin letter or
// digit is proposed from STUDENT.
std::string class_member(std::size_t i)
{
    // Spells the binary digits of i + 2 from the lowest up, without the leading 1: 0 gives 本, 1
    // gives 日, 2 gives 本本. No two numbers give the same text, which matters because a repeated
    // identifier is a problem of the roster, and i + 2 keeps the text from being empty.
    std::string only_cjk;
    for (std::size_t b = i + 2; b > 1; b /= 2)
        only_cjk += b % 2 == 1 ? "日" : "本";
    switch (i % 6) {
    case 0:
        return only_cjk;
    case 1:
        return std::string("jan.novák").append(std::to_string(i)).append("@vsb.cz");
    case 2:
        return std::string("s").append(std::to_string(100000 + i * 7));
    case 3:
        return std::string("Ľubomír Ďurček ").append(std::to_string(i));
    case 4:
        return std::string("ab").append(std::to_string(i % 97)).append("-").append(std::to_string(i));
    default:
        return std::string("xx").append(only_cjk);
    }
}

TEST(KeyWords, TheProposalsOfAClassAreThoseOfTheSearchOneStateAtATime)
{
    constexpr std::size_t students = 2000;
    std::string bytes = "id\n";
    std::vector<std::string> expected;
    std::set<std::uint16_t> taken;
    for (std::size_t i = 0; i < students; ++i) {
        bytes += class_member(i) + "\n";
        // The yardstick gets the values of the students before this one, so the comparison also
        // holds plan_course to proposing in the order of the roster.
        expected.push_back(proposal_one_state_at_a_time(class_member(i), taken));
        ASSERT_FALSE(expected.back().empty()) << i;
        taken.insert(*key_word_value(expected.back()));
    }
    const Roster roster = read_roster(bytes);
    ASSERT_TRUE(roster.problems.empty()) << roster.problems.front();
    const Plan plan = plan_course(roster, {}, {true, false});
    EXPECT_TRUE(plan.refusals.empty()) << plan.refusals.front();
    ASSERT_EQ(plan.students.size(), students);
    std::size_t deep = 0;  // proposals with an ending of three characters or more
    for (std::size_t i = 0; i < students; ++i) {
        EXPECT_EQ(plan.students[i].student.key, expected[i]) << class_member(i);
        // STUDENT has 7 characters, so a length of 10 means an ending of at least three. The count
        // below proves that the class really drives the search that deep.
        if (expected[i].rfind("STUDENT", 0) == 0 && expected[i].size() >= 10)
            ++deep;
    }
    EXPECT_GT(deep, 100u);
}

// Sets of taken values of every density and shape, words that the search
// must pass over (XXX, --HELP and --VERSION are no key words) and a word
// beside which nothing is free.
TEST(KeyWords, EveryProposalIsThatOfTheSearchOneStateAtATime)
{
    const char* const wishes[] = {"XX", "X", "--HEL", "--VERSIO", "--", "STUDENT", "Z", "9",
                                  "novak", "ZZZZZZ", "jan.dvořák@vsb.cz", "QQ"};
    // A fixed seed, and the standard fixes the sequence of mt19937, so a failing round can be
    // repeated on any platform.
    std::mt19937 random(20240601);
    for (int round = 0; round < 15; ++round) {
        std::set<std::uint16_t> set;
        TakenValues taken;
        const unsigned density = random() % 1001;  // per thousand
        for (unsigned v = 0; v < key_word_values; ++v) {
            // Three shapes in turn: values scattered at random, one run from 0 upwards, and the
            // start of every thousand. With a density of 250 these are about a quarter of the
            // values, the lowest quarter, and 0 to 249, 1000 to 1249 and so on. A density of 1000
            // takes everything in all three.
            const bool is = round % 3 == 0   ? random() % 1000 < density
                            : round % 3 == 1 ? std::size_t{v} * 1000 < density * key_word_values
                                             : v % 1000 < density;
            if (is) {
                set.insert(static_cast<std::uint16_t>(v));
                take(taken, static_cast<std::uint16_t>(v));
            }
        }
        for (const char* wish : wishes)
            EXPECT_EQ(proposed_key_word(wish, taken), proposal_one_state_at_a_time(wish, set))
                << wish << ", round " << round;
    }
    // Every value taken but those of a few words: the first free word of
    // the search is no key word, or the only one.
    const struct {
        // With XXX and XXY freed, the search meets XXX first, passes over it and returns XXY. With
        // XXX alone, the answer XX02 has the same value but four characters, so it is a state of
        // its own. With --HELP alone no other state is free and the proposal is empty.
        const char* wish;
        std::vector<const char*> free;
        const char* proposal;
    } passed_over[] = {
        {"XX", {"XXX", "XXY"}, "XXY"},
        {"XX", {"XXX"}, "XX02"},
        {"--HEL", {"--HELP", "--HELQ"}, "--HELQ"},
        {"--HEL", {"--HELP"}, ""},
        {"--VERSIO", {"--VERSION", "--VERSIOZ"}, "--VERSIOZ"},
    };
    for (const auto& c : passed_over) {
        std::set<std::uint16_t> set;
        for (unsigned v = 0; v < key_word_values; ++v)
            set.insert(static_cast<std::uint16_t>(v));
        // Erasing goes by value, so other words that share the value of a listed one become free
        // with it.
        for (const char* word : c.free)
            set.erase(*key_word_value(word));
        TakenValues taken;
        for (const std::uint16_t v : set)
            take(taken, v);
        // Both searches are held to the written result, so an error they had in common would show
        // here.
        EXPECT_EQ(proposal_one_state_at_a_time(c.wish, set), c.proposal) << c.wish;
        EXPECT_EQ(proposed_key_word(c.wish, taken), c.proposal) << c.wish;
    }
}

// A class of 20,000 without key words: one search each that does not
// grow with the values taken before. One state at a time it took minutes;
// the search goes through one ending length at a time, each a pass over
// all 32,768 values at once, and however many values are taken it ends
// within a few dozen of them (this class: 26 at most, 369,798 in all).
TEST(KeyWords, ProposingForAClassOfTwentyThousandSearchesAFewLevelsEach)
{
    std::string bytes = "id\n";
    for (std::size_t i = 0; i < 20000; ++i)
        bytes.append("s").append(std::to_string(100000 + i)).push_back('\n');
    const Roster roster = read_roster(bytes);
    const Plan plan = plan_course(roster, {}, {true, false});
    EXPECT_TRUE(plan.refusals.empty()) << plan.refusals.front();
    std::set<std::uint16_t> values;
    for (const Planned& p : plan.students)
        values.insert(p.student.value);
    EXPECT_EQ(values.size(), 20000u);

    // The same proposals one after another, with the levels each searched.
    TakenValues taken;
    std::size_t most_levels = 0;
    std::size_t all_levels = 0;
    for (std::size_t i = 0; i < 20000; ++i) {
        std::size_t levels = 0;
        std::string wish = "s";
        wish.append(std::to_string(100000 + i));
        const std::string key = proposed_key_word(wish, taken, &levels);
        ASSERT_FALSE(key.empty()) << i;
        const std::optional<std::uint16_t> value = key_word_value(key_word_as_used(key));
        ASSERT_TRUE(value.has_value()) << key;
        ASSERT_FALSE(is_taken(taken, *value)) << key;
        take(taken, *value);
        most_levels = std::max(most_levels, levels);
        all_levels += levels;
    }
    EXPECT_LE(most_levels, 32u);
    EXPECT_LE(all_levels, 20u * 20000u);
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
    UsedNames used;
    EXPECT_EQ(unique_safe_name("Jan Novak", used), "Jan_Novak");
    EXPECT_EQ(unique_safe_name("jan_novak", used), "jan_novak-2");
    EXPECT_EQ(unique_safe_name("jan novák", used), "jan_novak-3");
}

// Identifiers whose safe names once broke the rules that course.csv is
// read by: too long with "student_" in front or "-2" behind, reserved
// with an extension, ending in dots, twins in another case.
const std::vector<std::string>& hostile_identifiers()
{
    // Built once, on the first call, and alive until the program ends, so the returned reference
    // stays valid.
    static const std::vector<std::string> ids = [] {
        const std::string letters_70(70, 'a');
        const std::string x_70(70, 'x');
        std::vector<std::string> list = {
            "CON." + letters_70,
            "con." + letters_70,
            x_70,
            x_70 + "y",
            x_70 + "z",
            std::string(64, 'x'),
            std::string(62, 'x') + "-2",
            "lpt9" + std::string(80, '.'),
            "AUX" + std::string(61, '.') + "x",
            "NUL.tar.gz",
            "nul.",
            "Com1.",
            "PRN" + std::string(70, '.'),
            std::string(100, '.'),
            std::string(100, '-'),
            "-." + std::string(63, 'b') + ".",
            std::string(63, 'q') + ".q",
            std::string(63, 'q') + ".r",
            std::string(66, '_'),
            "student_",
            "",
            "日本",
            "Ω",
            "Jan Novák",
            "jan novak",
            "JAN_NOVAK",
            "jan_novak-2",
            "a.-.b",
            std::string(200, 'z') + "ř",
        };
        // Twelve identifiers of exactly 64 characters that differ only in the last one: cut by a
        // single character, they would all be the same.
        for (int n = 0; n < 12; ++n)
            list.push_back(std::string(63, 'm') + static_cast<char>('a' + n));
        return list;
    }();
    return ids;
}

TEST(SafeName, EveryNameMadeFromAnIdentifierIsOneTheCheckAccepts)
{
    UsedNames used;
    std::set<std::string> in_lower_case;
    for (const std::string& id : hostile_identifiers()) {
        const std::string safe = safe_name(id);
        EXPECT_TRUE(is_safe_name(safe)) << id << " -> " << safe;
        EXPECT_LE(safe.size(), 64u) << id;
        const std::string unique = unique_safe_name(id, used);
        EXPECT_TRUE(is_safe_name(unique)) << id << " -> " << unique;
        EXPECT_LE(unique.size(), 64u) << unique;
        EXPECT_NE(unique.back(), '.') << unique;
        EXPECT_TRUE(in_lower_case.insert(ascii_lower(unique)).second) << unique;
    }
    EXPECT_EQ(used.names, in_lower_case);

    const std::string reserved = safe_name("CON." + std::string(70, 'a'));
    EXPECT_EQ(reserved, "student_CON." + std::string(52, 'a'));
    UsedNames twins;
    EXPECT_EQ(unique_safe_name(std::string(70, 'x'), twins), std::string(64, 'x'));
    EXPECT_EQ(unique_safe_name(std::string(70, 'x') + "y", twins), std::string(62, 'x') + "-2");
    EXPECT_EQ(unique_safe_name(std::string(62, 'x') + "-2", twins), std::string(62, 'x') + "-3");
    EXPECT_EQ(unique_safe_name(std::string(70, 'X'), twins), std::string(62, 'X') + "-4");
    for (int n = 5; n < 12; ++n)
        unique_safe_name(std::string(70, 'x'), twins);
    EXPECT_EQ(unique_safe_name(std::string(70, 'x'), twins), std::string(61, 'x') + "-12");
}

// Thousands of identifiers that give a few safe names, among them names
// that look numbered already: each gets what trying "-2", "-3", ... from
// the start would give it, the first number not yet taken.
TEST(SafeName, ManyIdentifiersOfOneSafeNameGetTheFirstFreeNumber)
{
    const std::string long_x(70, 'x');
    const auto identifier = [&](int i) {
        switch (i % 5) {
        case 0: return std::string("Jan Novák");
        case 1: return std::string("jan_novak-").append(std::to_string(i / 2 + 2));
        case 2: return std::string("JAN NOVAK");
        case 3: return std::string(long_x).append(std::to_string(i));
        default: return std::string(62, 'x').append("-").append(std::to_string(i / 7 + 2));
        }
    };
    std::set<std::string> given;  // in lower case
    const auto first_free = [&](const std::string& id) {
        const std::string base = safe_name(id);
        std::string name = base;
        for (unsigned n = 2; given.count(ascii_lower(name)) != 0; ++n) {
            std::string suffix = "-";
            suffix.append(std::to_string(n));
            name = base.substr(0, 64 - suffix.size());
            name.append(suffix);
        }
        given.insert(ascii_lower(name));
        return name;
    };
    UsedNames used;
    for (int i = 0; i < 3000; ++i) {
        const std::string id = identifier(i);
        ASSERT_EQ(unique_safe_name(id, used), first_free(id)) << i << ": " << id;
    }
    EXPECT_EQ(used.names, given);
    EXPECT_EQ(used.names.size(), 3000u);
}

TEST(SafeName, TheCheckRefusesWhatIsNoSafeName)
{
    // The long ones have 72, 65 and 66 characters against a limit of 64.
    const std::string refused[] = {
        "",
        "student_CON." + std::string(60, 'a'),
        std::string(65, 'x'),
        std::string(64, 'x') + "-2",
        "CON",
        "con.txt",
        "Lpt1.tar.gz",
        "name.",
        "name..",
        ".hidden",
        "-rf",
        "a__b",
        "a b",
        "a/b",
        "..",
        "dvořák",
    };
    for (const std::string& name : refused)
        EXPECT_FALSE(is_safe_name(name)) << name;
    // CONX and COM10 only begin like device names, and must not be refused for that.
    for (const std::string name : {"novak", "student_CON", "COM10", "a.b-c_d", "x-2", "CONX"})
        EXPECT_TRUE(is_safe_name(name)) << name;
}

// A class made from hostile identifiers is read again as it was made, and
// a course.csv with a folder that is no safe name or that another student
// has in another case is refused.
TEST(SafeName, ACourseTableOfHostileIdentifiersReadsBack)
{
    // Each with a key word of his own: the class is about the folders.
    std::string bytes = "id,key\n";
    TakenValues taken;
    for (const std::string& id : hostile_identifiers()) {
        // A row without an identifier would be a problem of the roster and stop the test before
        // the folders are compared.
        if (id.empty())
            continue;
        const std::string key = proposed_key_word("K", taken);
        take(taken, *key_word_value(key));
        // The identifier goes in quotes as it is, without doubling any inside; none in the list
        // contains one.
        bytes.append("\"").append(id).append("\",").append(key).push_back('\n');
    }
    const Roster roster = read_roster(bytes);
    ASSERT_TRUE(roster.problems.empty()) << roster.problems.front();
    const Plan plan = plan_course(roster, {}, {true, false});
    ASSERT_TRUE(plan.refusals.empty()) << plan.refusals.front();
    std::string table = course_table_header();
    for (const Planned& p : plan.students)
        table += course_table_row(p.student);
    const CourseTable read = read_course_table(table);
    EXPECT_TRUE(read.problems.empty()) << read.problems.front();
    ASSERT_EQ(read.students.size(), plan.students.size());
    for (std::size_t i = 0; i < read.students.size(); ++i)
        EXPECT_EQ(read.students[i].folder, plan.students[i].student.folder);

    // The three rows are copies of one planned student with only identifier and folder changed, so
    // their other cells are as the course writes them.
    CourseStudent novak = plan.students[0].student;
    novak.id = "novak";
    novak.folder = "Novak";
    CourseStudent twin = novak;
    twin.id = "novak2";
    twin.folder = "novak";
    CourseStudent unsafe = novak;
    unsafe.id = "long";
    unsafe.folder = std::string(64, 'x') + "-2";
    const CourseTable refused = read_course_table(course_table_header() + course_table_row(novak) +
                                                  course_table_row(twin) + course_table_row(unsafe));
    ASSERT_EQ(refused.problems.size(), 2u);
    EXPECT_EQ(refused.problems[0], "course.csv, řádek 3: složku „novak“ má už student „novak“");
    EXPECT_NE(refused.problems[1].find("řádek 4: název složky"), std::string::npos)
        << refused.problems[1];
    // The refused rows are left out, while the row that had the folder first stays.
    ASSERT_EQ(refused.students.size(), 1u);
    EXPECT_EQ(refused.students[0].id, "novak");
    // The same student again in a later row keeps his folder: no twin.
    EXPECT_TRUE(read_course_table(course_table_header() + course_table_row(novak) +
                                  course_table_row(novak))
                    .problems.empty());
}

}  // namespace
}  // namespace zerizo::course
