// Faults put into the place of one file before a program runs, and the
// means to run the program as an ordinary user and on a nearly full disk.
#ifndef ZERIZO_TESTS_END_TO_END_FAULT_INJECTION_H
#define ZERIZO_TESTS_END_TO_END_FAULT_INJECTION_H

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/process.h"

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

// What a case expects beyond the stop, when the program's table asks for
// nothing more.
struct NothingMore {};

// A fault at one file of a program's run and the numbered stop it gives.
// The file is given by its index in `run_order`, the order in which the
// program opens its files; `after` is what the program's own table adds.
template <const std::vector<std::string>& run_order, class After = NothingMore>
struct FaultCase {
    std::size_t file;
    Fault fault;
    int code;
    const char* place;
    After after{};

    const std::string& file_name() const { return run_order[file]; }
};

template <const std::vector<std::string>& run_order, class After>
void PrintTo(const FaultCase<run_order, After>& c, std::ostream* os)
{
    *os << c.file_name() << " " << fault_name(c.fault);
}

// The name of a case among the tests: the file and the fault, with "_" for
// the dot that a test name may not hold.
struct FaultCaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const
    {
        std::string name = info.param.file_name() + "_" + fault_name(info.param.fault);
        for (char& ch : name)
            if (ch == '.')
                ch = '_';
        return name;
    }
};

// The one line that a program stopped by a numbered error writes.
inline std::string stop_message(int code, const char* place)
{
    char message[64];
    std::snprintf(message, sizeof message, "Runtime error %03d at %s.\r\n", code, place);
    return message;
}

// Checks that the run stopped with the case's numbered error.
template <class Case>
void expect_stop(const RunResult& run, const Case& c)
{
    ASSERT_EQ(run.signal, 0);
    EXPECT_EQ(run.exit_code, c.code) << run.output;
    EXPECT_EQ(run.output, stop_message(c.code, c.place));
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

// Runs the copy of a program in `dir` as the user nobody, so that a file
// without permission is one for the program, too; with `open_file_limit`
// file handles when that is not negative.
inline RunResult run_as_nobody(const ProgramCopy& program, const std::vector<std::string>& args,
                               const std::filesystem::path& dir, long open_file_limit = -1)
{
    RunOptions options;
    options.directory = dir.string();
    options.as_unprivileged = true;
    options.open_file_limit = open_file_limit;
    return run_program(program.path(), args, options);
}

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
