// Where the bytes of a ZIP archive come from: memory, or a file that is
// read piece by piece, so that a download of a gigabyte costs the memory
// of its directory and of the entry being read, not of its bytes.
#ifndef ZERIZO_COURSE_BASE_ZIP_SOURCE_H
#define ZERIZO_COURSE_BASE_ZIP_SOURCE_H

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>

#include "course/base/problem.h"

namespace zerizo::course {

class ZipSource {
public:
    ZipSource() = default;
    ZipSource(const ZipSource&) = delete;
    ZipSource& operator=(const ZipSource&) = delete;
    virtual ~ZipSource() = default;

    // The archive's bytes, as they were when it was opened.
    [[nodiscard]] virtual std::uint64_t size() const = 0;
    // `length` bytes from `at` into `out` (which holds them alone then);
    // false when they do not lie inside the archive or cannot be read.
    // Safe to call from several threads at once.
    [[nodiscard]] virtual bool read(std::uint64_t at, std::size_t length, std::string& out) const = 0;
};

// An archive whose bytes are in memory; they must outlive it.
class ZipMemory final : public ZipSource {
public:
    explicit ZipMemory(std::string_view bytes) : bytes_(bytes) {}
    [[nodiscard]] std::uint64_t size() const override { return bytes_.size(); }
    [[nodiscard]] bool read(std::uint64_t at, std::size_t length, std::string& out) const override;

private:
    std::string_view bytes_;
};

// An archive file, open while this lives. Reads from several threads take
// their turns at the one open file.
class ZipFile final : public ZipSource {
public:
    explicit ZipFile(const std::filesystem::path& path);
    // Why the file could not be opened; none when it was.
    [[nodiscard]] const Problem& problem() const { return problem_; }
    [[nodiscard]] std::uint64_t size() const override { return size_; }
    [[nodiscard]] bool read(std::uint64_t at, std::size_t length, std::string& out) const override;

private:
    mutable std::mutex mutex_;
    mutable std::ifstream file_;
    std::uint64_t size_ = 0;
    Problem problem_;
};

}  // namespace zerizo::course

#endif
