// Faults put into the place of one file before a program runs, and the
// means to run the program as an ordinary user and on a nearly full disk.
#ifndef ZERIZO_TESTS_END_TO_END_FAULT_INJECTION_H
#define ZERIZO_TESTS_END_TO_END_FAULT_INJECTION_H

#include <signal.h>
#include <sys/resource.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "tests/support/files.h"

namespace zerizo::test {

enum class Fault {
    missing_directory,  // the name is a link into a folder that is gone
    directory,          // an empty directory bears the file's name
    full_disk,          // the name is a link to /dev/full
    full_behind_data,   // the disk fills up right behind what the file holds
    no_permission,      // the file exists, but nobody may read or write it
    few_handles,        // too few file handles for the program to open it
};

inline const char* fault_name(Fault fault)
{
    switch (fault) {
    case Fault::missing_directory: return "missing_directory";
    case Fault::directory: return "directory";
    case Fault::full_disk: return "full_disk";
    case Fault::full_behind_data: return "full_behind_data";
    case Fault::no_permission: return "no_permission";
    case Fault::few_handles: return "few_handles";
    }
    return "?";
}

// Puts the fault into the place of `path`. Faults that are no object on
// disk (the full disk behind the data, few handles) leave the file alone.
inline void inject(Fault fault, const std::filesystem::path& path)
{
    namespace fs = std::filesystem;
    switch (fault) {
    case Fault::missing_directory:
        fs::remove(path);
        fs::create_symlink(fs::path("gone") / path.filename(), path);
        break;
    case Fault::directory:
        fs::remove(path);
        fs::create_directory(path);
        break;
    case Fault::full_disk:
        fs::remove(path);
        fs::create_symlink("/dev/full", path);
        break;
    case Fault::no_permission:
        fs::permissions(path, fs::perms::none);
        break;
    case Fault::full_behind_data:
    case Fault::few_handles:
        break;
    }
}

// What stands in the file's place after the run, when the fault is an
// object on disk: the same link, or the same directory, still empty.
inline bool fault_still_in_place(Fault fault, const std::filesystem::path& path)
{
    namespace fs = std::filesystem;
    switch (fault) {
    case Fault::missing_directory:
        return fs::is_symlink(path) &&
               fs::read_symlink(path) == fs::path("gone") / path.filename() &&
               !fs::exists(fs::symlink_status(path.parent_path() / "gone"));
    case Fault::directory:
        return fs::is_directory(fs::symlink_status(path)) && fs::is_empty(path);
    case Fault::full_disk:
        return fs::is_symlink(path) && fs::read_symlink(path) == "/dev/full";
    default:
        return false;
    }
}

// True for the faults that take the file's place, so that what it held
// before is gone already when the program starts.
inline bool replaces_the_file(Fault fault)
{
    return fault == Fault::missing_directory || fault == Fault::directory ||
           fault == Fault::full_disk;
}

// Lets every user enter and write the folder, so that a program run as an
// ordinary user can make its files there.
inline void open_to_everyone(const std::filesystem::path& dir)
{
    namespace fs = std::filesystem;
    fs::permissions(dir, fs::perms::all);
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (fs::is_regular_file(fs::symlink_status(entry.path())))
            fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::owner_write |
                                              fs::perms::group_read | fs::perms::group_write |
                                              fs::perms::others_read | fs::perms::others_write);
    }
}

// A copy of a built program in a folder that every user may read, so that
// the user nobody can run it wherever the build lies.
class ProgramCopy {
public:
    explicit ProgramCopy(const std::string& program)
    {
        namespace fs = std::filesystem;
        fs::permissions(dir_.path(), fs::perms::owner_all | fs::perms::group_read |
                                         fs::perms::group_exec | fs::perms::others_read |
                                         fs::perms::others_exec);
        path_ = dir_.path() / fs::path(program).filename();
        fs::copy_file(program, path_);
    }
    std::string path() const { return path_.string(); }

private:
    TempDir dir_;
    std::filesystem::path path_;
};

// While it lives, no file of this process or of a program started from it
// can grow beyond `bytes`: a write behind that size fails with EFBIG, as a
// full disk fails a write with ENOSPC, instead of raising SIGXFSZ.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::uintmax_t bytes)
    {
        if (::getrlimit(RLIMIT_FSIZE, &before_) != 0)
            throw std::runtime_error("getrlimit failed");
        old_handler_ = ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{static_cast<rlim_t>(bytes), before_.rlim_max};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            throw std::runtime_error("setrlimit failed");
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        ::signal(SIGXFSZ, old_handler_);
    }

private:
    rlimit before_{};
    void (*old_handler_)(int) = SIG_DFL;
};

}  // namespace zerizo::test

#endif
