/*
 * Reads a whole file into memory in blocks through a platform handle, which the destructor
 * releases if an early return skips close().
 */
#include "common/input_file.h"

#include <cstring>

#include "common/file_facts.h"

namespace zerizo {

InputFile::~InputFile()
{
    // A failure to close is reported by close(); here nobody is left to hear it.
    static_cast<void>(platform::release(file_));
}

int InputFile::open(const std::string& path)
{
    return platform::open_to_read(path, file_);
}

int InputFile::read_text(std::string& text)
{
    // Earlier contents are dropped even when the first read fails; after a later failure `text`
    // holds the blocks read so far.
    text.clear();
    char buffer[65536];
    for (;;) {
        std::size_t got = 0;
        if (const int err = platform::read(file_, buffer, sizeof buffer, got))
            return err;
        if (got == 0)
            return 0;
        // Each block is searched before it is appended, so byte 26 and whatever follows it in the
        // block never reach `text`.
        const void* end = std::memchr(buffer, end_of_file_byte, got);
        if (end != nullptr) {
            text.append(buffer, static_cast<std::size_t>(static_cast<const char*>(end) - buffer));
            return 0;
        }
        text.append(buffer, got);
    }
}

int InputFile::close()
{
    return platform::release(file_);
}

}  // namespace zerizo
