#include "common/platform.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace zerizo::platform {

namespace {

// Loses nothing in narrowing, since the opening functions stored an int.
int fd_of(Handle file)
{
    return static_cast<int>(file);
}

// A user break ends the run at once, with exit code 255 and no message.
extern "C" void on_user_break(int)
{
    ::_exit(255);
}

}  // namespace

int open_to_read(const std::string& path, Handle& file)
{
    // Not blocking, so that a pipe without a writer is met here and refused
    // below instead of waiting for one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return errno;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // Saved first, because close() may set errno itself.
        const int err = errno;
        ::close(fd);
        return err;
    }
    if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
        ::close(fd);
        // No call has failed at this point, so errno holds nothing useful and the number is given
        // outright.
        return EACCES;
    }
    file = fd;
    return 0;
}

int identity_of(const std::string& path, FileIdentity& identity)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return errno;
    identity = {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
    return 0;
}

int open_listed(const std::string& path, const FileIdentity& listed, Handle& file, bool& same)
{
    same = false;
    // A link in the last place fails with ELOOP instead of being followed;
    // a link among the folders of the path is followed, and whatever it
    // leads to has another identity.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0)
        return errno == ELOOP ? 0 : errno;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        return err;
    }
    if (FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)} !=
        listed) {
        ::close(fd);
        return 0;
    }
    same = true;
    if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
        ::close(fd);
        return EACCES;
    }
    file = fd;
    return 0;
}

int create(const std::string& path, Handle& file)
{
    // The umask takes bits away from 0666: with 022 a new file gets 0644.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno;
    file = fd;
    return 0;
}

int open_or_make(const std::string& path, Handle& file)
{
    // The position starts at 0 even in a file with contents, so a caller that wants to append must
    // seek first.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno;
    file = fd;
    return 0;
}

int read(Handle file, char* into, std::size_t size, std::size_t& got)
{
    got = 0;
    for (;;) {
        const ssize_t n = ::read(fd_of(file), into, size);
        if (n >= 0) {
            got = static_cast<std::size_t>(n);
            return 0;
        }
        // EINTR comes only when nothing was transferred, so trying again neither loses nor doubles
        // bytes.
        if (errno != EINTR)
            return errno;
    }
}

int write(Handle file, const char* bytes, std::size_t size, std::size_t& written)
{
    written = 0;
    if (const int fault = fault_point({Change::write, file, {bytes, size}, {}}))
        return fault;
    for (;;) {
        const ssize_t n = ::write(fd_of(file), bytes, size);
        if (n >= 0) {
            written = static_cast<std::size_t>(n);
            return 0;
        }
        if (errno != EINTR)
            return errno;
    }
}

int file_size(Handle file, std::uint64_t& size)
{
    struct stat st {};
    if (::fstat(fd_of(file), &st) != 0)
        return errno;
    size = static_cast<std::uint64_t>(st.st_size);
    return 0;
}

int seek(Handle file, std::uint64_t offset)
{
    return ::lseek(fd_of(file), static_cast<off_t>(offset), SEEK_SET) < 0 ? errno : 0;
}

int cut(Handle file, std::uint64_t size)
{
    if (const int fault = fault_point({Change::cut, file, {}, {}}))
        return fault;
    return ::ftruncate(fd_of(file), static_cast<off_t>(size)) != 0 ? errno : 0;
}

int sync(Handle file)
{
    if (const int fault = fault_point({Change::sync, file, {}, {}}))
        return fault;
    while (::fsync(fd_of(file)) != 0) {
        if (errno != EINTR)
            return errno;
    }
    return 0;
}

namespace {

// A record lock of fcntl of the kind `type` (F_WRLCK, F_RDLCK) on the
// whole file, however far it grows, waiting for it.
int lock_waiting(Handle file, short type)
{
    // It works on network file systems too, and the system drops it when
    // the process dies.
    struct flock whole {};
    whole.l_type = type;
    whole.l_whence = SEEK_SET;
    whole.l_start = 0;
    whole.l_len = 0;  // to the end, however far the file grows
    while (::fcntl(fd_of(file), F_SETLKW, &whole) != 0) {
        if (errno == EINTR)
            continue;
        if (errno == ENOLCK || errno == EOPNOTSUPP)
            return 0;
        return errno;
    }
    return 0;
}

// The same lock when it is free at once.
int lock_at_once(Handle file, short type, bool& held_elsewhere)
{
    held_elsewhere = false;
    struct flock whole {};
    whole.l_type = type;
    whole.l_whence = SEEK_SET;
    whole.l_start = 0;
    whole.l_len = 0;
    while (::fcntl(fd_of(file), F_SETLK, &whole) != 0) {
        if (errno == EINTR)
            continue;
        if (errno == EACCES || errno == EAGAIN) {
            held_elsewhere = true;
            return 0;
        }
        if (errno == ENOLCK || errno == EOPNOTSUPP)
            return 0;
        return errno;
    }
    return 0;
}

}  // namespace

int lock_exclusive(Handle file)
{
    return lock_waiting(file, F_WRLCK);
}

int try_lock_exclusive(Handle file, bool& held_elsewhere)
{
    return lock_at_once(file, F_WRLCK, held_elsewhere);
}

int lock_shared(Handle file)
{
    return lock_waiting(file, F_RDLCK);
}

int try_lock_shared(Handle file, bool& held_elsewhere)
{
    return lock_at_once(file, F_RDLCK, held_elsewhere);
}

int folder_writable(const std::string& path, bool& writable)
{
    writable = ::access(path.c_str(), W_OK | X_OK) == 0;
    if (writable || errno == EACCES || errno == EROFS || errno == EPERM)
        return 0;
    return errno;
}

int close(Handle file)
{
    // Not repeated on EINTR, unlike the calls above: Linux has freed the descriptor by then, and
    // its number may already belong to another file.
    return ::close(fd_of(file)) == 0 ? 0 : errno;
}

namespace {

void write_whole(int fd, std::string_view bytes)
{
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        // Must come before the sums below, where -1 would move the pointer back and wrap the
        // count.
        if (n <= 0)
            break;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

}  // namespace

void write_standard_output(std::string_view bytes)
{
    write_whole(STDOUT_FILENO, bytes);
}

void write_standard_error(std::string_view bytes)
{
    write_whole(STDERR_FILENO, bytes);
}

// Runs no destructors or atexit handlers and flushes no stdio buffer, so text still waiting in
// stdout is lost. The low eight bits count: 256 ends as 0.
void end_process(int code)
{
    ::_exit(code & 0xFF);
}

void prepare_console()
{
    // POSIX streams pass bytes unchanged already; only the break is ours.
    struct sigaction action {};
    action.sa_handler = on_user_break;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, nullptr);
}

std::vector<std::string> command_line(int argc, char** argv)
{
    std::vector<std::string> parameters;
    for (int i = 0; i < argc && argv[i] != nullptr; ++i)
        parameters.emplace_back(argv[i]);
    return parameters;
}

std::string running_program()
{
#if defined(__EMSCRIPTEN__)
    // A wasm module has no file of its own in a file system.
    return {};
#else
    // Linux names the program's file in /proc/self/exe, a link whose
    // target is no longer than the system's longest path; the buffer grows
    // until the whole target fits, since readlink cuts it silently.
    std::string target(256, '\0');
    for (;;) {
        const ssize_t n = ::readlink("/proc/self/exe", target.data(), target.size());
        if (n < 0)
            return {};
        if (static_cast<std::size_t>(n) < target.size()) {
            target.resize(static_cast<std::size_t>(n));
            return target;
        }
        if (target.size() >= 65536)
            return {};
        target.resize(target.size() * 2);
    }
#endif
}

bool output_is_terminal()
{
    return ::isatty(STDOUT_FILENO) != 0;
}

void clear_screen()
{
    // The first sequence erases the screen but leaves the cursor in place; the second moves it to
    // the top left.
    std::fputs("\x1b[2J\x1b[H", stdout);
    // Sends the sequences out now, ahead of anything write_standard_output writes past this
    // buffer.
    std::fflush(stdout);
}

// Leaves the line untouched; the false tells the caller to read standard input as bytes.
bool read_console_line(std::string&, int& error)
{
    error = 0;
    return false;
}

}  // namespace zerizo::platform
