// The lock of a course folder: one command at a time changes a class, and
// none while another reads it.
#ifndef ZERIZO_COURSE_BASE_COURSE_LOCK_H
#define ZERIZO_COURSE_BASE_COURSE_LOCK_H

#include <filesystem>
#include <functional>
#include <ostream>
#include <string_view>
#include <string>

#include "common/output_file.h"
#include "common/platform.h"
#include "course/base/problem.h"

namespace zerizo::course {

inline constexpr std::string_view lock_file_name = ".course.lock";

// What a command does with the folder under its lock.
enum class LockKind {
    exclusive,  // writes: alone on the folder
    shared,     // only reads: beside other readers, never beside a writer
};

// Holds the lock on the course folder while it lives: a command that
// cannot have it waits.
//  - Exclusive: the folder is made if missing, so a command takes the lock
//    only once its inputs have been accepted.
//  - Shared: nothing is made but the lock file itself when it is missing.
//    Where it is missing and cannot be made because the folder cannot be
//    written at all (no permission, a read-only file system), the command
//    reads it without a lock: nobody else can change it either. note()
//    then says so.
class CourseLock {
public:
    // `on_wait` is called once, before the wait, when another command
    // holds the folder: the user is told at once why nothing happens.
    explicit CourseLock(const std::filesystem::path& folder,
                        const std::function<void()>& on_wait = {},
                        LockKind kind = LockKind::exclusive);
    CourseLock(const CourseLock&) = delete;
    CourseLock& operator=(const CourseLock&) = delete;
    ~CourseLock();
    // None when the lock is held; otherwise why not.
    const Problem& problem() const { return problem_; }
    // For a person, when the folder is read without a lock; empty otherwise.
    const std::string& note() const { return note_; }

private:
    void lock_shared(const std::filesystem::path& folder, const std::function<void()>& on_wait);

    OutputFile file_;
    platform::Handle reader_ = platform::no_file;
    Problem problem_;
    std::string note_;
};

// The on_wait of a command: one line on `err` that the folder is in use.
std::function<void()> say_waiting(std::ostream& err, std::string_view command,
                                  const std::filesystem::path& folder);

}  // namespace zerizo::course

#endif
