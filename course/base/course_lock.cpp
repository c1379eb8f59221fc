#include "course/base/course_lock.h"

#include <system_error>

#include "course/base/files.h"

namespace zerizo::course {

namespace fs = std::filesystem;

CourseLock::CourseLock(const fs::path& folder)
{
    std::error_code failure;
    fs::create_directories(folder, failure);
    if (failure) {
        problem_ = "nelze vytvořit složku " + text_of(folder) + ": " + failure.message();
        return;
    }
    const std::string path = text_of(folder / lock_file_name);
    int err = file_.open_or_make(path);
    if (err == 0)
        err = file_.lock_exclusive();
    if (err != 0)
        problem_ = "nelze zamknout složku kurzu (" + path + "): " + std::error_code(err, std::generic_category()).message();
}

CourseLock::~CourseLock()
{
    // Closing gives the lock back; a failure of it changes nothing.
    static_cast<void>(file_.close());
}

}  // namespace zerizo::course
