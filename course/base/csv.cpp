#include "course/base/csv.h"

namespace zerizo::course {

char csv_separator(std::string_view text)
{
    std::size_t commas = 0;
    std::size_t semicolons = 0;
    bool quoted = false;
    for (const char c : text) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == '\n' || c == '\r'))
            break;
        else if (!quoted && c == ',')
            ++commas;
        else if (!quoted && c == ';')
            ++semicolons;
    }
    return semicolons > commas ? ';' : ',';
}

std::vector<CsvRecord> parse_csv(std::string_view text, char separator)
{
    std::vector<CsvRecord> records;
    CsvRecord record;
    std::string field;
    std::size_t line = 1;
    record.line = line;
    bool quoted = false;
    bool field_started = false;
    const auto end_record = [&] {
        record.fields.push_back(std::move(field));
        field.clear();
        if (!(record.fields.size() == 1 && record.fields[0].empty()))
            records.push_back(std::move(record));
        record = CsvRecord{};
        record.line = line;
        field_started = false;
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
            field_started = true;
        } else if (c == separator) {
            record.fields.push_back(std::move(field));
            field.clear();
            field_started = false;
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            ++line;
            end_record();
        } else {
            field.push_back(c);
            field_started = true;
        }
    }
    if (field_started || !field.empty() || !record.fields.empty())
        end_record();
    return records;
}

std::string csv_field(std::string_view value, char separator)
{
    std::string text;
    if (!value.empty() && std::string_view("=+-@\t\r'").find(value[0]) != std::string_view::npos)
        text.push_back('\'');
    text.append(value);
    if (text.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string::npos)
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
    if (!field.empty() && field[0] == '\'')
        field.remove_prefix(1);
    return std::string(field);
}

std::string csv_line(const std::vector<std::string>& values, char separator)
{
    std::string line;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            line.push_back(separator);
        line += csv_field(values[i], separator);
    }
    line += "\r\n";
    return line;
}

}  // namespace zerizo::course
