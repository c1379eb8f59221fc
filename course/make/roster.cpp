#include "course/make/roster.h"

#include <array>
#include <map>
#include <optional>
#include <utility>

#include "course/base/csv.h"
#include "course/base/problem.h"
#include "course/base/text_encoding.h"

namespace zerizo::course {

namespace {

// A cell without the blanks and tabs a spreadsheet leaves around it, and
// without the byte order mark that a second file joined to the first
// brings in front of its first cell.
std::string trimmed(std::string_view text)
{
    static constexpr std::string_view mark = "\xEF\xBB\xBF";
    std::string cell = course::trimmed(text, " \t");
    while (std::string_view(cell).substr(0, mark.size()) == mark)
        cell = course::trimmed(std::string_view(cell).substr(mark.size()), " \t");
    return cell;
}

// The first control character of a UTF-8 text (C0 but the tab, DEL, C1) as
// "U+0000", or an empty text when it has none. A NUL, a line end or an
// escape in an identifier or a name is a damaged export: kept, it would
// stand in course.csv, in folder names and on every page.
std::string control_character(std::string_view text)
{
    static constexpr std::string_view digits = "0123456789ABCDEF";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        unsigned code = 0x100;
        if ((byte < 0x20 && byte != '\t') || byte == 0x7F)
            code = byte;
        else if (byte == 0xC2 && i + 1 < text.size() &&
                 static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                 static_cast<unsigned char>(text[i + 1]) <= 0x9F)
            code = static_cast<unsigned char>(text[i + 1]);
        if (code < 0x100) {
            std::string name = "U+00";
            name.push_back(digits[code / 16]);
            name.push_back(digits[code % 16]);
            return name;
        }
    }
    return {};
}

// The identifier columns, the most preferred first. A column named id
// comes last: in a user export of the learning system it is the system's
// internal number, which the students do not know as theirs; it is the
// identifier only where no other column holds one.
constexpr std::array identifier_columns = {RosterColumn::login, RosterColumn::number,
                                           RosterColumn::email, RosterColumn::id};

// Where each column the course uses stands in the header: the first cell
// that names it.
using ColumnPlaces = std::map<RosterColumn, std::size_t>;

ColumnPlaces column_places(const CsvRecord& header)
{
    ColumnPlaces places;
    for (std::size_t i = 0; i < header.fields.size(); ++i)
        if (const RosterColumn column = column_of(header.fields[i]); column != RosterColumn::none)
            places.emplace(column, i);
    return places;
}

// The place of a column that the header does not have.
constexpr std::size_t absent = std::string::npos;

// The cell of a row in a column, trimmed; empty when the row is shorter or
// the column absent.
std::string cell_at(const CsvRecord& record, std::size_t place)
{
    if (place >= record.fields.size())
        return {};
    return trimmed(record.fields[place]);
}

bool all_empty(const CsvRecord& record)
{
    for (const std::string& field : record.fields)
        if (!trimmed(field).empty())
            return false;
    return true;
}

std::size_t place_of(const ColumnPlaces& places, RosterColumn column)
{
    const auto found = places.find(column);
    return found == places.end() ? absent : found->second;
}

// True when a row below the header has a value in the column that is no
// header cell.
bool holds_values(const std::vector<CsvRecord>& records, std::size_t place)
{
    for (std::size_t r = 1; r < records.size(); ++r)
        if (const std::string cell = cell_at(records[r], place);
            !cell.empty() && column_of(cell) == RosterColumn::none)
            return true;
    return false;
}

std::string line_text(std::size_t line)
{
    return "řádek " + std::to_string(line);
}

// The records of a roster's text, the header first; none when the text is
// no roster at all, with the problem that says why.
std::optional<std::vector<CsvRecord>> roster_records(std::string_view bytes,
                                                     std::vector<std::string>& problems)
{
    const std::string_view text = without_utf8_mark(bytes);
    if (!is_utf8(text)) {
        problems.push_back("soubor není v kódování UTF-8; uložte jej jako CSV UTF-8");
        return std::nullopt;
    }
    const char separator = csv_separator(text);
    // A quote left open takes every later line into one cell: the students
    // behind it would be one student.
    if (const std::size_t open = csv_unclosed_quote_line(text, separator); open != 0) {
        problems.push_back(
            line_text(open) +
            ": uvozovky tu otevírají buňku, kterou už žádné neuzavírají (pohltila by všechny "
            "další řádky); doplňte chybějící uvozovky nebo je smažte");
        return std::nullopt;
    }
    std::vector<CsvRecord> records = parse_csv(text, separator);
    if (records.empty()) {
        problems.push_back("soubor je prázdný: chybí řádek se záhlavím");
        return std::nullopt;
    }
    return records;
}

// The most preferred identifier column that holds an identifier: the
// learning system exports its ID number also when nobody has one. Else
// the most preferred one there is; absent when there is none.
std::size_t identifier_place(const std::vector<CsvRecord>& records, const ColumnPlaces& places)
{
    std::size_t id_place = absent;
    for (const RosterColumn column : identifier_columns) {
        const std::size_t place = place_of(places, column);
        if (place == absent)
            continue;
        if (holds_values(records, place))
            return place;
        if (id_place == absent)
            id_place = place;
    }
    return id_place;
}

// The places of the cells that the course keeps; absent where the header
// has no such column.
struct RosterPlaces {
    std::size_t id = absent;
    std::size_t full = absent;
    std::size_t first = absent;
    std::size_t surname = absent;
    std::size_t email = absent;
    std::size_t key = absent;
};

// The places of the roster's columns; none, with the problem in `roster`,
// when it has no identifier column. A roster without a name is noted.
std::optional<RosterPlaces> kept_places(const std::vector<CsvRecord>& records,
                                        const ColumnPlaces& places, Roster& roster)
{
    RosterPlaces kept;
    kept.id = identifier_place(records, places);
    if (kept.id == absent) {
        roster.problems.push_back(
            line_text(records[0].line) +
            ": záhlaví nemá sloupec s identifikátorem studenta (id, login, uživatelské jméno, "
            "číslo, identifikační číslo nebo e-mail)");
        return std::nullopt;
    }
    kept.email = place_of(places, RosterColumn::email);
    kept.key = place_of(places, RosterColumn::key);
    kept.full = place_of(places, RosterColumn::full_name);
    kept.first = place_of(places, RosterColumn::first_name);
    kept.surname = place_of(places, RosterColumn::surname);
    // "Jméno;Příjmení" and "Name;Surname": a name beside a surname is the
    // first name.
    if (kept.full != absent && kept.surname != absent && kept.first == absent)
        std::swap(kept.full, kept.first);
    if (kept.full == absent && kept.first == absent && kept.surname == absent)
        roster.notes.push_back(
            "seznam nemá sloupec se jménem studenta (name, jméno, celé jméno, nebo křestní "
            "jméno a příjmení); jména zůstanou prázdná");
    return kept;
}

// The name of the student of `record`: the whole name, or the first name
// and the surname joined.
std::string name_of(const CsvRecord& record, const RosterPlaces& kept)
{
    if (kept.full != absent)
        return cell_at(record, kept.full);
    std::string name = cell_at(record, kept.first);
    const std::string surname = cell_at(record, kept.surname);
    if (!name.empty() && !surname.empty())
        name += ' ';
    return name + surname;
}

// The first of the kept cells of `record` that holds a control character,
// told for a person; none when none does.
Problem control_fault(const CsvRecord& record, const RosterPlaces& kept)
{
    const std::pair<std::size_t, const char*> kept_cells[] = {
        {kept.id, "identifikátor"}, {kept.full, "jméno"},  {kept.first, "jméno"},
        {kept.surname, "příjmení"}, {kept.email, "e-mail"}, {kept.key, "heslo"},
    };
    for (const auto& [place, what] : kept_cells) {
        if (place >= record.fields.size())
            continue;
        const std::string code = control_character(record.fields[place]);
        if (!code.empty()) {
            std::string fault = what;
            fault.append(" obsahuje řídicí znak ").append(code);
            fault.append(" (poškozený export?); opravte buňku v tabulce");
            return fault;
        }
    }
    return {};
}

// Why the row `record` of the student `id` is no student, for a person;
// none when it is one. `first_line_of` holds the line of each identifier
// met, and gets this one's.
Problem line_fault(const CsvRecord& record, const std::string& id, const RosterPlaces& kept,
                   std::map<std::string, std::size_t>& first_line_of)
{
    if (column_of(id) != RosterColumn::none)
        return "záhlaví seznamu se tu opakuje (dva spojené exporty?); smažte tento řádek";
    if (Problem fault = control_fault(record, kept))
        return fault;
    if (id.empty())
        return "chybí identifikátor studenta";
    const auto [earlier, fresh] = first_line_of.emplace(id, record.line);
    if (!fresh)
        return "student „" + id + "“ je už na řádku " + std::to_string(earlier->second);
    return {};
}

}  // namespace

RosterColumn column_of(std::string_view header_cell)
{
    static const std::map<std::string, RosterColumn> names = {
        {"id", RosterColumn::id},
        {"login", RosterColumn::login},
        {"username", RosterColumn::login},
        {"uzivatelskejmeno", RosterColumn::login},
        {"idnumber", RosterColumn::number},
        {"identifikacnicislo", RosterColumn::number},
        {"cislo", RosterColumn::number},
        {"email", RosterColumn::email},
        {"emailaddress", RosterColumn::email},
        {"emailovaadresa", RosterColumn::email},
        {"name", RosterColumn::full_name},
        {"jmeno", RosterColumn::full_name},
        {"fullname", RosterColumn::full_name},
        {"celejmeno", RosterColumn::full_name},
        {"firstname", RosterColumn::first_name},
        {"krestnijmeno", RosterColumn::first_name},
        {"surname", RosterColumn::surname},
        {"lastname", RosterColumn::surname},
        {"prijmeni", RosterColumn::surname},
        {"key", RosterColumn::key},
        {"heslo", RosterColumn::key},
        {"klic", RosterColumn::key},
    };
    const auto found = names.find(header_key(header_cell));
    return found == names.end() ? RosterColumn::none : found->second;
}

Roster read_roster(std::string_view bytes)
{
    Roster roster;
    const std::optional<std::vector<CsvRecord>> records = roster_records(bytes, roster.problems);
    if (!records)
        return roster;
    const ColumnPlaces places = column_places(records->front());
    const std::optional<RosterPlaces> kept = kept_places(*records, places, roster);
    if (!kept)
        return roster;
    std::map<std::string, std::size_t> first_line_of;
    for (std::size_t r = 1; r < records->size(); ++r) {
        const CsvRecord& record = (*records)[r];
        if (all_empty(record))
            continue;
        RosterLine line;
        line.line = record.line;
        line.id = cell_at(record, kept->id);
        if (const Problem fault = line_fault(record, line.id, *kept, first_line_of)) {
            roster.problems.push_back(line_text(line.line) + ": " + *fault);
            continue;
        }
        line.name = name_of(record, *kept);
        line.email = cell_at(record, kept->email);
        line.key = cell_at(record, kept->key);
        roster.lines.push_back(std::move(line));
    }
    return roster;
}

}  // namespace zerizo::course
