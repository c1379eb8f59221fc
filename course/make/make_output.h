// The writing end of course make: a student's own files, then the files of
// the whole class in roster order. Messages go to `err` (Czech, for a
// person), each behind "course make: ".
#ifndef ZERIZO_COURSE_MAKE_MAKE_OUTPUT_H
#define ZERIZO_COURSE_MAKE_MAKE_OUTPUT_H

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "course/base/course_table.h"
#include "course/base/problem.h"
#include "course/make/class_collections.h"
#include "course/make/student_files.h"

namespace zerizo::course {

// Writes the files of one student into the course folder `folder`, each
// whole (course/base/files.h) into a folder made for it. Touches nothing
// but his own folders, so that students are written at the same time.
// Gives why not, or no problem.
[[nodiscard]] Problem write_student_files(const std::filesystem::path& folder,
                                              const StudentFiles& files);

// What course.csv, as read before the make, says of the growing files.
struct Settled {
    std::uint64_t table = 0;  // the bytes of course.csv in front of a cut last row
    std::optional<CollectionEnds> collections;  // the largest lengths its rows record
};

// Adds the new assignments to the collections and to course.csv of
// `folder`, then writes course.csv anew when `files` holds it. The
// collections stay open, under their locks, for the whole class: a
// generator run that shares them waits, and the blocks of the class follow
// one another as one run per student would leave them. `problems` holds
// for each planned student why his files could not be made or written
// (none: they were); the first of them in roster order stops the make
// there, with the students before it added. Gives an exit code.
//
// Whatever stopped the make before (a kill, a full disk, a power cut), this
// one leaves the bytes that an uninterrupted make would have left: course.csv
// loses a cut last row, and behind the lengths that `settled` gives, the
// blocks of the class that a stopped make appended are found by their
// students (course/make/collection_tail.h), also those of an assignment
// that it gave and this make gives another one in its place (the key word
// proposed for a student depends on the roster's order; the note in his
// folder tells the one he got, ClassAddition). In the roster's order they stay
// where they are (a cut one is made whole there) and are not appended
// again. In another order (the roster was reordered since) they are taken
// back and appended in the roster's, as an uninterrupted make of this
// roster appends them; when a lab run added blocks behind them, which must
// stay, each stays where it is for its student instead, and only the
// others are appended, and a block of an assignment given in its place
// stays as a lab's. The students whose rows the stopped make wrote are in
// the course already, in its order. The blocks of a lab run stay as they
// are.
// Rows follow their blocks only once both collections are on the disk.
[[nodiscard]] int write_class_files(const std::filesystem::path& folder, ClassFiles files,
                                    const Settled& settled,
                                    const std::vector<Problem>& problems, std::ostream& err);

}  // namespace zerizo::course

#endif
