// The reading rule of common/text_lines.h, written apart from the
// programs' line reader (by other means: find instead of a byte loop), to
// compare the programs' reading with it.
#ifndef ZERIZO_TESTS_SUPPORT_READING_RULE_H
#define ZERIZO_TESTS_SUPPORT_READING_RULE_H

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zerizo::test {

// A line ends at CR (with one LF behind it) or at a lone LF and keeps its
// first 255 characters; the text ends at the first byte 26 or at the end.
inline std::vector<std::string> lines_by_reading_rule(std::string_view bytes)
{
    const std::string_view text = bytes.substr(0, bytes.find('\x1a'));
    std::vector<std::string> lines;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", i);
        const std::size_t stop = end == std::string_view::npos ? text.size() : end;
        lines.emplace_back(text.substr(i, std::min<std::size_t>(stop - i, 255)));
        i = stop;
        if (i < text.size() && text[i] == '\r') {
            ++i;
            if (i < text.size() && text[i] == '\n')
                ++i;
        } else if (i < text.size() && text[i] == '\n') {
            ++i;
        }
    }
    return lines;
}

}  // namespace zerizo::test

#endif
