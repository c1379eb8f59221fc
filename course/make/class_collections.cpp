#include "course/make/class_collections.h"

#include <utility>

namespace zerizo::course {

ClassFiles class_files(const Plan& plan, std::vector<StudentFiles> made, TableFound found)
{
    ClassFiles files;
    for (std::size_t i = 0; i < plan.students.size(); ++i)
        if (plan.students[i].make) {
            ClassAddition addition{i,
                                   std::move(made[i].collection_sheet),
                                   std::move(made[i].collection_block),
                                   plan.students[i].student,
                                   std::move(made[i].left_sheet),
                                   std::move(made[i].left_block)};
            // The lengths of an assignment the student had before say
            // nothing of the new one's blocks.
            addition.row.ends.reset();
            files.additions.push_back(std::move(addition));
        }
    if (found == TableFound::none)
        files.table_start = course_table_header();
    const bool older = found == TableFound::without_email || found == TableFound::without_ends;
    const bool rewrite = plan.table_changes ||
                         (found == TableFound::none && files.additions.empty()) ||
                         (older && !files.additions.empty());
    if (rewrite) {
        // The table of the roster as it now is: in its order, without the
        // students who left.
        std::vector<CourseStudent> table;
        table.reserve(plan.students.size());
        for (const Planned& p : plan.students)
            table.push_back(p.student);
        files.table = std::move(table);
    }
    return files;
}

}  // namespace zerizo::course
