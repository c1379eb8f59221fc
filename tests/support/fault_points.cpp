// The fault points of a test build of a program (common/platform.h): every
// change of a file is counted, from 1, in the order the program makes it,
// and the environment chooses what happens at one of them.
//
//   ZERIZO_FAULT="kill N"  the process ends by SIGKILL before change N,
//                          as a kill -9 or a power cut right there does;
//   ZERIZO_FAULT="torn N"  change N, a write, puts its first half into the
//                          file before the process ends by SIGKILL: a kill
//                          inside a write; any other change as "kill N";
//   ZERIZO_FAULT="stop N"  the process stops itself (SIGSTOP) before change
//                          N, so that a test can kill it from outside right
//                          there, with a real kill -9;
//   ZERIZO_FAULT="full N"  from change N on every write fails with ENOSPC
//                          and writes nothing, as on a disk that filled up
//                          there; the other changes go on.
//   ZERIZO_FAULT_LOG=PATH  each change appends a line "N KIND FILE" to
//                          PATH, KIND one of write, cut, sync, rename.
//
// Without them the program runs as its own build does. The counter is
// shared by the program's threads; a change made by several threads at once
// gets its number in the order they reach it, so a test that needs one
// order runs the program where it has one (the class files of course make,
// written after its parallel work).
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/platform.h"

namespace zerizo::platform {

namespace {

enum class Action { none, kill, torn, stop, full };

struct Setting {
    Action action = Action::none;
    std::uint64_t at = 0;  // the number of the change; 0 for none
    int log = -1;          // the open log, or -1
};

Setting read_setting()
{
    Setting setting;
    if (const char* fault = std::getenv("ZERIZO_FAULT")) {
        const std::string text = fault;
        const std::size_t space = text.find(' ');
        const std::string action = text.substr(0, space);
        if (action == "kill")
            setting.action = Action::kill;
        else if (action == "torn")
            setting.action = Action::torn;
        else if (action == "stop")
            setting.action = Action::stop;
        else if (action == "full")
            setting.action = Action::full;
        if (space != std::string::npos)
            setting.at = std::strtoull(text.c_str() + space + 1, nullptr, 10);
        // An unknown setting must not pass for a run without faults.
        if (setting.action == Action::none || setting.at == 0) {
            static const char refused[] = "fault_points: ZERIZO_FAULT is not kill, torn, "
                                          "stop or full with a change number\n";
            static_cast<void>(::write(STDERR_FILENO, refused, sizeof refused - 1));
            ::_exit(125);
        }
    }
    if (const char* log = std::getenv("ZERIZO_FAULT_LOG"))
        setting.log = ::open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    return setting;
}

const Setting& setting()
{
    static const Setting read = read_setting();
    return read;
}

const char* kind_name(Change kind)
{
    switch (kind) {
    case Change::write: return "write";
    case Change::cut: return "cut";
    case Change::sync: return "sync";
    case Change::rename: return "rename";
    }
    return "?";
}

// The name of the file changed: the one renamed over, or the path behind
// the open file.
std::string file_name_of(const FileChange& change)
{
    if (change.kind == Change::rename)
        return std::string(change.path);
    char name[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(change.file);
    const ssize_t n = ::readlink(link.c_str(), name, sizeof name);
    return n > 0 ? std::string(name, static_cast<std::size_t>(n)) : std::string("?");
}

void log_change(int log, std::uint64_t number, const FileChange& change)
{
    std::string line = std::to_string(number);
    line += ' ';
    line += kind_name(change.kind);
    line += ' ';
    line += file_name_of(change);
    line += '\n';
    // One write of one line, at the end: the lines of threads do not mix.
    static_cast<void>(::write(log, line.data(), line.size()));
}

[[noreturn]] void killed()
{
    ::kill(::getpid(), SIGKILL);
    ::_exit(137);  // not reached: SIGKILL cannot be caught
}

std::atomic<std::uint64_t> changes{0};

}  // namespace

int fault_point(const FileChange& change)
{
    const Setting& s = setting();
    const std::uint64_t number = ++changes;
    if (s.log >= 0)
        log_change(s.log, number, change);
    switch (s.action) {
    case Action::none:
        return 0;
    case Action::kill:
        if (number == s.at)
            killed();
        return 0;
    case Action::torn:
        if (number == s.at) {
            if (change.kind == Change::write) {
                const std::size_t half = change.bytes.size() / 2;
                std::size_t done = 0;
                while (done < half) {
                    const ssize_t n = ::write(static_cast<int>(change.file),
                                              change.bytes.data() + done, half - done);
                    if (n <= 0)
                        break;
                    done += static_cast<std::size_t>(n);
                }
            }
            killed();
        }
        return 0;
    case Action::stop:
        if (number == s.at)
            ::kill(::getpid(), SIGSTOP);
        return 0;
    case Action::full:
        return number >= s.at && change.kind == Change::write ? ENOSPC : 0;
    }
    return 0;
}

}  // namespace zerizo::platform
