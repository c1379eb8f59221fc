// The reading end of course make: the roster, the course folder as it is
// and the generator's templates, each read whole before anything is made,
// and what a student's folders hold already. Messages go to `err` (Czech,
// for a person), each behind "course make: ".
#ifndef ZERIZO_COURSE_MAKE_MAKE_INPUTS_H
#define ZERIZO_COURSE_MAKE_MAKE_INPUTS_H

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "course/base/course_table.h"
#include "course/base/exit_codes.h"
#include "course/make/class_collections.h"
#include "course/make/make_plan.h"
#include "course/make/roster.h"
#include "course/make/student_files.h"

namespace zerizo::course {

// The roster of the file `path`, its notes and problems told on `err`.
// `stop` is the exit code when the make cannot go on: the file does not
// read (failed) or the roster has problems (refused).
struct RosterRead {
    int stop = exit_code::done;
    Roster roster;
};
RosterRead read_roster_file(const std::filesystem::path& path, std::ostream& err);

// The students of the course folder's course.csv, none when the folder or
// the table does not exist. `stop` as above: the table does not read, or a
// row of it does not. A last row that a stopped write left cut is no row
// (course/base/course_table.h): `cut_line` names its line, and the bytes
// in front of it are the table; a table without a whole header is none.
struct CourseRead {
    int stop = exit_code::done;
    std::vector<CourseStudent> students;
    TableFound found = TableFound::none;
    std::size_t whole = 0;     // the bytes of course.csv to keep
    std::size_t cut_line = 0;  // 0: no cut row
    std::optional<CollectionEnds> committed;  // the largest lengths that a row records
};
CourseRead read_course_folder(const std::filesystem::path& folder, std::ostream& err);

// The three templates and the figure of the folder `templates`; no value
// when a template does not read. A missing figure is told and left out.
std::optional<SheetInputs> read_sheet_inputs(const std::filesystem::path& templates,
                                             std::ostream& err);

// The page on which a student makes, fills and checks his assignment in a
// browser: installed beside the templates, copied into the course folder.
inline constexpr std::string_view web_page_name = "zerizo.html";

// The student page of the folder `templates`. None when it is missing,
// untold (a folder of templates from the sources has none), and when it
// does not read, told.
std::optional<std::string> read_student_page(const std::filesystem::path& templates,
                                             std::ostream& err);

// What the course folder holds of each planned student already, in plan
// order; for one new in the course, also the key word of the note in his
// folder (StudentFolder::left_key).
std::vector<StudentFolder> read_student_folders(const std::filesystem::path& folder,
                                                const Plan& plan);

}  // namespace zerizo::course

#endif
