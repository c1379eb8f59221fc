// The lock of a course folder: one command at a time works on a class.
#ifndef ZERIZO_COURSE_BASE_COURSE_LOCK_H
#define ZERIZO_COURSE_BASE_COURSE_LOCK_H

#include <filesystem>
#include <functional>
#include <ostream>
#include <string_view>
#include <string>

#include "common/output_file.h"

namespace zerizo::course {

inline constexpr std::string_view lock_file_name = ".course.lock";

// Holds an exclusive lock on the course folder while it lives: a second
// command on the same folder waits for it. The folder is made if missing,
// so a command takes the lock only once its inputs have been accepted.
class CourseLock {
public:
    // `on_wait` is called once, before the wait, when another command
    // holds the folder: the user is told at once why nothing happens.
    explicit CourseLock(const std::filesystem::path& folder,
                        const std::function<void()>& on_wait = {});
    CourseLock(const CourseLock&) = delete;
    CourseLock& operator=(const CourseLock&) = delete;
    ~CourseLock();
    // Empty when the lock is held; otherwise why not, for a person.
    const std::string& problem() const { return problem_; }

private:
    OutputFile file_;
    std::string problem_;
};

// The on_wait of a command: one line on `err` that the folder is in use.
std::function<void()> say_waiting(std::ostream& err, std::string_view command,
                                  const std::filesystem::path& folder);

}  // namespace zerizo::course

#endif
