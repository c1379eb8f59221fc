#include "course/make/make_course.h"

#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "course/base/course_lock.h"
#include "course/base/exit_codes.h"
#include "course/base/files.h"
#include "course/base/parallel.h"
#include "course/make/class_collections.h"
#include "course/make/key_word_tables.h"
#include "course/make/make_inputs.h"
#include "course/make/make_output.h"
#include "course/make/make_plan.h"
#include "course/make/student_files.h"

namespace zerizo::course {

namespace fs = std::filesystem;

namespace {

// The plan on the course folder as it is now. Its refusals are told; the
// cut last row of course.csv when `tell` asks for it. `stop` is the exit
// code when the make cannot go on.
struct FolderPlan {
    int stop = exit_code::done;
    Plan plan;
    TableFound found = TableFound::none;
    Settled settled;
};

FolderPlan plan_in_folder(const MakeOptions& options, const Roster& roster, bool tell,
                          std::ostream& err)
{
    FolderPlan planned;
    CourseRead course = read_course_folder(options.folder, err);
    if (course.stop != exit_code::done) {
        planned.stop = course.stop;
        return planned;
    }
    planned.found = course.found;
    planned.settled = {course.whole, course.committed};
    planned.plan = plan_course(roster, course.students,
                               {options.accept_proposals, options.allow_changes});
    const Plan& plan = planned.plan;
    if (tell && course.cut_line != 0)
        err << "course make: " << text_of(options.folder / course_table_name) << ", řádek "
            << course.cut_line
            << ": řádek neúplný, jak jej zanechal přerušený běh; nepočítá se a zmizí s dalším "
               "zápisem\n";
    for (const std::string& refusal : plan.refusals)
        err << "course make: " << text_of(options.roster) << ", " << refusal << "\n";
    if (!plan.refusals.empty()) {
        err << "course make: seznam odmítnut, nic nebylo zapsáno (--accept-proposals vezme "
               "navržená hesla)\n";
        planned.stop = exit_code::refused;
    }
    return planned;
}

// The course folder as an absolute path, for the summary.
std::string absolute_text(const fs::path& folder)
{
    std::error_code failure;
    fs::path absolute = fs::absolute(folder, failure);
    if (failure)
        return text_of(folder);
    absolute = absolute.lexically_normal();
    if (!absolute.has_filename() && absolute.has_relative_path())
        absolute = absolute.parent_path();
    return text_of(absolute);
}

// The student page in the course folder, beside course.csv, for the
// teacher to hand out with the sheets. One that holds these bytes already
// is left as it is.
Problem write_student_page(const fs::path& folder, const std::string& page)
{
    const fs::path path = folder / std::string(web_page_name);
    if (read_whole_file(path, page.size() + 1) == page)
        return {};
    return write_file_whole(path, page);
}

}  // namespace

int make_course(const MakeOptions& options, std::ostream& out, std::ostream& err)
{
    // Everything is read and planned before the course folder is touched:
    // a make that is refused leaves the file system as it was.
    const RosterRead roster = read_roster_file(options.roster, err);
    if (roster.stop != exit_code::done)
        return roster.stop;
    if (const FolderPlan first = plan_in_folder(options, roster.roster, false, err);
        first.stop != exit_code::done)
        return first.stop;
    const std::optional<SheetInputs> inputs = read_sheet_inputs(options.templates, err);
    if (!inputs)
        return exit_code::failed;
    const std::optional<std::string> page = read_student_page(options.templates, err);

    // Under the lock the folder is read and planned on again: another make
    // may have changed it meanwhile.
    const CourseLock lock(options.folder, say_waiting(err, "make", options.folder));
    if (lock.problem()) {
        err << "course make: " << *lock.problem() << "\n";
        return exit_code::failed;
    }
    const FolderPlan planned = plan_in_folder(options, roster.roster, true, err);
    if (planned.stop != exit_code::done)
        return planned.stop;
    const Plan& plan = planned.plan;
    const std::size_t count = plan.students.size();

    // Every student's own files first, on every core: they touch only his
    // folders. What goes into the shared files of the class follows, in
    // roster order. A student's own files are let go once written, so that
    // the make holds of each student only his blocks of the collections
    // (a few KiB), not his figure, solution and pages.
    const std::vector<StudentFolder> found = read_student_folders(options.folder, plan);
    std::vector<StudentFiles> made(count);
    std::vector<Problem> problems(count);
    for_each_index(count, [&](std::size_t i) {
        made[i] = student_files(plan.students[i], found[i], *inputs);
        problems[i] = made[i].problem ? made[i].problem : write_student_files(options.folder, made[i]);
        std::vector<StudentFile>().swap(made[i].files);
    });
    ClassFiles shared = class_files(plan, std::move(made), planned.found);
    const std::size_t added = shared.additions.size();
    if (const int stop =
            write_class_files(options.folder, std::move(shared), planned.settled, problems, err);
        stop != exit_code::done)
        return stop;
    if (page) {
        if (Problem problem = write_student_page(options.folder, *page)) {
            err << "course make: " << *problem << "\n";
            return exit_code::failed;
        }
    }

    out << "Složka kurzu: " << absolute_text(options.folder) << "\n";
    out << "Nových zadání: " << added << ", beze změny: " << count - added
        << ", studentů v kurzu: " << count << "\n";
    out << key_word_tables(plan);
    return exit_code::done;
}

}  // namespace zerizo::course
