// A file read as a whole: the bytes of its text.
//
// Both programs read each input file in one go and apply the reading rule
// (common/text_lines.h) to the bytes in memory. Reading stops at the first
// byte 26, since nothing behind it belongs to the text.
#ifndef ZERIZO_COMMON_INPUT_FILE_H
#define ZERIZO_COMMON_INPUT_FILE_H

#include <string>

#include "common/platform.h"

namespace zerizo {

class InputFile {
public:
    InputFile() = default;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile();

    // Opens `path` for reading; returns 0 or the error number. Only a file
    // or a directory is opened; a device, a pipe or a socket gives access
    // denied, since it could give bytes without end (/dev/zero) or none at
    // all (platform::open_to_read).
    [[nodiscard]] int open(const std::string& path);
    // Reads the file from its start up to its end or its first byte 26,
    // which is not part of `text`. Returns 0 or the error number; a
    // directory fails here, at its first read (POSIX; Windows refuses it
    // at the open).
    [[nodiscard]] int read_text(std::string& text);
    // Closes the file; returns 0 or the error number.
    [[nodiscard]] int close();

private:
    platform::Handle file_ = platform::no_file;
};

}  // namespace zerizo

#endif
