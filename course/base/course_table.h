// The course folder: what `course make` leaves there and `course check`
// reads and adds.
//
//   course.csv                   the students as made: id, name, key, value,
//                                variant, folder, roster_key and email (a
//                                table of an older course has no email)
//   zerizo_z.txt, zerizo_v.dat   the collections of every sheet and solution
//   students/NAME/zerizo_s.txt   the sheet handed out, and the figure
//   solutions/NAME/zerizo_u.dat  the teacher's solution, never handed out
//   solutions/NAME/reseni.html   its worked solution, a page for a person
//   protocols/NAME/zerizo_p.txt  the checker's protocol of the sheet that counts
//   grades.csv                   the gradebook
// NAME is the student's identifier in a safe form (course/base/safe_name.h).
#ifndef ZERIZO_COURSE_BASE_COURSE_TABLE_H
#define ZERIZO_COURSE_BASE_COURSE_TABLE_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zerizo::course {

inline constexpr std::string_view course_table_name = "course.csv";
inline constexpr std::string_view gradebook_name = "grades.csv";
inline constexpr std::string_view students_folder = "students";
inline constexpr std::string_view solutions_folder = "solutions";
inline constexpr std::string_view protocols_folder = "protocols";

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
};

// The header and one row of course.csv.
std::string course_table_header();
std::string course_table_row(const CourseStudent& student);

// The students of a course.csv in their order, with their folder names;
// a row that does not read is a problem, for a person.
struct CourseTable {
    std::vector<CourseStudent> students;
    std::vector<std::string> problems;
    bool without_email = false;  // the header of an older course, before the email column
};
CourseTable read_course_table(std::string_view bytes);

}  // namespace zerizo::course

#endif
