#include "course/base/csv.h"

#include <utility>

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

// The reading of a text one character after another: the record being
// read, its field, and whether that field is inside quotes.
class Reader {
public:
    Reader(std::string_view text, char separator, bool spans)
        : text_(text), separator_(separator), spans_(spans)
    {
        placed_.record.line = line_;
    }

    Parsed read() &&
    {
        for (std::size_t i = 0; i < text_.size(); ++i) {
            if (quoted_)
                in_quotes(i);
            else
                outside_quotes(i);
        }
        if (quoted_)
            result_.unclosed_quote_line = quote_line_;
        if (field_started_ || !field_.empty() || !placed_.record.fields.empty())
            end_record(text_.size());
        return std::move(result_);
    }

private:
    void end_field(std::size_t end)
    {
        placed_.record.fields.push_back(std::move(field_));
        field_.clear();
        if (spans_)
            placed_.spans.push_back({field_begin_, end});
        field_started_ = false;
    }

    // A record of one empty field is an empty line, no record.
    void end_record(std::size_t end)
    {
        end_field(end);
        const std::vector<std::string>& fields = placed_.record.fields;
        if (!(fields.size() == 1 && fields[0].empty()))
            result_.records.push_back(std::move(placed_));
        placed_ = CsvPlacedRecord{};
        placed_.record.line = line_;
    }

    // The character at `i` inside quotes: a doubled quote is one, a single
    // one closes them.
    void in_quotes(std::size_t& i)
    {
        const char c = text_[i];
        if (c != '"') {
            if (c == '\n')
                ++line_;
            field_.push_back(c);
        } else if (i + 1 < text_.size() && text_[i + 1] == '"') {
            field_.push_back('"');
            ++i;
        } else {
            quoted_ = false;
        }
    }

    // The character at `i` outside quotes: a quote opens them at the start
    // of a field; a separator ends the field, a line end (CR LF, CR or LF)
    // the record.
    void outside_quotes(std::size_t& i)
    {
        const char c = text_[i];
        if (c == '"' && !field_started_) {
            quoted_ = true;
            quote_line_ = line_;
            field_started_ = true;
        } else if (c == separator_) {
            end_field(i);
            field_begin_ = i + 1;
        } else if (c == '\r' || c == '\n') {
            const std::size_t end = i;
            if (c == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n')
                ++i;
            ++line_;
            end_record(end);
            field_begin_ = i + 1;
        } else {
            field_.push_back(c);
            field_started_ = true;
        }
    }

    std::string_view text_;
    char separator_;
    bool spans_;  // false leaves the spans out (parse_csv has no use for them)
    Parsed result_;
    CsvPlacedRecord placed_;
    std::string field_;
    std::size_t line_ = 1;
    std::size_t field_begin_ = 0;
    std::size_t quote_line_ = 0;  // the line the open quoted field began on
    bool quoted_ = false;
    bool field_started_ = false;
};

// The records of `text` with the span of each field; `spans` false leaves
// the spans out.
Parsed parsed(std::string_view text, char separator, bool spans)
{
    return Reader(text, separator, spans).read();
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
