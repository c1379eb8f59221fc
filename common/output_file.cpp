/*
 * Forwards file work to the platform layer through one handle and adds the loops that layer leaves
 * to its caller, since a single read or write there may move fewer bytes than asked. Reads and
 * writes share the handle's one position, so a method either seeks first or, like write_all, goes
 * on from where the last call ended. The first error number ends a method at once, and steps
 * already done stay done.
 */
#include "common/output_file.h"

#include <cstring>

#include "common/file_facts.h"
#include "common/io_error_code.h"

namespace zerizo {

OutputFile::~OutputFile()
{
    // A failure to close is reported by close(); here nobody is left to hear it.
    static_cast<void>(platform::release(file_));
}

int OutputFile::create(const std::string& path)
{
    return platform::create(path, file_);
}

int OutputFile::open_or_make(const std::string& path)
{
    return platform::open_or_make(path, file_);
}

int OutputFile::lock_exclusive()
{
    return platform::lock_exclusive(file_);
}

int OutputFile::try_lock_exclusive(bool& held_elsewhere)
{
    return platform::try_lock_exclusive(file_, held_elsewhere);
}

int OutputFile::lock_shared()
{
    return platform::lock_shared(file_);
}

int OutputFile::try_lock_shared(bool& held_elsewhere)
{
    return platform::try_lock_shared(file_, held_elsewhere);
}

int OutputFile::cut_end_of_file_mark()
{
    std::uint64_t size = 0;
    if (const int err = platform::file_size(file_, size))
        return err;
    // A size of 1000 gives start 872 and want 128; a size of 50 gives start 0 and want 50, so the
    // unsigned subtraction cannot wrap.
    const std::uint64_t start = size > 128 ? size - 128 : 0;
    char tail[128] = {};
    const auto want = static_cast<std::size_t>(size - start);
    if (const int err = platform::seek(file_, start))
        return err;
    std::size_t got = 0;
    while (got < want) {
        std::size_t n = 0;
        if (const int err = platform::read(file_, tail + got, want - got, n))
            return err;
        if (n == 0)
            break;
        got += n;
    }
    const void* mark = std::memchr(tail, end_of_file_byte, got);
    if (mark != nullptr) {
        // A mark at tail index 100 of a 1000-byte file makes the new size 872 + 100 = 972.
        size = start + static_cast<std::uint64_t>(static_cast<const char*>(mark) - tail);
        if (const int err = platform::cut(file_, size))
            return err;
    }
    // The reads moved the position and cut does not, so it is set here in both cases.
    return platform::seek(file_, size);
}

int OutputFile::write_all(std::string_view bytes)
{
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        std::size_t n = 0;
        if (const int err = platform::write(file_, p, left, n))
            return err;
        // Without this test a write that takes nothing would repeat forever.
        if (n == 0)
            return short_write_errno;
        p += n;
        left -= n;
    }
    return 0;
}

int OutputFile::size(std::uint64_t& bytes)
{
    return platform::file_size(file_, bytes);
}

int OutputFile::read_from(std::uint64_t offset, std::string& bytes)
{
    bytes.clear();
    std::uint64_t end = 0;
    if (const int err = platform::file_size(file_, end))
        return err;
    if (const int err = platform::seek(file_, offset))
        return err;
    // An offset at or past the end leaves `bytes` empty.
    if (end > offset)
        bytes.resize(static_cast<std::size_t>(end - offset));
    std::size_t got = 0;
    while (got < bytes.size()) {
        std::size_t n = 0;
        if (const int err = platform::read(file_, bytes.data() + got, bytes.size() - got, n))
            return err;
        if (n == 0)
            break;
        got += n;
    }
    // Drops the zero filling left when the file ended before the size measured above.
    bytes.resize(got);
    return 0;
}

int OutputFile::write_at(std::uint64_t offset, std::string_view bytes)
{
    if (const int err = platform::seek(file_, offset))
        return err;
    return write_all(bytes);
}

int OutputFile::resize(std::uint64_t bytes)
{
    return platform::cut(file_, bytes);
}

int OutputFile::sync()
{
    return platform::sync(file_);
}

int OutputFile::close()
{
    // release forgets the handle before closing it, so the destructor does not close it again,
    // even after a failure here.
    return platform::release(file_);
}

}  // namespace zerizo
