// The ZIP reader on arbitrary bytes, under small limits, so that every
// bound is met: an archive refused as a whole has no entries; one read has
// at most limits.most_entries of them, each of at most largest_entry bytes
// and all together of at most total; an entry has its bytes or its
// problem, never both; a name is flagged unsafe exactly where it could
// lead out of a folder it is put in (empty, a NUL, absolute, a drive
// letter, a ".." part), and a name not flagged stays inside one; and what
// was read, written again by zip_bytes, reads back as the same entries.
//
// The seeds (corpus/zip_reader) are the small archives of Info-ZIP that
// the reader's tests know (tests/course/fixtures/zip), archives of
// zip_bytes, and two of them with names edited to "../" and "C:" paths,
// which zip_bytes refuses to write.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "course/base/zip_archive.h"
#include "tests/fuzz/property.h"

using zerizo::fuzz::require;
namespace course = zerizo::course;

namespace {

course::ZipLimits small_limits()
{
    course::ZipLimits limits;
    limits.most_entries = 16;
    limits.largest_entry = 2048;
    limits.total = 4096;
    return limits;
}

bool is_separator(char c)
{
    return c == '/' || c == '\\';
}

// What makes a name unsafe, said once more on its own.
bool unsafe(std::string_view name)
{
    if (name.empty() || name.find('\0') != std::string_view::npos || is_separator(name[0]))
        return true;
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (name.size() >= 2 && letter(name[0]) && name[1] == ':')
        return true;
    std::size_t part = 0;
    for (std::size_t at = 0; at <= name.size(); ++at) {
        if (at < name.size() && !is_separator(name[at]))
            continue;
        if (name.substr(part, at - part) == "..")
            return true;
        part = at + 1;
    }
    return false;
}

// Whether `name`, with either slash between folders, put into a folder
// stays inside it.
bool stays_inside(std::string name)
{
    for (char& c : name)
        if (c == '\\')
            c = '/';
    const std::filesystem::path folder = "folder";
    const std::filesystem::path joined = (folder / name).lexically_normal();
    const std::filesystem::path relative = joined.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != ".." && relative.is_relative();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const course::ZipLimits limits = small_limits();
    const course::ZipReading zip = course::read_zip(bytes, limits);
    if (zip.problem) {
        require(zip.entries.empty(), "an archive refused has no entries");
        return 0;
    }
    require(zip.entries.size() <= limits.most_entries, "at most most_entries entries");
    std::uint64_t total = 0;
    std::vector<course::ZipWriteEntry> again;
    for (const course::ZipEntry& e : zip.entries) {
        require(e.folder == (!e.name.empty() && e.name.back() == '/'), "a folder ends with /");
        require(e.unsafe_name == unsafe(e.name), "unsafe exactly where a name can lead out");
        if (!e.unsafe_name)
            require(stays_inside(e.name), "a safe name stays inside its folder");
        require(e.modified.size() == 19, "the DOS time as YYYY-MM-DD HH:MM:SS");
        if (e.problem) {
            require(e.bytes.empty(), "an entry with a problem has no bytes");
            continue;
        }
        require(e.bytes.size() == e.size, "the bytes are as many as the directory says");
        require(e.size <= limits.largest_entry, "an entry within largest_entry");
        total += e.bytes.size();
        again.push_back({e.name, e.bytes, {}});
    }
    require(total <= limits.total, "all entries within total");

    // Written again (when zip_bytes takes the names: UTF-8, no backslash,
    // each once, no folder with bytes), the entries read back as they are.
    course::Problem problem;
    const std::string written = course::zip_bytes(again, &problem);
    if (problem)
        return 0;
    const course::ZipReading back = course::read_zip(written, limits);
    require(!back.problem, "an archive of zip_bytes reads");
    require(back.entries.size() == again.size(), "with every entry");
    for (std::size_t i = 0; i < again.size(); ++i) {
        require(!back.entries[i].problem, "each entry reads");
        require(back.entries[i].name == again[i].name, "under its name");
        require(back.entries[i].bytes == again[i].bytes, "with its bytes");
    }
    return 0;
}
