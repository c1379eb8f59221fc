#include "course/make/roster.h"

#include <map>
#include <set>

#include "course/base/csv.h"
#include "course/base/text_encoding.h"

namespace zerizo::course {

namespace {

// A cell without the blanks and tabs a spreadsheet leaves around it.
std::string trimmed(std::string_view text)
{
    return course::trimmed(text, " \t");
}

}  // namespace

std::string column_of(std::string_view header_cell)
{
    static const std::map<std::string, std::string> names = {
        {"id", "id"},     {"login", "id"}, {"email", "id"}, {"e-mail", "id"},
        {"cislo", "id"},  {"name", "name"}, {"jmeno", "name"}, {"key", "key"},
        {"heslo", "key"},
    };
    const auto found = names.find(ascii_lower(transliterated(trimmed(header_cell))));
    return found == names.end() ? std::string() : found->second;
}

Roster read_roster(std::string_view bytes)
{
    Roster roster;
    const std::string_view text = without_utf8_mark(bytes);
    if (!is_utf8(text)) {
        roster.problems.push_back("soubor není v kódování UTF-8; uložte jej jako CSV UTF-8");
        return roster;
    }
    const std::vector<CsvRecord> records = parse_csv(text, csv_separator(text));
    if (records.empty()) {
        roster.problems.push_back("soubor je prázdný: chybí řádek se záhlavím");
        return roster;
    }
    std::map<std::string, std::size_t> column;
    for (std::size_t i = 0; i < records[0].fields.size(); ++i) {
        const std::string name = column_of(records[0].fields[i]);
        if (!name.empty() && column.count(name) == 0)
            column[name] = i;
    }
    if (column.count("id") == 0) {
        roster.problems.push_back(
            "řádek 1: záhlaví nemá sloupec s identifikátorem studenta (id, login, email "
            "nebo cislo)");
        return roster;
    }
    const auto cell = [&](const CsvRecord& record, const char* name) {
        const auto at = column.find(name);
        if (at == column.end() || at->second >= record.fields.size())
            return std::string();
        return trimmed(record.fields[at->second]);
    };
    std::map<std::string, std::size_t> first_line_of;
    for (std::size_t r = 1; r < records.size(); ++r) {
        RosterLine line;
        line.line = records[r].line;
        line.id = cell(records[r], "id");
        line.name = cell(records[r], "name");
        line.key = cell(records[r], "key");
        if (line.id.empty()) {
            roster.problems.push_back("řádek " + std::to_string(line.line) +
                                      ": chybí identifikátor studenta");
            continue;
        }
        const auto [earlier, fresh] = first_line_of.emplace(line.id, line.line);
        if (!fresh) {
            roster.problems.push_back("řádek " + std::to_string(line.line) + ": student „" +
                                      line.id + "“ je už na řádku " +
                                      std::to_string(earlier->second));
            continue;
        }
        roster.lines.push_back(std::move(line));
    }
    return roster;
}

}  // namespace zerizo::course
