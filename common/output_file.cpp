#include "common/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/file_facts.h"
#include "common/io_error_code.h"

namespace zerizo {

OutputFile::~OutputFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

int OutputFile::create(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno;
    fd_ = fd;
    return 0;
}

int OutputFile::open_or_make(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno;
    fd_ = fd;
    return 0;
}

int OutputFile::lock_exclusive()
{
    // A record lock of fcntl: it works on network file systems too, and the
    // system drops it when the process dies.
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    whole.l_start = 0;
    whole.l_len = 0;  // to the end, however far the file grows
    while (::fcntl(fd_, F_SETLKW, &whole) != 0) {
        if (errno == EINTR)
            continue;
        if (errno == ENOLCK || errno == EOPNOTSUPP)
            return 0;
        return errno;
    }
    return 0;
}

int OutputFile::cut_end_of_file_mark()
{
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
        return errno;
    const off_t size = st.st_size;
    const off_t start = size > 128 ? size - 128 : 0;
    char tail[128] = {};
    std::size_t got = 0;
    const auto want = static_cast<std::size_t>(size - start);
    while (got < want) {
        const ssize_t n = ::pread(fd_, tail + got, want - got, start + static_cast<off_t>(got));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    const void* mark = std::memchr(tail, end_of_file_byte, got);
    if (mark != nullptr) {
        const off_t cut = start + (static_cast<const char*>(mark) - tail);
        if (::ftruncate(fd_, cut) != 0)
            return errno;
    }
    if (::lseek(fd_, 0, SEEK_END) < 0)
        return errno;
    return 0;
}

int OutputFile::write_all(std::string_view bytes)
{
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd_, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return short_write_errno;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return 0;
}

int OutputFile::close()
{
    if (fd_ < 0)
        return 0;
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? 0 : errno;
}

}  // namespace zerizo
