// A file written as a whole.
//
// The bytes of a file are made in memory first; writing them is one call
// that either takes them all or reports why not. There is no buffer of the
// program between the text and the file.
#ifndef ZERIZO_COMMON_OUTPUT_FILE_H
#define ZERIZO_COMMON_OUTPUT_FILE_H

#include <cstdint>
#include <string>
#include <string_view>

#include "common/platform.h"

namespace zerizo {

class OutputFile {
public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

    // Creates `path`, or empties an existing file of that name.
    // Returns 0 or the error number.
    [[nodiscard]] int create(const std::string& path);
    // Opens a file for reading and writing without emptying it, creating it
    // when it does not exist. Returns 0 or the error number.
    [[nodiscard]] int open_or_make(const std::string& path);
    // Takes an exclusive lock on the whole file, waiting while another
    // process holds one; it lasts until close() or the end of the process.
    // Where the file system keeps no locks (some network mounts) the file is
    // used without one, as the only way to go on.
    // Returns 0 or the error number.
    [[nodiscard]] int lock_exclusive();
    // The same lock when it is free at once; `held_elsewhere` says when
    // another process holds it and nothing was taken.
    [[nodiscard]] int try_lock_exclusive(bool& held_elsewhere);
    // A shared lock, for a reader, waiting while another process holds the
    // exclusive one (platform::lock_shared); and the same when it is free
    // at once. Each returns 0 or the error number.
    [[nodiscard]] int lock_shared();
    [[nodiscard]] int try_lock_shared(bool& held_elsewhere);
    // On a file opened by open_or_make: when one of its last 128 bytes is
    // byte 26, cuts the file off at the first of them. Then places the
    // writing position at the end. Returns 0 or the error number.
    [[nodiscard]] int cut_end_of_file_mark();
    // Writes all of `bytes`. Returns 0, the error number, or
    // short_write_errno when the file took fewer bytes than were written.
    [[nodiscard]] int write_all(std::string_view bytes);

    // For a file that grows and is made whole again after an interrupted
    // run (the collections and the table of a class): its size, its bytes
    // from a place on, bytes written at a place, and its size set, cut or
    // lengthened with zero bytes. Each returns 0 or the error number, and
    // leaves the position wherever it ends.
    [[nodiscard]] int size(std::uint64_t& bytes);
    [[nodiscard]] int read_from(std::uint64_t offset, std::string& bytes);
    [[nodiscard]] int write_at(std::uint64_t offset, std::string_view bytes);
    [[nodiscard]] int resize(std::uint64_t bytes);
    // Waits until everything written is on the disk, so that a later step
    // may rely on it after a power cut. Returns 0 or the error number.
    [[nodiscard]] int sync();

    // Closes the file. Returns 0 or the error number.
    [[nodiscard]] int close();

    bool is_open() const { return file_ != platform::no_file; }

private:
    platform::Handle file_ = platform::no_file;
};

}  // namespace zerizo

#endif
