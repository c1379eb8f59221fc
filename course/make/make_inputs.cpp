/*
 * Gathers what a make starts from and turns a read that stops it into a message on `err` plus an
 * exit code in `stop` or an empty optional. The roster, the templates, the figure and the student
 * page go through read_regular_file with a byte limit, while course.csv goes through
 * read_whole_file. The functions share no state. read_student_folders needs the finished plan, so
 * it can run only after the roster and the course table have been read and passed to plan_course.
 */
#include "course/make/make_inputs.h"

#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "common/file_facts.h"
#include "course/base/files.h"
#include "course/make/key_word_note.h"

namespace zerizo::course {

namespace fs = std::filesystem;

namespace {

// The most bytes a roster, a template or the figure may have.
constexpr std::size_t largest_input = 64u << 20;

// False also when the path cannot be examined: the error code form of fs::exists does not throw
// for that, and the error is dropped.
bool present(const fs::path& path)
{
    std::error_code ignored;
    return fs::exists(path, ignored);
}

}  // namespace

RosterRead read_roster_file(const fs::path& path, std::ostream& err)
{
    RosterRead read;
    // A roster is a regular file of a size a class can have: a pipe is not
    // waited for, a device not read without end.
    const FileBytes bytes = read_regular_file(path, largest_input);
    if (bytes.outcome != ReadOutcome::read) {
        err << "course make: seznam studentů: " << bytes.problem << "\n";
        // A missing file or a failed read gives `failed`; every other outcome but `read` gives
        // `refused`.
        read.stop = bytes.outcome == ReadOutcome::failed || bytes.outcome == ReadOutcome::missing
                        ? exit_code::failed
                        : exit_code::refused;
        return read;
    }
    read.roster = read_roster(bytes.bytes);
    for (const std::string& note : read.roster.notes)
        err << "course make: " << text_of(path) << ", " << note << "\n";
    // All problems are told before the roster is refused, so a person can mend them in one go.
    // Notes alone leave `stop` at done.
    for (const std::string& problem : read.roster.problems)
        err << "course make: " << text_of(path) << ", " << problem << "\n";
    if (!read.roster.problems.empty())
        read.stop = exit_code::refused;
    return read;
}

CourseRead read_course_folder(const fs::path& folder, std::ostream& err)
{
    CourseRead read;
    const fs::path table_path = folder / course_table_name;
    // No table is a normal start: the defaults go back, with `stop` at done, `found` at none and
    // no students.
    if (!present(table_path))
        return read;
    const std::optional<std::string> bytes = read_whole_file(table_path);
    if (!bytes) {
        err << "course make: " << text_of(table_path) << " nelze přečíst\n";
        read.stop = exit_code::failed;
        return read;
    }
    CourseTable table = read_course_table(*bytes);
    for (const std::string& problem : table.problems)
        err << "course make: " << problem << "\n";
    // On this path only `stop` is set. The students and lengths keep their defaults and look like
    // those of an empty course, so a caller must check `stop` first.
    if (!table.problems.empty()) {
        read.stop = exit_code::refused;
        return read;
    }
    read.students = std::move(table.students);
    read.whole = table.whole;
    read.cut_line = table.cut_line;
    read.committed = table.committed;
    // The order of the tests decides: a table that lacks both the e-mails and the ends is reported
    // as without_email.
    if (table.whole == 0)
        read.found = TableFound::none;
    else if (table.without_email)
        read.found = TableFound::without_email;
    else if (table.without_ends)
        read.found = TableFound::without_ends;
    else
        read.found = TableFound::current;
    return read;
}

std::optional<SheetInputs> read_sheet_inputs(const fs::path& templates, std::ostream& err)
{
    SheetInputs inputs;
    // `v` pairs a file name with its slot, so both arrays must keep the same order. The first
    // template that does not read ends the call, and those already read are dropped.
    for (std::size_t v = 0; v < inputs.templates.size(); ++v) {
        const fs::path path = templates / std::string(file_name::templates[v]);
        FileBytes bytes = read_regular_file(path, largest_input);
        if (bytes.outcome != ReadOutcome::read) {
            err << "course make: šablona: " << bytes.problem << "\n";
            return std::nullopt;
        }
        inputs.templates[v] = std::move(bytes.bytes);
    }
    FileBytes figure = read_regular_file(templates / "figure.png", largest_input);
    if (figure.outcome == ReadOutcome::read)
        inputs.figure = std::move(figure.bytes);
    else
        err << "course make: obrázek: " << figure.problem << "; listy budou bez něj\n";
    return inputs;
}

std::optional<std::string> read_student_page(const fs::path& templates, std::ostream& err)
{
    FileBytes page = read_regular_file(templates / std::string(web_page_name), largest_input);
    // The move is needed: a member of a local is not moved by a plain return, so the page would be
    // copied.
    if (page.outcome == ReadOutcome::read)
        return std::move(page.bytes);
    if (page.outcome != ReadOutcome::missing)
        err << "course make: stránka pro studenty: " << page.problem << "; třída bude bez ní\n";
    return std::nullopt;
}

std::vector<StudentFolder> read_student_folders(const fs::path& folder, const Plan& plan)
{
    std::vector<StudentFolder> found;
    found.reserve(plan.students.size());
    for (const Planned& p : plan.students) {
        // The values go in by position, so their order matters. The last one, `left_key`, starts
        // empty.
        StudentFolder f{present(folder / sheet_place(p.student)),
                        present(folder / key_word_note_place(p.student)),
                        present(folder / solution_folder_place(p.student) /
                                std::string(file_name::solution)),
                        present(folder / worked_solution_place(p.student)),
                        {}};
        // The note of a student the course has speaks of the assignment
        // of his row, which the settled part of the collections holds.
        if (p.make && p.new_in_course && f.key_word_note) {
            // A note is a few hundred bytes; a longer file is none.
            const FileBytes note =
                read_regular_file(folder / key_word_note_place(p.student), 4096);
            // A note that does not read is not told and leaves `left_key` empty, as if no key word
            // had been left.
            if (note.outcome == ReadOutcome::read)
                f.left_key = key_word_in_note(note.bytes);
        }
        // One entry is added for every planned student, so found[i] belongs to plan.students[i].
        found.push_back(std::move(f));
    }
    return found;
}

}  // namespace zerizo::course
