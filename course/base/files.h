// Whole files moved as bytes: the two ends of the course program's
// pipelines, where everything it reads comes in and everything it makes goes
// out. Nothing here interprets the bytes.
#ifndef ZERIZO_COURSE_BASE_FILES_H
#define ZERIZO_COURSE_BASE_FILES_H

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "common/platform.h"
#include "course/base/problem.h"

namespace zerizo::course {

// A path as UTF-8 bytes, on every system: for messages, and for the
// platform layer, which takes its names so.
std::string text_of(const std::filesystem::path& path);

// A path from UTF-8 bytes (a parameter, a name read from a file), which a
// path from a plain string would read in the code page of Windows.
std::filesystem::path path_of(std::string_view utf8);

// What a path names that is no regular file, in Czech, as the end of
// "je to ...": "roura", "znakové zařízení", "složka", ...
std::string_view file_kind(std::filesystem::file_type type);

// The cause of a failed operation on `path`, in Czech, by the programs' one
// mapping of system error numbers: "přístup odepřen", "disk je plný".
std::string failure_cause(const std::error_code& failure, const std::filesystem::path& path);

// Writes `bytes` to `path`. Gives no problem on success, else a message
// for a person naming the file, the operation and the cause ("soubor
// kurz/grades.csv nelze zapsat: disk je plný").
//  - A regular file, or none yet, is written under a temporary name beside
//    it (the name and ".tmp") and renamed into place, so that a reader
//    finds the old file or the new one whole. A failed write removes the
//    temporary file.
//  - A symbolic link is followed, link by link, to the file it names, and
//    that file is written as if it had been named: the link stays, and
//    whatever reads through it (a gradebook shared from another folder)
//    reads the new bytes.
//  - A pipe or a character device (/dev/null, a terminal) is written in
//    place, with no temporary file: it cannot be replaced, only fed. A pipe
//    waits for its reader, as for any program that writes to it.
//  - A folder, a block device (a disk), a socket, and a path that ends in
//    no file name ("kurz/", ".", "..") are refused, and nothing is made.
// The type is looked at just before the write; the course folder's lock
// keeps the program's other runs from changing it meanwhile.
[[nodiscard]] Problem write_file_whole(const std::filesystem::path& path, std::string_view bytes);
// The same, with the system's error number of a failure in `error`: 0 on
// success and for a failure that has none (a folder in the file's place).
[[nodiscard]] Problem write_file_whole(const std::filesystem::path& path, std::string_view bytes,
                                       int& error);

// Whether the error number `error` of a failed write would stop the write
// of any other file as well: a full disk or quota, a file system mounted
// read-only. Any other failure (a name too long, no permission, something
// else in a file's or folder's place) is one of that file alone.
[[nodiscard]] bool fails_every_file(int error);

// Makes `folder` with every folder above it that is missing. Gives no
// problem when it is there, else one that names the folder that could not
// be made and why: "složku kurz/protocols/x nelze vytvořit: na
// jejím místě je soubor" (not the "složka neexistuje" that a write into it
// would say later). `error` as for write_file_whole.
[[nodiscard]] Problem make_folders(const std::filesystem::path& folder, int& error);

// Reads the whole file, or its first `most` bytes; no value when it cannot
// be read. Whatever the path names is read as it comes: a pipe waits for
// its writer, a device may give bytes without end (read_regular_file does
// neither).
[[nodiscard]] std::optional<std::string> read_whole_file(const std::filesystem::path& path,
                                                         std::size_t most = std::string::npos);

// How a read of read_regular_file ended.
enum class ReadOutcome {
    read,        // the bytes are the whole file
    missing,     // no such file, or a folder of its path is missing
    not_a_file,  // a folder, a pipe, a device or a socket, not read at all
    too_large,   // more than the bytes allowed
    failed,      // the file is there and could not be read
    changed,     // read_listed_file: another file stands in the listed one's place
};

// A file read by read_regular_file: its bytes, or why there are none.
struct FileBytes {
    ReadOutcome outcome = ReadOutcome::failed;
    std::string bytes;    // the whole file when read; empty otherwise
    std::uint64_t size = 0;  // when read or too large: the size the opened file told
    std::string problem;  // for a person, in Czech; empty when read, e.g.
                          // "soubor x.txt nelze číst: není to obyčejný
                          // soubor, je to roura"
};

// Reads the regular file `path` whole when it has at most `most` bytes.
// Nothing else is read: the type is taken from the opened file itself, so
// a pipe without a writer is refused at once instead of waited for, and a
// device (/dev/zero) is refused instead of read without end. A file larger
// than `most` bytes is refused without reading it whole, also one that
// grows while it is read.
[[nodiscard]] FileBytes read_regular_file(const std::filesystem::path& path,
                                          std::size_t most = std::string::npos);

// Reads `path` as read_regular_file does, but only when the file there is
// still the one of the identity `listed`, taken when its folder was listed
// (platform::identity_of): a link in its place is not followed, and
// whatever stands there now in place of the listed file is not read at
// all (ReadOutcome::changed, "soubor se mezi výpisem a čtením změnil"). So
// a file swapped after the listing, for a link out of the folder too,
// gives none of the other file's bytes, whenever the swap came.
[[nodiscard]] FileBytes read_listed_file(const std::filesystem::path& path,
                                         const platform::FileIdentity& listed,
                                         std::size_t most = std::string::npos);

}  // namespace zerizo::course

#endif
