#include "course/make/roster.h"

#include <array>
#include <map>
#include <utility>

#include "course/base/csv.h"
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
    const std::string_view text = without_utf8_mark(bytes);
    if (!is_utf8(text)) {
        roster.problems.push_back("soubor není v kódování UTF-8; uložte jej jako CSV UTF-8");
        return roster;
    }
    const char separator = csv_separator(text);
    // A quote left open takes every later line into one cell: the students
    // behind it would be one student.
    if (const std::size_t open = csv_unclosed_quote_line(text, separator); open != 0) {
        roster.problems.push_back(
            line_text(open) +
            ": uvozovky tu otevírají buňku, kterou už žádné neuzavírají (pohltila by všechny "
            "další řádky); doplňte chybějící uvozovky nebo je smažte");
        return roster;
    }
    const std::vector<CsvRecord> records = parse_csv(text, separator);
    if (records.empty()) {
        roster.problems.push_back("soubor je prázdný: chybí řádek se záhlavím");
        return roster;
    }
    const ColumnPlaces places = column_places(records[0]);

    // The most preferred identifier column that holds an identifier: the
    // learning system exports its ID number also when nobody has one.
    std::size_t id_place = absent;
    for (const RosterColumn column : identifier_columns) {
        const std::size_t place = place_of(places, column);
        if (place == absent)
            continue;
        if (holds_values(records, place)) {
            id_place = place;
            break;
        }
        if (id_place == absent)
            id_place = place;
    }
    if (id_place == absent) {
        roster.problems.push_back(
            line_text(records[0].line) +
            ": záhlaví nemá sloupec s identifikátorem studenta (id, login, uživatelské jméno, "
            "číslo, identifikační číslo nebo e-mail)");
        return roster;
    }
    const std::size_t email_place = place_of(places, RosterColumn::email);
    const std::size_t key_place = place_of(places, RosterColumn::key);
    std::size_t full_place = place_of(places, RosterColumn::full_name);
    std::size_t first_place = place_of(places, RosterColumn::first_name);
    const std::size_t surname_place = place_of(places, RosterColumn::surname);
    // "Jméno;Příjmení" and "Name;Surname": a name beside a surname is the
    // first name.
    if (full_place != absent && surname_place != absent && first_place == absent)
        std::swap(full_place, first_place);
    if (full_place == absent && first_place == absent && surname_place == absent)
        roster.notes.push_back(
            "seznam nemá sloupec se jménem studenta (name, jméno, celé jméno, nebo křestní "
            "jméno a příjmení); jména zůstanou prázdná");

    const auto name_of = [&](const CsvRecord& record) {
        if (full_place != absent)
            return cell_at(record, full_place);
        std::string name = cell_at(record, first_place);
        const std::string surname = cell_at(record, surname_place);
        if (!name.empty() && !surname.empty())
            name += ' ';
        return name + surname;
    };

    // The cells that the course keeps, each with what it holds, for a person.
    const std::pair<std::size_t, const char*> kept_cells[] = {
        {id_place, "identifikátor"}, {full_place, "jméno"},  {first_place, "jméno"},
        {surname_place, "příjmení"}, {email_place, "e-mail"}, {key_place, "heslo"},
    };
    // The first of them in `record` that holds a control character, told
    // for a person; empty when none does.
    const auto control_fault = [&](const CsvRecord& record) {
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
        return std::string();
    };

    std::map<std::string, std::size_t> first_line_of;
    for (std::size_t r = 1; r < records.size(); ++r) {
        const CsvRecord& record = records[r];
        if (all_empty(record))
            continue;
        RosterLine line;
        line.line = record.line;
        line.id = cell_at(record, id_place);
        if (column_of(line.id) != RosterColumn::none) {
            roster.problems.push_back(line_text(line.line) +
                                      ": záhlaví seznamu se tu opakuje (dva spojené exporty?); "
                                      "smažte tento řádek");
            continue;
        }
        if (const std::string fault = control_fault(record); !fault.empty()) {
            roster.problems.push_back(line_text(line.line) + ": " + fault);
            continue;
        }
        if (line.id.empty()) {
            roster.problems.push_back(line_text(line.line) + ": chybí identifikátor studenta");
            continue;
        }
        const auto [earlier, fresh] = first_line_of.emplace(line.id, line.line);
        if (!fresh) {
            roster.problems.push_back(line_text(line.line) + ": student „" + line.id +
                                      "“ je už na řádku " + std::to_string(earlier->second));
            continue;
        }
        line.name = name_of(record);
        line.email = cell_at(record, email_place);
        line.key = cell_at(record, key_place);
        roster.lines.push_back(std::move(line));
    }
    return roster;
}

}  // namespace zerizo::course
