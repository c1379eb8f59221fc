// Whole files moved as bytes: the two ends of the course program's
// pipelines, where everything it reads comes in and everything it makes goes
// out. Nothing here interprets the bytes.
#ifndef ZERIZO_COURSE_BASE_FILES_H
#define ZERIZO_COURSE_BASE_FILES_H

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zerizo::course {

// A path as UTF-8 bytes, on every system: for messages, and for the
// platform layer, which takes its names so.
std::string text_of(const std::filesystem::path& path);

// A path from UTF-8 bytes (a parameter, a name read from a file), which a
// path from a plain string would read in the code page of Windows.
std::filesystem::path path_of(std::string_view utf8);

// Writes `bytes` to `path` under a temporary name beside it and renames it
// into place, so that a reader finds the old file or the new one whole.
// Gives a message for a person, empty on success.
std::string write_file_whole(const std::filesystem::path& path, std::string_view bytes);

// Reads the whole file, or its first `most` bytes; no value when it cannot
// be read.
std::optional<std::string> read_whole_file(const std::filesystem::path& path,
                                           std::size_t most = std::string::npos);

}  // namespace zerizo::course

#endif
