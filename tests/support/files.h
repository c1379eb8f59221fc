// Small file helpers for the tests: a fresh temporary directory that is
// removed afterwards, and whole-file reading and writing.
#ifndef ZERIZO_TESTS_SUPPORT_FILES_H
#define ZERIZO_TESTS_SUPPORT_FILES_H

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#ifdef _WIN32
#include <process.h>
#else
#include <stdlib.h>
#endif

namespace zerizo::test {

class TempDir {
public:
    TempDir()
    {
#ifdef _WIN32
        // No mkdtemp: the process number and a count make a name that no
        // other test process uses, and creating the folder claims it.
        const std::filesystem::path temp = std::filesystem::temp_directory_path();
        for (unsigned n = 0;; ++n) {
            path_ = temp / ("zerizo-" + std::to_string(::_getpid()) + "-" + std::to_string(n));
            if (std::filesystem::create_directory(path_))
                break;
        }
#else
        std::string pattern = (std::filesystem::temp_directory_path() / "zerizo-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
#endif
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir()
    {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }
    // The directory as a prefix: its path and a final "/".
    std::string prefix() const { return path_.string() + "/"; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline void write_file(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

inline std::string read_file(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace zerizo::test

#endif
