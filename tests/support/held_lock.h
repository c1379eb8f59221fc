// A write lock of fcntl on a whole file, taken by the test itself and held
// while the object lives, to see a program wait for it.
#ifndef ZERIZO_TESTS_SUPPORT_HELD_LOCK_H
#define ZERIZO_TESTS_SUPPORT_HELD_LOCK_H

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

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
        if (fd_ < 0 || ::fcntl(fd_, F_SETLK, &whole) != 0)
            throw std::runtime_error("cannot lock " + path.string() + ": " +
                                     std::strerror(errno));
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

private:
    int fd_;
};

}  // namespace zerizo::test

#endif
