// Writing a text file: every line ends with CR LF.
//
// Each line goes to the file with one system call, so that a caller can test
// the outcome of every line right after it is written; nothing is held back
// in a buffer of the program.
#ifndef ZERIZO_COMMON_TEXT_OUTPUT_H
#define ZERIZO_COMMON_TEXT_OUTPUT_H

#include <string>
#include <string_view>

namespace zerizo {

class TextOutput {
public:
    TextOutput() = default;
    TextOutput(const TextOutput&) = delete;
    TextOutput& operator=(const TextOutput&) = delete;
    ~TextOutput();

    // Creates `path`, or empties an existing file of that name.
    // Returns 0 or the error number.
    int create(const std::string& path);
    // Opens an existing file for reading and writing without emptying it;
    // never creates one. Returns 0 or the error number.
    int open_existing(const std::string& path);
    // On a file opened by open_existing: when one of its last 128 bytes is
    // byte 26, cuts the file off at the first of them. Then places the
    // writing position at the end. Returns 0 or the error number.
    int cut_end_of_file_mark();
    // Writes `text` and CR LF. Returns 0, the error number, or
    // short_write_errno when the file took fewer bytes than were written.
    int write_line(std::string_view text);
    // Closes the file. Returns 0 or the error number.
    int close();

    bool is_open() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace zerizo

#endif
