// The files of one student as course make writes them: his sheet, the
// figure and the note of his key word in students/NAME, his solution and its worked solution page in
// solutions/NAME, and what his new assignment adds to the collections of
// the class. The bytes only; writing them is the caller's.
#ifndef ZERIZO_COURSE_MAKE_STUDENT_FILES_H
#define ZERIZO_COURSE_MAKE_STUDENT_FILES_H

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "course/base/problem.h"
#include "course/make/make_plan.h"

namespace zerizo::course {

// The generator's templates of variants 1 to 3 and the figure of the
// sheets, as read.
struct SheetInputs {
    std::array<std::string, 3> templates;
    std::optional<std::string> figure;  // figure.png; none: the sheets go without it
};

// What the course folder holds of a student already.
struct StudentFolder {
    bool sheet = false;            // students/NAME/zerizo_s.txt
    bool key_word_note = false;    // students/NAME/heslo.txt
    bool solution = false;         // solutions/NAME/zerizo_u.dat
    bool worked_solution = false;  // solutions/NAME/reseni.html
    // For a student new in the course, the key word that the note in his
    // folder holds: a stopped make may have given him another one, whose
    // blocks it appended without his row. Empty: none.
    std::string left_key;
};

// The places of a student's files, relative to the course folder.
std::filesystem::path sheet_place(const CourseStudent& student);
std::filesystem::path key_word_note_place(const CourseStudent& student);
std::filesystem::path solution_folder_place(const CourseStudent& student);
std::filesystem::path worked_solution_place(const CourseStudent& student);

// One file to write, by its place relative to the course folder.
struct StudentFile {
    std::filesystem::path place;
    std::string bytes;
};

struct StudentFiles {
    Problem problem;                 // the assignment cannot be computed
    std::vector<StudentFile> files;  // to write in this order, each into a folder made for it
    std::string collection_sheet;    // for zerizo_z.txt; empty unless the assignment is new
    std::string collection_block;    // for zerizo_v.dat; empty unless the assignment is new
    // The blocks of the assignment of found.left_key when it is another one
    // than the new: what a stopped make may have appended for him.
    std::string left_sheet;
    std::string left_block;
};

// The files of a planned student. A new assignment gets all of them and
// its blocks of the collections. A student who keeps his gets them all
// again when his sheet is gone, and else the note of his key word, his
// solution and its page where they are gone (a deleted solutions/ folder
// is made again, with the same bytes; a class made before the notes gets
// them); an existing page is left as it is. A new assignment also gets
// the blocks of the one that his folder's note speaks of, when it is
// another one.
StudentFiles student_files(const Planned& planned, const StudentFolder& found,
                           const SheetInputs& inputs);

}  // namespace zerizo::course

#endif
