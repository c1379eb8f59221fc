#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "course/base/csv.h"
#include "course/base/text_encoding.h"

namespace zerizo::course {
namespace {

TEST(Transliterated, CzechAndNeighbouringLettersLoseTheirMarks)
{
    // One letter may become two (ß gives ss), and characters without an ASCII counterpart are
    // dropped: of the last text only its space remains.
    const struct {
        const char* utf8;
        const char* ascii;
    } cases[] = {
        {"Dvořák", "Dvorak"},
        {"DVOŘÁK", "DVORAK"},
        {"Příliš žluťoučký kůň úpěl ďábelské ódy", "Prilis zlutoucky kun upel dabelske ody"},
        {"Ľubomír Ďurček", "Lubomir Durcek"},
        {"Straße Łódź Ærø Œuvre", "Strasse Lodz AEro OEuvre"},
        {"a×b÷c", "abc"},
        {"plain ASCII 123 !?", "plain ASCII 123 !?"},
        {"日本 Ω", " "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(transliterated(c.utf8), c.ascii) << c.utf8;
}

TEST(Utf8, WellFormedTextOnly)
{
    EXPECT_TRUE(is_utf8("Dvořák"));
    EXPECT_TRUE(is_utf8(""));
    EXPECT_FALSE(is_utf8("Dvo\xF8\xE1k"));   // CP1250
    EXPECT_FALSE(is_utf8("\xC0\xAF"));        // an overlong "/"
    // The three bytes would decode to D800, which UTF-8 does not allow as a character.
    EXPECT_FALSE(is_utf8("\xED\xA0\x80"));    // a surrogate
    EXPECT_FALSE(is_utf8("\xE2\x82"));        // cut short
    // Left in place, the three bytes would become part of the first column's name.
    EXPECT_EQ(without_utf8_mark("\xEF\xBB\xBFid,name"), "id,name");
    EXPECT_EQ(without_utf8_mark("id,name"), "id,name");
}

// Holds for ASCII only: each char becomes one 16-bit unit with a zero high byte, so "A" gives 41
// 00 in little-endian order and 00 41 in big-endian.
std::string utf16(const std::string& ascii, bool little, bool mark)
{
    std::string out = mark ? (little ? "\xFF\xFE" : "\xFE\xFF") : "";
    for (const char c : ascii) {
        out.push_back(little ? c : '\0');
        out.push_back(little ? '\0' : c);
    }
    return out;
}

// Names from outside as a person sees them: nothing in them acts on a
// terminal or a page, and each such character is still seen.
// The code points of a text one after another, and where each broken
// byte stands: -1, one byte on.
TEST(Utf8, CodePointsAndTheBytesThatBeginNone)
{
    const struct {
        const char* what;
        std::string text;
        std::vector<long> points;
    } cases[] = {
        {"ASCII", "a=1", {'a', '=', '1'}},
        {"two, three and four bytes", "ř€😀", {0x159, 0x20AC, 0x1F600}},
        {"a continuation byte alone", "\x80" "a", {-1, 'a'}},
        {"an overlong slash", "\xC0\xAF", {-1, -1}},
        {"a surrogate", "\xED\xA0\x80", {-1, -1, -1}},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", {-1, -1, -1, -1}},
        {"a sequence cut at the end", "a\xC5", {'a', -1}},
        {"a sequence broken by ASCII", "\xE2\x82" "a", {-1, -1, 'a'}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<long> points;
        for (std::size_t at = 0; at < c.text.size();)
            points.push_back(utf8_code_point(c.text, at));
        EXPECT_EQ(points, c.points);
    }
}

TEST(ShownText, ControlCharactersAndBrokenBytesAreMadeVisible)
{
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"Dvořák Jan.txt", "Dvořák Jan.txt"},
        {"\x1b[8mskryto", "\\x1b[8mskryto"},
        {"a\r\nb\tc", "a\\x0d\\x0ab\\x09c"},
        {std::string("nul\0x", 5), "nul\\x00x"},
        {"del\x7f", "del\\x7f"},
        {"c1\xc2\x85\xc2\x9b", "c1\\u0085\\u009b"},
        {"bidi\xe2\x80\xaetxt.exe", "bidi\\u202etxt.exe"},
        {"iso\x2d\x8a\xe9", "iso-\xef\xbf\xbd\xef\xbf\xbd"},
        {"\xc0\xaf", "\xef\xbf\xbd\xef\xbf\xbd"},  // an overlong slash
        {"\\x1b", "\\x1b"},
        {"", ""},
    };
    for (const auto& c : cases) {
        const std::string shown = shown_text(c.in);
        EXPECT_EQ(shown, c.out) << c.in;
        EXPECT_TRUE(is_utf8(shown)) << c.in;
        for (const char byte : shown) {
            EXPECT_TRUE(static_cast<unsigned char>(byte) >= 0x20 && byte != 0x7F) << c.in;
        }
    }
}

TEST(DecodedSheet, Utf16AndMarksGiveTheEightBitText)
{
    const std::string text = " ALFA= 2.084E+0002 1/m\r\n++++\r\n";
    EXPECT_EQ(decoded_sheet(utf16(text, true, true)), text);
    EXPECT_EQ(decoded_sheet(utf16(text, false, true)), text);
    // Without a mark the encoding has to be told from the bytes themselves.
    EXPECT_EQ(decoded_sheet(utf16(text, true, false)), text);
    EXPECT_EQ(decoded_sheet("\xEF\xBB\xBF" + text), text);
    EXPECT_EQ(decoded_sheet(text), text);
    EXPECT_EQ(sheet_encoding(utf16(text, true, false)), SheetEncoding::utf16le);
    EXPECT_EQ(sheet_encoding(text), SheetEncoding::bytes);
    // A character beyond 8 bits becomes "?"; a pair of halves one "?".
    EXPECT_EQ(decoded_sheet(std::string("\xFF\xFE" "a\0\x3B\x26" "\x3D\xD8\x00\xDE", 10)), "a??");
}

TEST(Csv, FieldsQuotesAndLineEnds)
{
    const std::string text =
        "id;name;\"note; with\"\r\n"
        "a1;\"Novák, Jan\";\"two\nlines\"\r\n"
        "\r\n"
        "a2;\"say \"\"hi\"\"\";\n"
        "a3;last";
    EXPECT_EQ(csv_separator(text), ';');
    const std::vector<CsvRecord> records = parse_csv(text, ';');
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].fields, (std::vector<std::string>{"id", "name", "note; with"}));
    EXPECT_EQ(records[1].fields, (std::vector<std::string>{"a1", "Novák, Jan", "two\nlines"}));
    EXPECT_EQ(records[2].fields, (std::vector<std::string>{"a2", "say \"hi\"", ""}));
    EXPECT_EQ(records[2].line, 5u);
    EXPECT_EQ(records[3].fields, (std::vector<std::string>{"a3", "last"}));
    EXPECT_EQ(csv_separator("id,name;x,y\r\n"), ',');
    // The two semicolons stand inside quotes and must not outweigh the one comma.
    EXPECT_EQ(csv_separator("\"a;b;c\",d\n"), ',');
}

// A field quoted whatever it holds, as a cell that replaces a quoted one
// is written: the apostrophes of csv_field all the same, and its quotes
// doubled; read back, the value as it was.
TEST(Csv, AFieldAlwaysQuotedKeepsTheApostrophesAndReadsBack)
{
    const struct {
        std::string value;
        std::string when_needed;
        std::string always;
    } cases[] = {
        {"", "", "\"\""},
        {"plain", "plain", "\"plain\""},
        {"=1+1", "'=1+1", "\"'=1+1\""},
        {"a;-b", "\"a;'-b\"", "\"a;'-b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\"", "\"say \"\"hi\"\"\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(csv_field(c.value), c.when_needed);
        EXPECT_EQ(csv_field(c.value, Quoting::always), c.always);
        const std::vector<CsvRecord> read = parse_csv(c.always + ",x\r\n", ',');
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(csv_value(read[0].fields[0]), c.value);
    }
}

TEST(Csv, NoCellStartsAFormulaAndValuesComeBackExactly)
{
    const std::vector<std::string> values = {"=HYPERLINK(\"x\")", "+1", "-2", "@SUM(A1)",
                                             "\tx",              "'q", "plain", "a,b",
                                             "say \"hi\"",       "", "x\r\ny"};
    const std::string line = csv_line(values, ',');
    const std::vector<CsvRecord> records = parse_csv(line, ',');
    ASSERT_EQ(records.size(), 1u);
    ASSERT_EQ(records[0].fields.size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string& cell = records[0].fields[i];
        if (!cell.empty()) {
            EXPECT_EQ(std::string("=+-@\t\r").find(cell[0]), std::string::npos) << cell;
        }
        EXPECT_EQ(csv_value(cell), values[i]);
    }
    EXPECT_EQ(csv_field("=1+2"), "'=1+2");
    EXPECT_EQ(csv_field("a;b"), "\"a;b\"");
}

// Values that students choose (file names, names in a roster), each
// written into a line of every separator and that line read as a
// spreadsheet reads it with any separator: no cell begins a formula, and
// read with its own separator the line gives the values back.
TEST(Csv, NoCellOfAnyReadingStartsAFormula)
{
    const std::vector<std::string> hostile = {
        "pozn;=1+1;.txt", "Jan;=1+1",   "Ota,=3+3",      "a\t=2+2",        "x\r\n=5+5",
        "x\n+6",          "x;\"=7+7\"",  "\"=8+8",         "q\";=9+9;\"",     "x;\t=10+10",
        "a,-11",          "a;@SUM(1)",  "a\r=12",         "a,'=13",         "a;''=14",
        "=15;=16,=17",    "-1",         "x,;\t\r\n=18",   "'",              ";",
    };
    const std::string starts = "=+-@\t\r";
    for (const char own : {',', ';'}) {
        std::string line;
        for (const std::string& v : hostile)
            line += csv_line({"id", v, "z"}, own);
        for (const char reading : {',', ';', '\t'})
            for (const CsvRecord& r : parse_csv(line, reading))
                for (const std::string& cell : r.fields)
                    EXPECT_TRUE(cell.empty() || starts.find(cell[0]) == std::string::npos)
                        << "file " << int(own) << " read with " << int(reading) << ": " << cell;
        const std::vector<CsvRecord> records = parse_csv(line, own);
        ASSERT_EQ(records.size(), hostile.size());
        for (std::size_t i = 0; i < hostile.size(); ++i) {
            ASSERT_EQ(records[i].fields.size(), 3u) << hostile[i];
            EXPECT_EQ(csv_value(records[i].fields[1]), hostile[i]);
        }
    }
    const struct {
        const char* value;
        const char* field;
    } written[] = {
        {"a;=1", "\"a;'=1\""},         {"a,b", "\"a,b\""},      {"a\tb", "\"a\tb\""},
        {"a;'b", "\"a;''b\""},         {"'", "''"},             {"\"x", "\"'\"\"x\""},
        {"a\n-1", "\"a\n'-1\""},       {"x;\t=1", "\"x;'\t'=1\""}, {"plain", "plain"},
        {"a'=b", "a'=b"},  // an apostrophe inside a cell is no mark
    };
    for (const auto& w : written) {
        EXPECT_EQ(csv_field(w.value), w.field) << w.value;
    }
}

// A table written before every cell start was marked: an apostrophe only
// at the start of a value, and a semicolon or a tab left unquoted. Its
// values read as they were written.
TEST(Csv, AnOlderTableReadsAsBefore)
{
    const std::string older = "1,'=1+1,a;=2,\"b,c\",''x,'-3,\"''\"\"q\",\"\"\"q\",t\tu\r\n";
    const std::vector<CsvRecord> records = parse_csv(older, ',');
    ASSERT_EQ(records.size(), 1u);
    std::vector<std::string> values;
    for (const std::string& field : records[0].fields)
        values.push_back(csv_value(field));
    EXPECT_EQ(values, (std::vector<std::string>{"1", "=1+1", "a;=2", "b,c", "'x", "-3", "'\"q",
                                                "\"q", "t\tu"}));
}

TEST(Csv, AQuotedFieldLeftOpenIsToldByTheLineItOpensOn)
{
    // Lines count from 1, which leaves 0 free for "none open".
    const struct {
        const char* text;
        std::size_t line;  // 0: every quoted field is closed
    } cases[] = {
        {"id,name\nnovak,Jan\n", 0},
        {"id,\"name\"\n\"novak\",\"Jan \"\"J\"\"\"\n", 0},
        {"id,note\na,\"two\nlines\"\nb,\"three\r\nlines\r\nhere\"\n", 0},
        {"id,name\nno\"vak,Jan\"\n", 0},  // a quote inside a field is a character
        {"id,name\n\"\"\n", 0},
        {"id,name\nnovak,\"Jan\ntichy,Petr\n", 2},
        {"\"id,name\nnovak,Jan\n", 1},
        {"id,note\na,\"two\nlines\"\nb,\"open\nc,d\n", 4},
        {"id,note,name\na,\"two\nlines\",\"open\nb,c,d\n", 3},  // in the record's second line
        {"id;note\r\na;\"x\"\"\r\n", 2},  // a doubled quote does not close
        {"id,name\nnovak,\"", 2},
        {"\"", 1},
    };
    for (const auto& c : cases) {
        const char separator = csv_separator(c.text);
        EXPECT_EQ(csv_unclosed_quote_line(c.text, separator), c.line) << c.text;
    }
    // The records read from such a text stay what they were: the open
    // field takes the rest.
    const std::vector<CsvRecord> records = parse_csv("id,name\nnovak,\"Jan\ntichy,Petr\n", ',');
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].fields, (std::vector<std::string>{"novak", "Jan\ntichy,Petr\n"}));
}

TEST(Csv, AnyValuesComeBackFromTheLineWrittenWithEitherSeparator)
{
    const std::vector<std::vector<std::string>> rows = {
        {""},
        {"", ""},
        {"\"", "\"\"", "a\"b", "\"a\""},
        {";", ",", "a;b,c", " lead", "trail "},
        {"\r", "\n", "\r\n", "\n\r", "x\r"},
        {"'", "''", "'=1", "=1", "-", "+", "@"},
        {std::string("nul\0byte", 8), "tab\there", "Dvořák"},
    };
    for (const char separator : {',', ';', '\t'}) {
        std::string text;
        for (const std::vector<std::string>& row : rows)
            text += csv_line(row, separator);
        EXPECT_EQ(csv_unclosed_quote_line(text, separator), 0u);
        const std::vector<CsvRecord> records = parse_csv(text, separator);
        // A record of one empty field is an empty line, which is left out.
        ASSERT_EQ(records.size(), rows.size() - 1) << separator;
        for (std::size_t r = 1; r < rows.size(); ++r) {
            std::vector<std::string> values;
            for (const std::string& field : records[r - 1].fields)
                values.push_back(csv_value(field));
            EXPECT_EQ(values, rows[r]) << separator << " row " << r;
        }
    }
}

}  // namespace
}  // namespace zerizo::course
