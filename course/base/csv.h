// Comma-separated values as spreadsheets and learning systems write them:
// fields separated by a comma or a semicolon, a field in double quotes may
// hold the separator, line ends and doubled quotes, records end with CR LF
// or LF.
#ifndef ZERIZO_COURSE_BASE_CSV_H
#define ZERIZO_COURSE_BASE_CSV_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zerizo::course {

struct CsvRecord {
    std::size_t line = 0;  // the line of the text the record starts on, from 1
    std::vector<std::string> fields;
};

// The separator of a table: the one of comma and semicolon that occurs more
// often outside quotes in its first line (a comma when neither does).
char csv_separator(std::string_view text);

// The records of `text`; a record of one empty field (an empty line) is
// left out.
std::vector<CsvRecord> parse_csv(std::string_view text, char separator);

// The line (from 1) on which a quoted field opens that no quote closes:
// such a field runs to the end of the text and takes every line behind it
// into one value. 0 when every quoted field is closed.
std::size_t csv_unclosed_quote_line(std::string_view text, char separator);

// Where a field stands in the text it was read from: the bytes from `begin`
// to `end` (not included) as written, its quotes included, without the
// separator or line end behind it.
struct CsvSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// A record with the place of each of its fields, one span per field.
struct CsvPlacedRecord {
    CsvRecord record;
    std::vector<CsvSpan> spans;
};

// The records of `text` as parse_csv gives them, each with the place of
// its fields, so that a field can be replaced and every other byte kept.
std::vector<CsvPlacedRecord> parse_placed_csv(std::string_view text, char separator);

// One field as written, alike in a file of any separator, so that a
// spreadsheet that takes a comma, a semicolon or a tab for the separator
// finds no formula in it: quoted when it holds a comma, a semicolon, a tab,
// a line end or a quote. Every place where a cell could begin under one of
// those separators (the field's start, and behind each of , ; tab CR LF in
// it) gets an apostrophe in front of =, +, -, @, a tab, CR, a quote or an
// apostrophe, so that reading takes exactly those off. A number is no
// exception: no table of this program has a negative one. With
// `quoting` always, the field is quoted whatever it holds, as a cell that
// replaces a quoted one in a file from outside stays.
enum class Quoting { when_needed, always };
std::string csv_field(std::string_view value, Quoting quoting = Quoting::when_needed);

// The value of a field read from a file that this program wrote: without
// the apostrophes that csv_field put in. A file of an earlier version has
// one at the start only; its values read the same, but for an apostrophe
// that stood behind , ; tab or a line end inside a value.
std::string csv_value(std::string_view field);

// A record of fields, each by csv_field, joined by the separator, with
// CR LF behind.
std::string csv_line(const std::vector<std::string>& values, char separator);

}  // namespace zerizo::course

#endif
