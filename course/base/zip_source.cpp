/*
 * Hands out ranges of an archive's bytes from memory or an open file, and refuses a range not
 * wholly inside. A file's length is taken once, at opening, and each read is checked against it.
 */
#include "course/base/zip_source.h"

#include <cerrno>
#include <system_error>

#include "course/base/files.h"

namespace zerizo::course {

bool ZipMemory::read(std::uint64_t at, std::size_t length, std::string& out) const
{
    // Subtracting, not adding, keeps a huge offset from wrapping past the check: of 10 bytes, 3
    // from 8 fail (3 > 2).
    if (at > bytes_.size() || length > bytes_.size() - at)
        return false;
    out.assign(bytes_.substr(static_cast<std::size_t>(at), length));
    return true;
}

ZipFile::ZipFile(const std::filesystem::path& path)
{
    errno = 0;
    file_.open(path, std::ios::binary);
    if (file_.is_open())
        file_.seekg(0, std::ios::end);
    const std::streamoff end = file_.is_open() && file_ ? static_cast<std::streamoff>(file_.tellg()) : -1;
    if (end < 0) {
        const int error = errno != 0 ? errno : EIO;
        problem_ = "soubor nelze číst: " +
                   failure_cause(std::error_code(error, std::generic_category()), path);
        file_.close();
        return;
    }
    size_ = static_cast<std::uint64_t>(end);
}

bool ZipFile::read(std::uint64_t at, std::size_t length, std::string& out) const
{
    if (problem_ || at > size_ || length > size_ - at)
        return false;
    out.resize(length);
    const std::lock_guard<std::mutex> turn(mutex_);
    // A stream left in a failed state would refuse the seek, so it is cleared first.
    file_.clear();
    file_.seekg(static_cast<std::streamoff>(at));
    file_.read(out.data(), static_cast<std::streamsize>(length));
    if (!file_ || static_cast<std::size_t>(file_.gcount()) != length) {
        file_.clear();
        out.clear();
        return false;
    }
    return true;
}

}  // namespace zerizo::course
