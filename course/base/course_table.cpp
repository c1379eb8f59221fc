#include "course/base/course_table.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "course/base/csv.h"
#include "course/base/safe_name.h"

namespace zerizo::course {


namespace {

const std::vector<std::string> course_columns = {"id",     "name",       "key",  "value", "variant",
                                                 "folder", "roster_key", "email"};

// The columns of an older course.csv, which has no email: every row has them.
constexpr std::size_t columns_without_email = 7;

}  // namespace

std::string course_table_header()
{
    return csv_line(course_columns, ',');
}

std::string course_table_row(const CourseStudent& s)
{
    return csv_line(
        {s.id, s.name, s.key, std::to_string(s.value), std::to_string(s.variant), s.folder,
         s.roster_key, s.email},
        ',');
}

CourseTable read_course_table(std::string_view bytes)
{
    CourseTable table;
    std::map<std::string, std::size_t> row_of;  // identifier -> its place in students
    const std::vector<CsvRecord> records = parse_csv(bytes, ',');
    table.without_email = !records.empty() && records[0].fields.size() < course_columns.size();
    for (std::size_t r = 1; r < records.size(); ++r) {
        const std::vector<std::string>& f = records[r].fields;
        const std::string where = "course.csv, řádek " + std::to_string(records[r].line);
        if (f.size() < columns_without_email) {
            table.problems.push_back(where + ": chybí sloupce");
            continue;
        }
        CourseStudent s;
        s.id = csv_value(f[0]);
        s.name = csv_value(f[1]);
        s.key = csv_value(f[2]);
        s.folder = csv_value(f[5]);
        s.roster_key = csv_value(f[6]);
        if (f.size() > columns_without_email)
            s.email = csv_value(f[7]);
        try {
            const unsigned long value = std::stoul(f[3]);
            const unsigned long variant = std::stoul(f[4]);
            if (value > 32767 || variant < 1 || variant > 3)
                throw std::out_of_range("value");
            s.value = static_cast<std::uint16_t>(value);
            s.variant = static_cast<unsigned>(variant);
        } catch (const std::exception&) {
            table.problems.push_back(where + ": hodnota nebo varianta není číslo zadání");
            continue;
        }
        if (s.folder.empty() || s.folder != safe_name(s.folder)) {
            table.problems.push_back(where + ": název složky „" + s.folder + "“ není bezpečný");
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
