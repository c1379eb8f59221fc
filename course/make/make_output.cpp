#include "course/make/make_output.h"

#include <fstream>
#include <optional>
#include <system_error>
#include <utility>

#include "common/file_facts.h"
#include "common/output_file.h"
#include "course/base/course_table.h"
#include "course/base/exit_codes.h"
#include "course/base/files.h"
#include "generator/output/output_file.h"

namespace zerizo::course {

namespace fs = std::filesystem;

namespace {

// The bytes at the end of a file, at most `count` of them; empty when it
// does not exist.
std::string file_tail(const fs::path& path, std::size_t count)
{
    const std::optional<std::string> bytes = read_whole_file(path);
    if (!bytes)
        return {};
    return bytes->size() > count ? bytes->substr(bytes->size() - count) : *bytes;
}

}  // namespace

std::string write_student_files(const fs::path& folder, const StudentFiles& files)
{
    for (const StudentFile& file : files.files) {
        const fs::path path = folder / file.place;
        std::error_code failure;
        fs::create_directories(path.parent_path(), failure);
        if (std::string problem = write_file_whole(path, file.bytes); !problem.empty())
            return problem;
    }
    return {};
}

int write_class_files(const fs::path& folder, ClassFiles files,
                      const std::vector<std::string>& problems, std::ostream& err)
{
    const fs::path sheet_log = folder / std::string(file_name::sheet_log);
    const fs::path solution_log = folder / std::string(file_name::solution_log);
    const fs::path table_path = folder / course_table_name;
    OutputFile sheets;
    OutputFile solutions;
    std::ofstream table_rows;
    auto next = files.additions.begin();
    for (std::size_t i = 0; i < problems.size(); ++i) {
        if (!problems[i].empty()) {
            err << "course make: " << problems[i] << "\n";
            return exit_code::failed;
        }
        if (next == files.additions.end() || next->student != i)
            continue;
        ClassAddition& addition = *next;
        if (next == files.additions.begin()) {
            for (auto [file, path] : {std::pair{&sheets, &sheet_log}, {&solutions, &solution_log}})
                if (const Outcome stop = open_append_or_create(*file, text_of(*path),
                                                               place::report_open)) {
                    err << "course make: sbírku " << text_of(*path) << " nelze otevřít (chyba "
                        << stop->code << ")\n";
                    return exit_code::failed;
                }
            const std::string sheets_end = file_tail(sheet_log, addition.sheet.size());
            const std::string solutions_end = file_tail(solution_log, addition.block.size());
            addition = resumed(std::move(addition), sheets_end, solutions_end);
            table_rows.open(table_path, std::ios::binary | std::ios::app);
            table_rows << files.table_start;
        }
        ++next;
        if (sheets.write_all(addition.sheet) != 0 || solutions.write_all(addition.block) != 0) {
            err << "course make: do sbírek ve složce " << text_of(folder)
                << " nelze zapisovat\n";
            return exit_code::failed;
        }
        // A later row of an identifier takes the place of an earlier one.
        table_rows << addition.row << std::flush;
        if (!table_rows) {
            err << "course make: do " << text_of(table_path) << " nelze zapisovat\n";
            return exit_code::failed;
        }
    }
    table_rows.close();
    if (sheets.close() != 0 || solutions.close() != 0) {
        err << "course make: sbírky ve složce " << text_of(folder) << " nelze uzavřít\n";
        return exit_code::failed;
    }
    if (files.table) {
        if (const std::string failed = write_file_whole(table_path, *files.table);
            !failed.empty()) {
            err << "course make: " << failed << "\n";
            return exit_code::failed;
        }
    }
    return exit_code::done;
}

}  // namespace zerizo::course
