#include "common/text_lines.h"

#include "common/file_facts.h"

namespace zerizo {

bool LineReader::at_end() const
{
    return pos_ >= text_.size() || text_[pos_] == end_of_file_byte;
}

std::string_view LineReader::read_line()
{
    const std::size_t start = pos_;
    // The text of the line: up to CR, LF, byte 26 or the end.
    while (pos_ < text_.size()) {
        const char c = text_[pos_];
        if (c == '\r' || c == '\n' || c == end_of_file_byte)
            break;
        ++pos_;
    }
    const std::string_view line = text_.substr(start, pos_ - start).substr(0, max_line_length);
    // The line end: CR with one LF behind it, or a lone LF.
    if (pos_ < text_.size()) {
        if (text_[pos_] == '\r') {
            ++pos_;
            if (pos_ < text_.size() && text_[pos_] == '\n')
                ++pos_;
        } else if (text_[pos_] == '\n') {
            ++pos_;
        }
    }
    return line;
}

void append_line(std::string& text, std::string_view line)
{
    text.append(line);
    text.append(line_end);
}

}  // namespace zerizo
