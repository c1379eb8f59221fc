#include "course/base/course_lock.h"

#include <system_error>

#include "common/io_error_code.h"
#include "common/stop.h"
#include "common/stop_message.h"
#include "course/base/files.h"

namespace zerizo::course {

namespace fs = std::filesystem;

namespace {

// "složku kurzu NAME nelze zamknout, její zámek PATH nelze otevřít: CAUSE"
// or "... nelze zamknout zámkem PATH: CAUSE".
std::string not_locked(const std::string& name, const std::string& path, bool opened, int err)
{
    std::string problem = "složku kurzu ";
    problem += name;
    problem += !opened ? " nelze zamknout, její zámek " : " nelze zamknout zámkem ";
    problem += path;
    problem += !opened ? " nelze otevřít: " : ": ";
    problem += error_cause(err, path);
    return problem;
}

}  // namespace

CourseLock::CourseLock(const fs::path& folder, const std::function<void()>& on_wait,
                       LockKind kind)
{
    if (kind == LockKind::shared) {
        lock_shared(folder, on_wait);
        return;
    }
    const std::string name = text_of(folder);
    int error = 0;
    if (Problem problem = make_folders(folder, error)) {
        problem_ = "složku kurzu " + problem->substr(problem->find(' ') + 1);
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
    problem_ = not_locked(name, path, opened == 0, err);
}

void CourseLock::lock_shared(const fs::path& folder, const std::function<void()>& on_wait)
{
    const std::string name = text_of(folder);
    const std::string path = text_of(folder / lock_file_name);
    // A reader opens the lock only to read: a folder that nobody may write
    // keeps one that course make left there.
    int opened = platform::open_to_read(path, reader_);
    const int missing = opened != 0 ? io_error_code(opened, path) : 0;
    if (missing == code::file_not_found) {
        opened = file_.open_or_make(path);
        bool writable = true;
        const int code = opened != 0 ? io_error_code(opened, path) : 0;
        if ((code == code::access_denied || code == code::write_protected) &&
            platform::folder_writable(name, writable) == 0 && !writable) {
            note_ = "složku kurzu " + name + " nelze zamknout: její zámek " + path +
                    " chybí a vytvořit jej nelze (" + error_cause(opened, path) +
                    "); složku nelze ani zapsat, čte se tedy bez zámku";
            return;
        }
    }
    if (opened != 0) {
        problem_ = not_locked(name, path, false, opened);
        return;
    }
    // The lock file as it was found, or as it was made now.
    const platform::Handle file = reader_;
    bool held_elsewhere = false;
    int err = file != platform::no_file ? platform::try_lock_shared(file, held_elsewhere)
                                        : file_.try_lock_shared(held_elsewhere);
    if (err == 0 && held_elsewhere) {
        if (on_wait)
            on_wait();
        err = file != platform::no_file ? platform::lock_shared(file) : file_.lock_shared();
    }
    if (err != 0)
        problem_ = not_locked(name, path, true, err);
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
    static_cast<void>(platform::release(reader_));
    static_cast<void>(file_.close());
}

}  // namespace zerizo::course
