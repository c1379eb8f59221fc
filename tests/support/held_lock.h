// A write lock of fcntl on a whole file, taken by the test itself and held
// while the object lives, to see a program wait for it; and the moment a
// program waits for it, from the system's table of locks (Linux's
// /proc/locks), so that a test looks when the program is there and not
// after a time that a busy machine may not keep.
#ifndef ZERIZO_TESTS_SUPPORT_HELD_LOCK_H
#define ZERIZO_TESTS_SUPPORT_HELD_LOCK_H

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

namespace zerizo::test {

class HeldLock {
public:
    // The file must exist.
    explicit HeldLock(const std::filesystem::path& path)
        : fd_(::open(path.c_str(), O_RDWR))
    {
        struct flock whole {};
        whole.l_type = F_WRLCK;
        whole.l_whence = SEEK_SET;
        struct stat facts {};
        if (fd_ < 0 || ::fcntl(fd_, F_SETLK, &whole) != 0 || ::fstat(fd_, &facts) != 0)
            throw std::runtime_error("cannot lock " + path.string() + ": " +
                                     std::strerror(errno));
        // /proc/locks names the file as MAJOR:MINOR:INODE, the device's
        // numbers in hex: the inode alone may be another file's on another
        // disk (a tmpfs of another test).
        std::snprintf(file_, sizeof file_, " %02x:%02x:%llu ", ::major(facts.st_dev),
                      ::minor(facts.st_dev), static_cast<unsigned long long>(facts.st_ino));
    }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    ~HeldLock() { release(); }

    // Gives the lock back (by closing the file); true when that went well.
    bool release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd < 0 || ::close(fd) == 0;
    }

    // The file's bytes, read through the lock's own descriptor: a POSIX
    // process loses its locks on a file when it closes any descriptor of
    // it, so opening and closing the file anew would give the lock away.
    std::string bytes() const
    {
        std::string bytes;
        char buffer[4096];
        for (off_t at = 0;;) {
            const ssize_t n = ::pread(fd_, buffer, sizeof buffer, at);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                throw std::runtime_error(std::string("cannot read the locked file: ") +
                                         std::strerror(errno));
            if (n == 0)
                return bytes;
            bytes.append(buffer, static_cast<std::size_t>(n));
            at += n;
        }
    }

    // Whether a process waits for this lock now: a line of /proc/locks
    // marked "->" (blocked) for the file.
    bool has_waiter() const
    {
        std::ifstream table("/proc/locks");
        if (!table)
            throw std::runtime_error("no /proc/locks to see a waiting program in");
        std::string line;
        while (std::getline(table, line))
            if (line.find("->") != std::string::npos && line.find(file_) != std::string::npos)
                return true;
        return false;
    }

    // Waits until a process waits for this lock, and gives true; or false
    // as soon as `ended()` tells that the process to wait ended instead.
    template <class Ended>
    bool wait_for_waiter(const Ended& ended) const
    {
        for (;;) {
            if (has_waiter())
                return true;
            if (ended())
                return false;
            std::this_thread::yield();
        }
    }

private:
    int fd_;
    char file_[64] = {};  // " MAJOR:MINOR:INODE " as /proc/locks writes it
};

}  // namespace zerizo::test

#endif
