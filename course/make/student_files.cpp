/*
 * Works out which files one student is owed and builds their bytes in memory for a caller to
 * write. student_files computes the assignment from the student's value first, since the sheet,
 * the solution and its page come from it, and then goes one of two ways: filling in what is
 * missing beside an existing sheet, or building the whole set. A new assignment also brings blocks
 * for the class collections, and left_blocks adds those of an earlier key word. The place
 * functions give the paths that both ways share.
 */
#include "course/make/student_files.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "common/file_facts.h"
#include "course/make/key_word_note.h"
#include "course/pages/worked_solution.h"
#include "generator/generator.h"

namespace zerizo::course {

namespace fs = std::filesystem;

fs::path sheet_place(const CourseStudent& student)
{
    return fs::path(students_folder) / student.folder / std::string(file_name::sheet);
}

fs::path key_word_note_place(const CourseStudent& student)
{
    return fs::path(students_folder) / student.folder / std::string(key_word_note_name);
}

fs::path solution_folder_place(const CourseStudent& student)
{
    return fs::path(solutions_folder) / student.folder;
}

fs::path worked_solution_place(const CourseStudent& student)
{
    return solution_folder_place(student) / std::string(worked_solution_name);
}

namespace {

// The blocks of the assignment of `key`, put into `made` when it is not the
// student's `value`.
void left_blocks(const std::string& key, std::uint16_t value, const SheetInputs& inputs,
                 StudentFiles& made)
{
    const std::optional<std::uint16_t> left = key_word_value(key);
    Assignment a;
    // The tests run in this order: `left` is read only once it holds a value, and `a` is filled
    // last. A key without a value, the student's own value or a failed assignment leaves both
    // texts empty, without a problem.
    if (!left || *left == value || make_assignment(*left, a))
        return;
    made.left_sheet = text_report_bytes(a, inputs.templates[variant_number(a.variant) - 1]);
    made.left_block = data_file_bytes(a, OpenMode::append_or_create);
}

}  // namespace

StudentFiles student_files(const Planned& planned, const StudentFolder& found,
                           const SheetInputs& inputs)
{
    const CourseStudent& s = planned.student;
    StudentFiles made;
    Assignment a;
    if (const Outcome stop = make_assignment(s.value, a)) {
        made.problem = "zadání studenta „" + s.id + "“ nelze spočítat (chyba " +
                       std::to_string(stop->code) + ")";
        return made;
    }
    // A kept student whose sheet is gone passes this by and gets the full set below, but no
    // collection blocks, as those hang on planned.make.
    if (!planned.make && found.sheet) {
        if (!found.key_word_note)
            made.files.push_back({key_word_note_place(s), key_word_note_bytes(s.key)});
        if (!found.solution)
            made.files.push_back({solution_folder_place(s) / std::string(file_name::solution),
                                  data_file_bytes(a, OpenMode::create)});
        if (!found.worked_solution)
            made.files.push_back({worked_solution_place(s), worked_solution_page(a, s.key)});
        return made;
    }
    std::string sheet = text_report_bytes(a, inputs.templates[variant_number(a.variant) - 1]);
    const fs::path student_folder = sheet_place(s).parent_path();
    // Copied, not moved: a new assignment still needs the text for the collection below.
    made.files.push_back({sheet_place(s), sheet});
    if (inputs.figure)
        made.files.push_back({student_folder / "figure.png", *inputs.figure});
    made.files.push_back({key_word_note_place(s), key_word_note_bytes(s.key)});
    made.files.push_back({solution_folder_place(s) / std::string(file_name::solution),
                          data_file_bytes(a, OpenMode::create)});
    made.files.push_back({worked_solution_place(s), worked_solution_page(a, s.key)});
    if (planned.make) {
        // Held for the whole class until the collections are appended:
        // only their bytes, not the room the writers grew them in.
        made.collection_sheet = std::move(sheet);
        made.collection_sheet.shrink_to_fit();
        made.collection_block = data_file_bytes(a, OpenMode::append_or_create);
        made.collection_block.shrink_to_fit();
        if (!found.left_key.empty())
            left_blocks(found.left_key, s.value, inputs, made);
    }
    return made;
}

}  // namespace zerizo::course
