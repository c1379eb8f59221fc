// Reading a text file line by line.
//
// The reading rule, shared by the generator's templates and the checker's
// two input files:
//  - a line ends at CR (one LF directly behind it belongs to the line end)
//    or at a lone LF;
//  - a line keeps its first 255 characters; the rest of it is skipped;
//  - byte 26 or the physical end of the file ends the text: the file is at
//    its end when the reading position is there, and byte 26 is never
//    consumed, so everything behind it stays unread.
// Bytes are passed on unchanged; NUL and other control bytes are ordinary
// characters of a line.
#ifndef ZERIZO_COMMON_TEXT_INPUT_H
#define ZERIZO_COMMON_TEXT_INPUT_H

#include <cstddef>
#include <string>

namespace zerizo {

inline constexpr std::size_t max_line_length = 255;
inline constexpr unsigned char end_of_file_byte = 26;

class TextInput {
public:
    TextInput() = default;
    TextInput(const TextInput&) = delete;
    TextInput& operator=(const TextInput&) = delete;
    ~TextInput();

    // Opens `path` for reading; returns 0 or the error number. Only a file
    // or a directory is opened; a device, a pipe or a socket gives EACCES.
    int open(const std::string& path);
    // Reads from an already open descriptor (not closed by close()).
    void attach(int fd);

    // True at the physical end or at byte 26. A read failure also gives
    // true; status() then tells the error number.
    bool at_end();
    // Reads one line by the rule above. At the end it gives the empty text.
    void read_line(std::string& line);
    // 0, or the error number of the first failed read.
    int status() const { return error_; }
    // Closes the file; returns 0 or the error number.
    int close();

private:
    // Next byte without consuming it, or -1 at the physical end or failure.
    int peek();

    int fd_ = -1;
    bool owned_ = false;
    int error_ = 0;
    bool physical_end_ = false;
    std::size_t pos_ = 0;
    std::size_t size_ = 0;
    unsigned char buffer_[4096] = {};
};

}  // namespace zerizo

#endif
