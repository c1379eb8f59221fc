#include "course/base/course_table.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "course/base/csv.h"
#include "course/base/safe_name.h"
#include "course/base/text_encoding.h"

namespace zerizo::course {


namespace {

const std::vector<std::string> course_columns = {
    "id",     "name",       "key",   "value",          "variant",
    "folder", "roster_key", "email", "zerizo_z_bytes", "zerizo_v_bytes"};

// The columns of an older course.csv, which has no email: every row has them.
constexpr std::size_t columns_without_email = 7;
// The columns in front of the lengths of the collections.
constexpr std::size_t columns_without_ends = 8;

// A length of a collection as a row holds it; empty when there is none.
std::string length_text(const std::optional<CollectionEnds>& ends, bool sheets)
{
    if (!ends)
        return {};
    return std::to_string(sheets ? ends->sheets : ends->solutions);
}

// A number as a row holds it (a length of a collection, the value or the
// variant of an assignment): decimal digits only, the whole cell.
std::optional<std::uint64_t> number_of(std::string_view cell)
{
    std::uint64_t value = 0;
    const char* end = cell.data() + cell.size();
    const auto [stop, failure] = std::from_chars(cell.data(), end, value);
    if (cell.empty() || failure != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

// The bytes of a table in front of its last row when a stopped write left
// that row cut: no line end behind its last cell (a quoted cell left open
// runs to the end of the text). Empty lines behind a row are no row; a
// text of no record at all is no table.
std::size_t whole_part(std::string_view bytes)
{
    const std::vector<CsvPlacedRecord> records = parse_placed_csv(bytes, ',');
    if (records.empty())
        return 0;
    const CsvPlacedRecord& last = records.back();
    if (bytes.find('\n', last.spans.back().end) != std::string_view::npos)
        return bytes.size();
    return last.spans.front().begin;
}

// The student of a row of course.csv, or why it is none, for a person.
// The lengths of the collections that it records count in `committed`
// once they read, whatever the rest of the row holds.
std::string student_of_row(const std::vector<std::string>& f, CourseStudent& s,
                           std::optional<CollectionEnds>& committed)
{
    if (f.size() < columns_without_email)
        return "chybí sloupce";
    s.id = csv_value(f[0]);
    s.name = csv_value(f[1]);
    s.key = csv_value(f[2]);
    s.folder = csv_value(f[5]);
    s.roster_key = csv_value(f[6]);
    if (f.size() > columns_without_email)
        s.email = csv_value(f[7]);
    if (f.size() > columns_without_ends + 1 && !(f[8].empty() && f[9].empty())) {
        const std::optional<std::uint64_t> sheets = number_of(f[8]);
        const std::optional<std::uint64_t> solutions = number_of(f[9]);
        if (!sheets || !solutions)
            return "délka sbírky není číslo";
        s.ends = CollectionEnds{*sheets, *solutions};
        CollectionEnds& known = committed ? *committed : committed.emplace(*s.ends);
        known.sheets = std::max(known.sheets, *sheets);
        known.solutions = std::max(known.solutions, *solutions);
    }
    const std::optional<std::uint64_t> value = number_of(f[3]);
    const std::optional<std::uint64_t> variant = number_of(f[4]);
    if (!value || !variant || *value > 32767 || *variant < 1 || *variant > 3)
        return "hodnota nebo varianta není číslo zadání";
    s.value = static_cast<std::uint16_t>(*value);
    s.variant = static_cast<unsigned>(*variant);
    if (!is_safe_name(s.folder))
        return "název složky „" + s.folder + "“ není bezpečný";
    return {};
}

}  // namespace

std::string course_table_header()
{
    return csv_line(course_columns, ',');
}

std::string course_table_row(const CourseStudent& s)
{
    return csv_line({s.id, s.name, s.key, std::to_string(s.value), std::to_string(s.variant),
                     s.folder, s.roster_key, s.email, length_text(s.ends, true),
                     length_text(s.ends, false)},
                    ',');
}

std::string course_table_text(const std::vector<CourseStudent>& students)
{
    std::string table = course_table_header();
    for (const CourseStudent& s : students)
        table += course_table_row(s);
    return table;
}

CourseTable read_course_table(std::string_view bytes)
{
    CourseTable table;
    std::map<std::string, std::size_t> row_of;  // identifier -> its place in students
    std::map<std::string, std::string> folder_owner;  // folder in lower case -> identifier
    table.whole = whole_part(bytes);
    if (bytes.find_first_not_of("\r\n", table.whole) != std::string_view::npos) {
        const std::string_view front = bytes.substr(0, table.whole);
        table.cut_line = static_cast<std::size_t>(std::count(front.begin(), front.end(), '\n')) + 1;
    }
    const std::vector<CsvRecord> records = parse_csv(bytes.substr(0, table.whole), ',');
    table.without_email = !records.empty() && records[0].fields.size() < columns_without_ends;
    table.without_ends = !records.empty() && records[0].fields.size() < course_columns.size();
    for (std::size_t r = 1; r < records.size(); ++r) {
        const std::string where = "course.csv, řádek " + std::to_string(records[r].line);
        CourseStudent s;
        if (const std::string problem = student_of_row(records[r].fields, s, table.committed);
            !problem.empty()) {
            table.problems.push_back(where);
            table.problems.back().append(": ").append(problem);
            continue;
        }
        // Windows and macOS take names that differ only in case for one.
        const auto [twin, own_folder] = folder_owner.emplace(ascii_lower(s.folder), s.id);
        if (!own_folder && twin->second != s.id) {
            table.problems.push_back(where + ": složku „" + s.folder + "“ má už student „" +
                                     twin->second + "“");
            continue;
        }
        // A later row of an identifier takes the place of an earlier one:
        // rows are added one by one while a class is made.
        const auto [same, fresh] = row_of.emplace(s.id, table.students.size());
        if (fresh)
            table.students.push_back(std::move(s));
        else
            table.students[same->second] = std::move(s);
    }
    return table;
}

}  // namespace zerizo::course
