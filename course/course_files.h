// The course folder: what `course make` leaves there and `course check`
// reads and adds.
//
//   course.csv                   the students as made: id, name, key, value,
//                                variant, folder and roster_key
//   zerizo_z.txt, zerizo_v.dat   the collections of every sheet and solution
//   students/NAME/zerizo_s.txt   the sheet handed out, and the figure
//   solutions/NAME/zerizo_u.dat  the teacher's solution, never handed out
//   solutions/NAME/reseni.html   its worked solution, a page for a person
//   protocols/NAME/zerizo_p.txt  the checker's protocol of the returned sheet
//   grades.csv                   the gradebook
// NAME is the student's identifier in a safe form (course/safe_name.h).
#ifndef ZERIZO_COURSE_COURSE_FILES_H
#define ZERIZO_COURSE_COURSE_FILES_H

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/output_file.h"

namespace zerizo::course {

inline constexpr std::string_view course_table_name = "course.csv";
inline constexpr std::string_view gradebook_name = "grades.csv";
inline constexpr std::string_view students_folder = "students";
inline constexpr std::string_view solutions_folder = "solutions";
inline constexpr std::string_view protocols_folder = "protocols";
inline constexpr std::string_view lock_file_name = ".course.lock";

struct CourseStudent {
    std::string id;
    std::string name;
    std::string key;        // as the generator uses it (upper case)
    std::uint16_t value = 0;
    unsigned variant = 0;
    std::string folder;     // the safe name, unique in the course
    std::string roster_key; // the key word as the roster gave it (empty: none),
                            // so that a proposal taken is no change on the next run
};

// The header and one row of course.csv.
std::string course_table_header();
std::string course_table_row(const CourseStudent& student);

// The students of a course.csv in their order, with their folder names;
// a row that does not read is a problem, for a person.
struct CourseTable {
    std::vector<CourseStudent> students;
    std::vector<std::string> problems;
};
CourseTable read_course_table(std::string_view bytes);


// A path as UTF-8 bytes, on every system: for messages, and for the
// platform layer, which takes its names so.
std::string text_of(const std::filesystem::path& path);

// Writes `bytes` to `path` under a temporary name beside it and renames it
// into place, so that a reader finds the old file or the new one whole.
// Gives a message for a person, empty on success.
std::string write_file_whole(const std::filesystem::path& path, std::string_view bytes);

// Appends `bytes` to `path` (created when missing). Gives a message for a
// person, empty on success.
std::string append_to_file(const std::filesystem::path& path, std::string_view bytes);

// Reads the whole file, or its first `most` bytes; no value when it cannot
// be read.
std::optional<std::string> read_whole_file(const std::filesystem::path& path,
                                           std::size_t most = std::string::npos);

// Holds an exclusive lock on the course folder while it lives: a second
// command on the same folder waits for it. The folder is made if missing.
class CourseLock {
public:
    explicit CourseLock(const std::filesystem::path& folder);
    CourseLock(const CourseLock&) = delete;
    CourseLock& operator=(const CourseLock&) = delete;
    ~CourseLock();
    // Empty when the lock is held; otherwise why not, for a person.
    const std::string& problem() const { return problem_; }

private:
    OutputFile file_;
    std::string problem_;
};

}  // namespace zerizo::course

#endif
