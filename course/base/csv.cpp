#include "course/base/csv.h"

namespace zerizo::course {

char csv_separator(std::string_view text)
{
    std::size_t commas = 0;
    std::size_t semicolons = 0;
    bool quoted = false;
    // The header line alone: a quote left open in it must not carry the
    // count into the rows below, whose cells change when a file is filled.
    for (const char c : text) {
        if (c == '\n' || c == '\r')
            break;
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && c == ',')
            ++commas;
        else if (!quoted && c == ';')
            ++semicolons;
    }
    return semicolons > commas ? ';' : ',';
}

namespace {

// The records of a text, and the line on which a quoted field opens that
// runs to the end of the text (0 when every quoted field is closed).
struct Parsed {
    std::vector<CsvPlacedRecord> records;
    std::size_t unclosed_quote_line = 0;
};

// The records of `text` with the span of each field; `spans` false leaves
// the spans out (parse_csv has no use for them).
Parsed parsed(std::string_view text, char separator, bool spans)
{
    Parsed result;
    std::vector<CsvPlacedRecord>& records = result.records;
    CsvPlacedRecord placed;
    std::string field;
    std::size_t line = 1;
    std::size_t field_begin = 0;
    placed.record.line = line;
    bool quoted = false;
    std::size_t quote_line = 0;  // the line the open quoted field began on
    bool field_started = false;
    const auto end_field = [&](std::size_t end) {
        placed.record.fields.push_back(std::move(field));
        field.clear();
        if (spans)
            placed.spans.push_back({field_begin, end});
        field_started = false;
    };
    const auto end_record = [&](std::size_t end) {
        end_field(end);
        const std::vector<std::string>& fields = placed.record.fields;
        if (!(fields.size() == 1 && fields[0].empty()))
            records.push_back(std::move(placed));
        placed = CsvPlacedRecord{};
        placed.record.line = line;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field.push_back('"');
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == '\n')
                    ++line;
                field.push_back(c);
            }
        } else if (c == '"' && !field_started) {
            quoted = true;
            quote_line = line;
            field_started = true;
        } else if (c == separator) {
            end_field(i);
            field_begin = i + 1;
        } else if (c == '\r' || c == '\n') {
            const std::size_t end = i;
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            ++line;
            end_record(end);
            field_begin = i + 1;
        } else {
            field.push_back(c);
            field_started = true;
        }
    }
    if (quoted)
        result.unclosed_quote_line = quote_line;
    if (field_started || !field.empty() || !placed.record.fields.empty())
        end_record(text.size());
    return result;
}

}  // namespace

std::vector<CsvRecord> parse_csv(std::string_view text, char separator)
{
    std::vector<CsvRecord> records;
    for (CsvPlacedRecord& placed : parsed(text, separator, false).records)
        records.push_back(std::move(placed.record));
    return records;
}

std::vector<CsvPlacedRecord> parse_placed_csv(std::string_view text, char separator)
{
    return parsed(text, separator, true).records;
}

std::size_t csv_unclosed_quote_line(std::string_view text, char separator)
{
    return parsed(text, separator, false).unclosed_quote_line;
}

namespace {

// The characters behind which a spreadsheet may start a new cell: the
// separators it may take (whichever this file has) and the line ends.
constexpr std::string_view cell_starts = ",;\t\r\n";
// What a cell must not begin with: a spreadsheet takes =, +, - and @ for a
// formula (and a tab or CR before one); the quote may open a quoted cell
// and the apostrophe is the mark itself.
constexpr std::string_view marked_starts = "=+-@\t\r\"'";

bool one_of(std::string_view set, char c)
{
    return set.find(c) != std::string_view::npos;
}

}  // namespace

std::string csv_field(std::string_view value, Quoting quoting)
{
    // An apostrophe in front of every place where a cell could begin, read
    // with any separator: a quote of this file does not hold against
    // another separator, which begins a cell at its own characters.
    std::string text;
    bool at_start = true;
    for (const char c : value) {
        if (at_start && one_of(marked_starts, c))
            text.push_back('\'');
        text.push_back(c);
        at_start = one_of(cell_starts, c);
    }
    if (quoting == Quoting::when_needed &&
        text.find_first_of(",;\t\r\n\"") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"')
            quoted.push_back('"');
        quoted.push_back(c);
    }
    quoted.push_back('"');
    return quoted;
}

std::string csv_value(std::string_view field)
{
    std::string value;
    bool at_start = true;
    for (const char c : field) {
        if (at_start && c == '\'') {
            at_start = false;
            continue;
        }
        value.push_back(c);
        at_start = one_of(cell_starts, c);
    }
    return value;
}

std::string csv_line(const std::vector<std::string>& values, char separator)
{
    std::string line;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            line.push_back(separator);
        line += csv_field(values[i]);
    }
    line += "\r\n";
    return line;
}

}  // namespace zerizo::course
