#include "common/text_lines.h"

#include <algorithm>

#include "common/file_facts.h"

namespace zerizo {

LineReader::LineReader(std::string_view text)
    : text_(text.substr(0, text.find(end_of_file_byte)))
{
    next_cr_ = std::min(text_.find('\r'), text_.size());
    next_lf_ = std::min(text_.find('\n'), text_.size());
}

bool LineReader::at_end() const
{
    return pos_ >= text_.size();
}

std::size_t LineReader::next(char c, std::size_t& cached) const
{
    if (cached < pos_) {
        const std::size_t found = text_.find(c, pos_);
        cached = found == std::string_view::npos ? text_.size() : found;
    }
    return cached;
}

std::string_view LineReader::read_line()
{
    const std::size_t start = pos_;
    // The text of the line: up to CR, LF or the end.
    const std::size_t stop = std::min(next('\r', next_cr_), next('\n', next_lf_));
    const std::string_view line = text_.substr(start, stop - start).substr(0, max_line_length);
    pos_ = stop;
    // The line end: CR with one LF behind it, or a lone LF.
    if (pos_ < text_.size()) {
        if (text_[pos_] == '\r') {
            ++pos_;
            if (pos_ < text_.size() && text_[pos_] == '\n')
                ++pos_;
        } else {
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
