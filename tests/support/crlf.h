// Lines of CR LF files, as both programs write them: joined and split again.
#ifndef ZERIZO_TESTS_SUPPORT_CRLF_H
#define ZERIZO_TESTS_SUPPORT_CRLF_H

#include <stdexcept>
#include <string>
#include <vector>


namespace zerizo::test {

// Lines joined with CR LF behind each.
inline std::string joined_crlf(const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const std::string& line : lines)
        bytes.append(line).append("\r\n");
    return bytes;
}

// The lines of a CR LF file, without their ends; throws on a line that does
// not end with CR LF or holds a lone CR or LF.
inline std::vector<std::string> split_crlf(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos)
            throw std::runtime_error("last line without CR LF");
        std::string line = bytes.substr(start, end - start);
        if (line.find_first_of("\r\n") != std::string::npos)
            throw std::runtime_error("lone CR or LF inside a line");
        lines.push_back(std::move(line));
        start = end + 2;
    }
    return lines;
}

}  // namespace zerizo::test

#endif
