// Comma-separated values written and read again: rows of values taken from
// the input (values split at byte 0x1F, rows at byte 0x1E, the separator
// chosen by the first byte) written by csv_line read back by parse_csv,
// and by parse_placed_csv, as the same values, with no quoted field left
// open. And the input itself read as a table: a quoted field left open
// opens on one of its lines.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "course/base/csv.h"
#include "tests/fuzz/property.h"

using zerizo::fuzz::require;
namespace course = zerizo::course;

namespace {

std::vector<std::vector<std::string>> rows_of(std::string_view bytes)
{
    std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
    for (const char c : bytes) {
        if (c == '\x1E')
            rows.emplace_back(1);
        else if (c == '\x1F')
            rows.back().emplace_back();
        else
            rows.back().back().push_back(c);
    }
    return rows;
}

void check_round_trip(std::string_view bytes, char separator)
{
    const std::vector<std::vector<std::string>> rows = rows_of(bytes);
    std::string text;
    std::vector<std::vector<std::string>> expected;
    for (const std::vector<std::string>& row : rows) {
        text += course::csv_line(row, separator);
        // A row of one empty value is an empty line, which is left out.
        if (!(row.size() == 1 && row[0].empty()))
            expected.push_back(row);
    }
    require(course::csv_unclosed_quote_line(text, separator) == 0,
            "a written table leaves no quoted field open");
    const std::vector<course::CsvRecord> records = course::parse_csv(text, separator);
    require(records.size() == expected.size(), "every row written is read back");
    const std::vector<course::CsvPlacedRecord> placed = course::parse_placed_csv(text, separator);
    require(placed.size() == records.size(), "the placed records are the records");
    for (std::size_t r = 0; r < records.size(); ++r) {
        std::vector<std::string> values;
        for (const std::string& field : records[r].fields)
            values.push_back(course::csv_value(field));
        require(values == expected[r], "the values read are those written");
        require(placed[r].record.fields == records[r].fields && placed[r].record.line == records[r].line,
                "parse_placed_csv reads what parse_csv reads");
    }
}

void check_any_text(std::string_view text)
{
    const char separator = course::csv_separator(text);
    require(separator == ',' || separator == ';', "the separator is a comma or a semicolon");
    const std::size_t open = course::csv_unclosed_quote_line(text, separator);
    const std::size_t lines = 1 + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) +
                              static_cast<std::size_t>(std::count(text.begin(), text.end(), '\r'));
    require(open <= lines, "a quoted field left open opens on a line of the text");
    if (open != 0)
        require(text.find('"') != std::string_view::npos, "a field left open has its quote");
    const std::vector<course::CsvRecord> records = course::parse_csv(text, separator);
    for (std::size_t r = 1; r < records.size(); ++r)
        require(records[r].line > records[r - 1].line, "the records' lines rise");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    check_any_text(bytes);
    if (size > 0)
        check_round_trip(bytes.substr(1), data[0] % 2 == 0 ? ',' : ';');
    return 0;
}
