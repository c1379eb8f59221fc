#include "course/make/class_collections.h"

#include <utility>

namespace zerizo::course {

namespace {

bool ends_with(std::string_view text, std::string_view tail)
{
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

}  // namespace

ClassFiles class_files(const Plan& plan, const std::vector<StudentFiles>& made, TableFound found)
{
    ClassFiles files;
    for (std::size_t i = 0; i < plan.students.size(); ++i)
        if (plan.students[i].make)
            files.additions.push_back({i, made[i].collection_sheet, made[i].collection_block,
                                       course_table_row(plan.students[i].student)});
    if (found == TableFound::none)
        files.table_start = course_table_header();
    const bool rewrite = plan.table_changes ||
                         (found == TableFound::none && files.additions.empty()) ||
                         (found == TableFound::without_email && !files.additions.empty());
    if (rewrite) {
        // The table of the roster as it now is: in its order, without the
        // students who left.
        std::string table = course_table_header();
        for (const Planned& p : plan.students)
            table += course_table_row(p.student);
        files.table = std::move(table);
    }
    return files;
}

ClassAddition resumed(ClassAddition first, std::string_view sheets_end,
                      std::string_view solutions_end)
{
    if (ends_with(sheets_end, first.sheet))
        first.sheet.clear();
    if (ends_with(solutions_end, first.block))
        first.block.clear();
    return first;
}

}  // namespace zerizo::course
