// The lock of a course folder: one command at a time works on a class.
#ifndef ZERIZO_COURSE_BASE_COURSE_LOCK_H
#define ZERIZO_COURSE_BASE_COURSE_LOCK_H

#include <filesystem>
#include <string>

#include "common/output_file.h"

namespace zerizo::course {

inline constexpr std::string_view lock_file_name = ".course.lock";

// Holds an exclusive lock on the course folder while it lives: a second
// command on the same folder waits for it. The folder is made if missing,
// so a command takes the lock only once its inputs have been accepted.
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
