// The course folder: what `course make` leaves there and `course check`
// reads and adds.
//
//   course.csv                   the students as made: id, name, key, value,
//                                variant, folder, roster_key, email, and how
//                                long each collection was once the student's
//                                blocks were in, zerizo_z_bytes and
//                                zerizo_v_bytes (a table of an older course
//                                has no email, or no lengths)
//   zerizo_z.txt, zerizo_v.dat   the collections of every sheet and solution
//   students/NAME/zerizo_s.txt   the sheet handed out, the figure, and
//                                heslo.txt, the key word as he types it
//   solutions/NAME/zerizo_u.dat  the teacher's solution, never handed out
//   solutions/NAME/reseni.html   its worked solution, a page for a person
//   protocols/NAME/zerizo_p.txt  the checker's protocol of the sheet that counts
//   grades.csv                   the gradebook
// NAME is the student's identifier in a safe form (course/base/safe_name.h).
#ifndef ZERIZO_COURSE_BASE_COURSE_TABLE_H
#define ZERIZO_COURSE_BASE_COURSE_TABLE_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zerizo::course {

inline constexpr std::string_view course_table_name = "course.csv";
inline constexpr std::string_view gradebook_name = "grades.csv";
inline constexpr std::string_view students_folder = "students";
inline constexpr std::string_view solutions_folder = "solutions";
inline constexpr std::string_view protocols_folder = "protocols";

// How long zerizo_z.txt and zerizo_v.dat were once a student's blocks were
// in. course.csv is the record of what the collections hold: every byte in
// front of these lengths is settled (the class's blocks, each with its row,
// and whatever a lab run added), and what stands behind the largest of them
// is looked at before the next make appends (course/make/collection_tail.h).
struct CollectionEnds {
    std::uint64_t sheets = 0;     // zerizo_z.txt
    std::uint64_t solutions = 0;  // zerizo_v.dat
    bool operator==(const CollectionEnds&) const = default;
};

struct CourseStudent {
    std::string id;
    std::string name;
    std::string key;        // as the generator uses it (upper case)
    std::uint16_t value = 0;
    unsigned variant = 0;
    std::string folder;     // the safe name, unique in the course
    std::string roster_key; // the key word as the roster gave it (empty: none),
                            // so that a proposal taken is no change on the next run
    std::string email;      // as the roster gave it; empty when it gave none
    std::optional<CollectionEnds> ends;  // none in a row of an older course
};

// The header and one row of course.csv, and a whole table of students.
std::string course_table_header();
std::string course_table_row(const CourseStudent& student);
std::string course_table_text(const std::vector<CourseStudent>& students);

// The students of a course.csv in their order, with their folder names;
// a row that does not read is a problem, for a person. A last row that a
// stopped write left cut (no line end behind it, also when a quoted cell
// stays open) is no row: the table ends in front of it, and the student is
// made again. A cut header leaves no table at all.
struct CourseTable {
    std::vector<CourseStudent> students;
    std::vector<std::string> problems;
    bool without_email = false;  // the header of an older course, before the email column
    bool without_ends = false;   // the header of an older course, before the lengths
    std::size_t whole = 0;       // the bytes of the table in front of a cut row
    std::size_t cut_line = 0;    // the line on which the cut row starts; 0: none
    // The largest lengths of any row: what the collections are known to
    // hold. None when no row has them (a new or an older course).
    std::optional<CollectionEnds> committed;
};
CourseTable read_course_table(std::string_view bytes);

}  // namespace zerizo::course

#endif
