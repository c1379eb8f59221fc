// Two files from one fuzz input: the bytes before the first separator and
// the bytes behind it. Without a separator both files are the whole input.
#ifndef ZERIZO_TESTS_FUZZ_TWO_FILES_H
#define ZERIZO_TESTS_FUZZ_TWO_FILES_H

#include <string_view>

namespace zerizo::fuzz {

inline constexpr std::string_view file_separator = "#####";

struct TwoFiles {
    std::string_view first;
    std::string_view second;
    bool separated;
};

inline TwoFiles split_input(std::string_view input)
{
    const std::string_view::size_type at = input.find(file_separator);
    if (at == std::string_view::npos)
        return {input, input, false};
    return {input.substr(0, at), input.substr(at + file_separator.size()), true};
}

}  // namespace zerizo::fuzz

#endif
