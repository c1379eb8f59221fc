// The writing end of course make: a student's own files, then the files of
// the whole class in roster order. Messages go to `err` (Czech, for a
// person), each behind "course make: ".
#ifndef ZERIZO_COURSE_MAKE_MAKE_OUTPUT_H
#define ZERIZO_COURSE_MAKE_MAKE_OUTPUT_H

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "course/make/class_collections.h"
#include "course/make/student_files.h"

namespace zerizo::course {

// Writes the files of one student into the course folder `folder`, each
// whole (course/base/files.h) into a folder made for it. Touches nothing
// but his own folders, so that students are written at the same time.
// Gives a message for a person, empty on success.
[[nodiscard]] std::string write_student_files(const std::filesystem::path& folder,
                                              const StudentFiles& files);

// Adds the new assignments to the collections and to course.csv of
// `folder`, then writes course.csv anew when `files` holds it. The
// collections stay open, under their locks, for the whole class: a
// generator run that shares them waits, and the blocks of the class follow
// one another as one run per student would leave them. `problems` holds
// for each planned student why his files could not be made or written
// (empty: they were); the first of them in roster order stops the make
// there, with the students before it added. Gives an exit code.
[[nodiscard]] int write_class_files(const std::filesystem::path& folder, ClassFiles files,
                                    const std::vector<std::string>& problems, std::ostream& err);

}  // namespace zerizo::course

#endif
