// The files of a class that grow while its students are made: the
// collections zerizo_z.txt and zerizo_v.dat, which lab runs of the
// generator share under the generator's own lock, and course.csv, which the
// lock of the course folder keeps for one command. Each operation gives no
// problem on success, else a message for a person naming the file, the
// operation and the cause ("sbírku kurz/zerizo_v.dat nelze zapsat: disk je
// plný").
#ifndef ZERIZO_COURSE_MAKE_GROWING_FILES_H
#define ZERIZO_COURSE_MAKE_GROWING_FILES_H

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/output_file.h"
#include "course/base/problem.h"

namespace zerizo::course {

// One growing file, open. `end` is its size as this make leaves it.
struct GrowingFile {
    OutputFile file;
    std::filesystem::path path;
    bool collection = true;  // false: course.csv
    std::uint64_t end = 0;
};

// Opens the collection `path` as a generator run does (made when missing,
// locked, cut at a byte 26 among its last bytes) and holds its lock until
// it is closed.
[[nodiscard]] Problem open_collection(GrowingFile& file, const std::filesystem::path& path);

// Opens course.csv at `path` (made when missing) and cuts it to its first
// `whole` bytes: a last row that a stopped write left cut goes.
[[nodiscard]] Problem open_table(GrowingFile& file, const std::filesystem::path& path,
                                     std::uint64_t whole);

// The file's bytes from `from` on; none when it is shorter.
[[nodiscard]] Problem read_behind(GrowingFile& file, std::uint64_t from, std::string& behind);

// Writes a cut block whole into its place at `at`, which may reach beyond
// the end of the file.
[[nodiscard]] Problem write_in_place(GrowingFile& file, std::uint64_t at,
                                         std::string_view block);

// Cuts the file back to its first `length` bytes.
[[nodiscard]] Problem cut_back(GrowingFile& file, std::uint64_t length);

// Appends `bytes` at the end. A collection is first lengthened by their
// size, so that a write stopped in the middle leaves them cut in a place
// of their own size, zero bytes where nothing was written
// (course/make/collection_tail.h); a failed write gives the length back
// where it can.
[[nodiscard]] Problem append(GrowingFile& file, std::string_view bytes);

// Waits until everything written to the file is on the disk.
[[nodiscard]] Problem sync(GrowingFile& file);

// Closes the file, which gives its lock back.
[[nodiscard]] Problem close(GrowingFile& file);

}  // namespace zerizo::course

#endif
