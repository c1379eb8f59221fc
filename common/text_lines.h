// Text lines in memory: the reading rule, and lines with CR LF.
//
// The reading rule, shared by the generator's templates and the checker's
// two input files:
//  - a line ends at CR (one LF directly behind it belongs to the line end)
//    or at a lone LF;
//  - a line keeps its first 255 characters; the rest of it is skipped;
//  - byte 26 or the end of the bytes ends the text: the reader is at the
//    end when its position is there, and byte 26 is never consumed, so
//    everything behind it stays unread.
// Bytes are passed on unchanged; NUL and other control bytes are ordinary
// characters of a line.
#ifndef ZERIZO_COMMON_TEXT_LINES_H
#define ZERIZO_COMMON_TEXT_LINES_H

#include <cstddef>
#include <string>
#include <string_view>

namespace zerizo {

class LineReader {
public:
    // The reader keeps a view: `text` must outlive it. Nothing behind the
    // first byte 26 belongs to the text.
    explicit LineReader(std::string_view text);

    // True at the end of the bytes or at byte 26.
    bool at_end() const;
    // The next line by the rule above, at most 255 characters; the empty
    // text at the end.
    std::string_view read_line();

private:
    // The next CR and the next LF at or behind the position, each found
    // once and kept until the position passes it, so that reading every
    // line of a text looks at each byte a bounded number of times (a file
    // of lone LFs does not search for a CR from every line anew).
    std::size_t next(char c, std::size_t& cached) const;

    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t next_cr_ = 0;
    std::size_t next_lf_ = 0;
};

// Appends `line` and CR LF to `text`.
void append_line(std::string& text, std::string_view line);

}  // namespace zerizo

#endif
