#include "common/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/file_facts.h"

namespace zerizo {

InputFile::~InputFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

int InputFile::open(const std::string& path)
{
    // Not blocking, so that a pipe without a writer is met here and refused
    // below instead of waiting for one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return errno;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        return err;
    }
    if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
        ::close(fd);
        return EACCES;
    }
    fd_ = fd;
    return 0;
}

int InputFile::read_text(std::string& text)
{
    text.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return 0;
        const auto got = static_cast<std::size_t>(n);
        const void* end = std::memchr(buffer, end_of_file_byte, got);
        if (end != nullptr) {
            text.append(buffer, static_cast<std::size_t>(static_cast<const char*>(end) - buffer));
            return 0;
        }
        text.append(buffer, got);
    }
}

int InputFile::close()
{
    if (fd_ < 0)
        return 0;
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? 0 : errno;
}

}  // namespace zerizo
