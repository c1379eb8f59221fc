#include "course/make/make_inputs.h"

#include <string>
#include <system_error>
#include <utility>

#include "common/file_facts.h"
#include "course/base/files.h"

namespace zerizo::course {

namespace fs = std::filesystem;

namespace {

bool present(const fs::path& path)
{
    std::error_code ignored;
    return fs::exists(path, ignored);
}

}  // namespace

RosterRead read_roster_file(const fs::path& path, std::ostream& err)
{
    RosterRead read;
    const std::optional<std::string> bytes = read_whole_file(path);
    if (!bytes) {
        err << "course make: seznam studentů " << text_of(path) << " nelze přečíst\n";
        read.stop = exit_code::failed;
        return read;
    }
    read.roster = read_roster(*bytes);
    for (const std::string& note : read.roster.notes)
        err << "course make: " << text_of(path) << ", " << note << "\n";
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
    if (!table.problems.empty()) {
        read.stop = exit_code::refused;
        return read;
    }
    read.students = std::move(table.students);
    read.found = table.without_email ? TableFound::without_email : TableFound::current;
    return read;
}

std::optional<SheetInputs> read_sheet_inputs(const fs::path& templates, std::ostream& err)
{
    SheetInputs inputs;
    for (std::size_t v = 0; v < inputs.templates.size(); ++v) {
        const fs::path path = templates / std::string(file_name::templates[v]);
        std::optional<std::string> bytes = read_whole_file(path);
        if (!bytes) {
            err << "course make: šablona " << text_of(path) << " nelze přečíst\n";
            return std::nullopt;
        }
        inputs.templates[v] = std::move(*bytes);
    }
    inputs.figure = read_whole_file(templates / "figure.png");
    if (!inputs.figure)
        err << "course make: obrázek " << text_of(templates / "figure.png")
            << " chybí; listy budou bez něj\n";
    return inputs;
}

std::vector<StudentFolder> read_student_folders(const fs::path& folder, const Plan& plan)
{
    std::vector<StudentFolder> found;
    found.reserve(plan.students.size());
    for (const Planned& p : plan.students)
        found.push_back({present(folder / sheet_place(p.student)),
                         present(folder / solution_folder_place(p.student)),
                         present(folder / worked_solution_place(p.student))});
    return found;
}

}  // namespace zerizo::course
