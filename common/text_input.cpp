#include "common/text_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace zerizo {

TextInput::~TextInput()
{
    if (fd_ >= 0 && owned_)
        ::close(fd_);
}

int TextInput::open(const std::string& path)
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
    // A device, a pipe or a socket in the place of a file can give bytes
    // without end (/dev/zero, /dev/full), and a line without end would be
    // read for ever. Only a file (or a directory, whose first read fails)
    // is read; anything else is refused like a file without permission.
    if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
        ::close(fd);
        return EACCES;
    }
    fd_ = fd;
    owned_ = true;
    return 0;
}

void TextInput::attach(int fd)
{
    fd_ = fd;
    owned_ = false;
}

int TextInput::peek()
{
    if (pos_ < size_)
        return buffer_[pos_];
    if (physical_end_ || error_ != 0 || fd_ < 0)
        return -1;
    for (;;) {
        const ssize_t n = ::read(fd_, buffer_, sizeof buffer_);
        if (n > 0) {
            pos_ = 0;
            size_ = static_cast<std::size_t>(n);
            return buffer_[0];
        }
        if (n == 0) {
            physical_end_ = true;
            return -1;
        }
        if (errno != EINTR) {
            error_ = errno;
            return -1;
        }
    }
}

bool TextInput::at_end()
{
    const int c = peek();
    return c < 0 || c == end_of_file_byte;
}

void TextInput::read_line(std::string& line)
{
    line.clear();
    int c = peek();
    // The text of the line: up to CR, LF, byte 26 or the end.
    while (c >= 0 && c != '\r' && c != '\n' && c != end_of_file_byte) {
        if (line.size() < max_line_length)
            line.push_back(static_cast<char>(c));
        ++pos_;
        c = peek();
    }
    // The line end: CR with one LF behind it, or a lone LF.
    if (c == '\r') {
        ++pos_;
        if (peek() == '\n')
            ++pos_;
    } else if (c == '\n') {
        ++pos_;
    }
}

int TextInput::close()
{
    if (fd_ < 0 || !owned_) {
        fd_ = -1;
        return 0;
    }
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? 0 : errno;
}

}  // namespace zerizo
