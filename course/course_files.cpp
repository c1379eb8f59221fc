/*
 * Converts the students of a course to and from the text of course.csv, and does the file work
 * around it. The table functions handle bytes only, and a bad row becomes a problem while the rest
 * are still read. The disk functions report failure through their result: a message, a missing
 * value or, for the lock, a stored problem that the caller must look at before relying on it.
 */
#include "course/course_files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <set>
#include <system_error>

#include "course/csv.h"
#include "course/safe_name.h"

namespace zerizo::course {

namespace fs = std::filesystem;

namespace {

// The order is shared with course_table_row and with the field indexes in read_course_table, so a
// change here needs both changed. The count is also the least number of fields a row may have.
const std::vector<std::string> course_columns = {"id",      "name",   "key",       "value",
                                                 "variant", "folder", "roster_key"};

std::string system_message(int err)
{
    return std::error_code(err, std::generic_category()).message();
}

}  // namespace

std::string course_table_header()
{
    return csv_line(course_columns, ',');
}

std::string course_table_row(const CourseStudent& s)
{
    return csv_line(
        {s.id, s.name, s.key, std::to_string(s.value), std::to_string(s.variant), s.folder,
         s.roster_key},
        ',');
}

CourseTable read_course_table(std::string_view bytes)
{
    CourseTable table;
    const std::vector<CsvRecord> records = parse_csv(bytes, ',');
    // Record 0 is taken as the header and skipped without comparing its names; empty input
    // therefore gives an empty table.
    for (std::size_t r = 1; r < records.size(); ++r) {
        const std::vector<std::string>& f = records[r].fields;
        const std::string where = "course.csv, řádek " + std::to_string(records[r].line);
        if (f.size() < course_columns.size()) {
            table.problems.push_back(where + ": chybí sloupce");
            continue;
        }
        CourseStudent s;
        s.id = csv_value(f[0]);
        s.name = csv_value(f[1]);
        s.key = csv_value(f[2]);
        s.folder = csv_value(f[5]);
        s.roster_key = csv_value(f[6]);
        try {
            const unsigned long value = std::stoul(f[3]);
            const unsigned long variant = std::stoul(f[4]);
            // A value runs from 0 to 32767 and a variant from 1 to 3. The check comes before the
            // narrowing casts: 65537 would otherwise become 1 in 16 bits. A "-1" is caught too,
            // since stoul wraps it to a huge number.
            if (value > 32767 || variant < 1 || variant > 3)
                throw std::out_of_range("value");
            s.value = static_cast<std::uint16_t>(value);
            s.variant = static_cast<unsigned>(variant);
        } catch (const std::exception&) {
            // Text that is no number, a number too large for stoul and the range check above all
            // end here.
            table.problems.push_back(where + ": hodnota nebo varianta není číslo zadání");
            continue;
        }
        // The name must be one that safe_name leaves unchanged, because it comes from a file and
        // serves as a folder name.
        if (s.folder.empty() || s.folder != safe_name(s.folder)) {
            table.problems.push_back(where + ": název složky „" + s.folder + "“ není bezpečný");
            continue;
        }
        // A later row of an identifier takes the place of an earlier one:
        // rows are added one by one while a class is made.
        const auto same = std::find_if(table.students.begin(), table.students.end(),
                                       [&](const CourseStudent& t) { return t.id == s.id; });
        if (same != table.students.end())
            *same = std::move(s);
        else
            table.students.push_back(std::move(s));
    }
    return table;
}

std::string text_of(const fs::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::string write_file_whole(const fs::path& path, std::string_view bytes)
{
    // Beside the target, so that the rename stays within one folder.
    const fs::path temporary = fs::path(path).concat(".tmp");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing writes out what is still buffered, so a full disk may show only here; the test
        // has to follow it and precede the rename.
        out.close();
        if (!out)
            return "nelze zapsat soubor " + text_of(temporary) + ": " + system_message(errno);
    }
    std::error_code failure;
    fs::rename(temporary, path, failure);
    if (failure)
        return "nelze přejmenovat " + text_of(temporary) + " na " + text_of(path) + ": " +
               failure.message();
    return {};
}

std::string append_to_file(const fs::path& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out)
        return "nelze připsat do souboru " + text_of(path) + ": " + system_message(errno);
    return {};
}

std::optional<std::string> read_whole_file(const fs::path& path, std::size_t most)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes;
    char buffer[65536];
    while (in && bytes.size() < most) {
        // With `most` at 100000 the first pass asks for 65536 bytes and the second for 34464. A
        // short read at the end of the file sets the stream's fail state and ends the loop.
        in.read(buffer, static_cast<std::streamsize>(std::min(sizeof buffer, most - bytes.size())));
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
    }
    // Reaching the end is no error, so only bad() counts; an empty file gives an empty string, not
    // a missing value.
    if (in.bad())
        return std::nullopt;
    return bytes;
}

CourseLock::CourseLock(const fs::path& folder)
{
    std::error_code failure;
    // A folder that already exists is no failure.
    fs::create_directories(folder, failure);
    if (failure) {
        problem_ = "nelze vytvořit složku " + text_of(folder) + ": " + failure.message();
        return;
    }
    const std::string path = text_of(folder / lock_file_name);
    int err = file_.open_or_make(path);
    // The lock is tried only on a file that opened; either error number ends in the same message.
    if (err == 0)
        err = file_.lock_exclusive();
    if (err != 0)
        problem_ = "nelze zamknout složku kurzu (" + path + "): " + system_message(err);
}

CourseLock::~CourseLock()
{
    // Closing gives the lock back; a failure of it changes nothing.
    static_cast<void>(file_.close());
}

}  // namespace zerizo::course
