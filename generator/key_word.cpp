#include "generator/key_word.h"

#include <algorithm>
#include <cerrno>

#include "common/file_facts.h"
#include "common/io_error_code.h"
#include "common/platform.h"

namespace zerizo {

std::string upper_case(std::string text)
{
    for (char& c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - ('a' - 'A'));
    }
    return text;
}

namespace {

// The line end of a typed line is not part of it, and only its first 255
// characters count. The line comes one character longer than counts, so
// that a CR directly before the LF can still be seen and dropped.
void cut_typed_line(std::string& line)
{
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.size() > max_text_length)
        line.resize(max_text_length);
}

void clear_terminal()
{
    if (platform::output_is_terminal())
        platform::clear_screen();
}

// The first line of text read from a console, as read_key_word_line takes
// it from a byte stream.
std::string first_line(const std::string& typed)
{
    std::string line = typed.substr(0, std::min(typed.find('\n'), max_text_length + 1));
    cut_typed_line(line);
    return line;
}

}  // namespace

bool read_key_word_line(std::FILE* in, std::string& line)
{
    line.clear();
    errno = 0;
    for (;;) {
        const int c = std::fgetc(in);
        if (c == EOF)
            break;
        if (c == '\n')
            break;
        if (line.size() < max_text_length + 1)
            line.push_back(static_cast<char>(c));
    }
    if (std::ferror(in))
        return false;
    cut_typed_line(line);
    return true;
}


Outcome read_key_word(const std::string& parameter_1, std::string& key_word)
{
    key_word = upper_case(parameter_1.substr(0, max_text_length));
    if (key_word != "XXX")
        return std::nullopt;
    clear_terminal();
    std::fputs(key_word_question, stdout);
    std::fflush(stdout);
    // A console that gives wide characters (Windows) is read in UTF-8, as
    // parameter 1 is; anything else is read as bytes.
    std::string line;
    std::string typed;
    int err = 0;
    if (platform::read_console_line(typed, err)) {
        if (err != 0)
            return Stop{io_error_code(err, "-"), place::key_word_input, "-", err};
        line = first_line(typed);
    } else if (!read_key_word_line(stdin, line)) {
        err = errno;
        return Stop{io_error_code(err, "-"), place::key_word_input, "-", err};
    }
    clear_terminal();
    key_word = upper_case(line);
    return std::nullopt;
}

std::optional<std::uint16_t> key_word_step(std::uint16_t value, char ch, std::size_t position)
{
    // Whole-number arithmetic only: round(v * 1234 / 1000) with halves to
    // even is exact, where a product in binary floating point could land on
    // the wrong side of a half (750 * 1.234 = 925.5 must give 926).
    constexpr std::uint32_t limit = 32767;
    std::uint32_t v = value + static_cast<std::uint32_t>(static_cast<unsigned char>(ch));
    if (v > limit)
        return std::nullopt;
    if (position % 2 == 1) {
        const std::uint32_t product = v * 1234;
        std::uint32_t quotient = product / 1000;
        const std::uint32_t remainder = product % 1000;
        if (remainder > 500 || (remainder == 500 && quotient % 2 == 1))
            ++quotient;
        v = quotient;
        if (v > limit)
            return std::nullopt;
    }
    return static_cast<std::uint16_t>(v);
}

std::optional<std::uint16_t> key_word_value(const std::string& key_word)
{
    std::uint16_t v = 0;
    std::size_t position = 0;
    for (const char ch : key_word) {
        const std::optional<std::uint16_t> next = key_word_step(v, ch, ++position);
        if (!next)
            return std::nullopt;
        v = *next;
    }
    return v;
}

}  // namespace zerizo
