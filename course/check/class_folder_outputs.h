// Everything that course writes into a class folder, by the first name of
// its path there: the files and folders of course make and course check,
// each the constant its writer names it by. What stands under one of these
// names, or is the temporary file of a write in progress beside one (the
// name and ".tmp", course/base/files.h), is course's own and never read as
// handed in (course/check/returned_files.cpp).
#ifndef ZERIZO_COURSE_CHECK_CLASS_FOLDER_OUTPUTS_H
#define ZERIZO_COURSE_CHECK_CLASS_FOLDER_OUTPUTS_H

#include <array>
#include <string_view>

#include "common/file_facts.h"
#include "course/base/course_lock.h"
#include "course/base/course_table.h"
#include "course/check/learning_system_files.h"
#include "course/check/submission_record.h"
#include "course/make/make_inputs.h"
#include "course/pages/class_report.h"

namespace zerizo::course {

inline constexpr std::array<std::string_view, 12> class_folder_outputs = {
    course_table_name,       // course make
    file_name::sheet_log,    // course make, the collections
    file_name::solution_log,
    web_page_name,           // course make, the student page
    students_folder,         // course make
    solutions_folder,        // course make
    protocols_folder,        // course check
    gradebook_name,          // course check
    class_report_name,       // course check
    record_folder,           // course check: the record, its kept bytes and stamps
    lms_folder,              // course check: the learning system's files
    lock_file_name,          // every command that changes the folder
};

// Whether the first name of a path inside the class folder is course's own.
constexpr bool class_folder_output(std::string_view first_name)
{
    constexpr std::string_view temporary = ".tmp";
    for (const std::string_view name : class_folder_outputs)
        if (first_name == name ||
            (first_name.size() == name.size() + temporary.size() &&
             first_name.starts_with(name) && first_name.ends_with(temporary)))
            return true;
    return false;
}

}  // namespace zerizo::course

#endif
