#include "course/base/course_lock.h"

#include <system_error>

#include "common/io_error_code.h"
#include "common/stop_message.h"
#include "course/base/files.h"

namespace zerizo::course {

namespace fs = std::filesystem;

CourseLock::CourseLock(const fs::path& folder, const std::function<void()>& on_wait)
{
    const std::string name = text_of(folder);
    std::error_code failure;
    fs::create_directories(folder, failure);
    if (failure) {
        problem_ = "složku kurzu ";
        problem_ += name;
        problem_ += " nelze vytvořit: ";
        problem_ += error_cause(io_error_number(failure), name);
        return;
    }
    const std::string path = text_of(folder / lock_file_name);
    const int opened = file_.open_or_make(path);
    bool held_elsewhere = false;
    int err = opened != 0 ? opened : file_.try_lock_exclusive(held_elsewhere);
    if (err == 0 && held_elsewhere) {
        if (on_wait)
            on_wait();
        err = file_.lock_exclusive();
    }
    if (err == 0)
        return;
    // The lock is a file of its own in the folder; the message names both.
    problem_ = "složku kurzu ";
    problem_ += name;
    problem_ += opened != 0 ? " nelze zamknout, její zámek " : " nelze zamknout zámkem ";
    problem_ += path;
    problem_ += opened != 0 ? " nelze otevřít: " : ": ";
    problem_ += error_cause(err, path);
}

std::function<void()> say_waiting(std::ostream& err, std::string_view command,
                                  const fs::path& folder)
{
    return [&err, command, folder] {
        err << "course " << command << ": složku kurzu " << text_of(folder)
            << " právě používá jiný příkaz course; čeká se, až skončí" << std::endl;
    };
}

CourseLock::~CourseLock()
{
    // Closing gives the lock back; a failure of it changes nothing.
    static_cast<void>(file_.close());
}

}  // namespace zerizo::course
