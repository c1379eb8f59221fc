#include "generator/key_word.h"

#include <unistd.h>

#include <cerrno>

#include "common/file_facts.h"
#include "common/io_error_code.h"

namespace zerizo {

std::string upper_case(std::string text)
{
    for (char& c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - ('a' - 'A'));
    }
    return text;
}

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
    // A CR directly before the LF belongs to the line end. The line was kept
    // one character longer than counts, so that this CR can still be seen.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.size() > max_text_length)
        line.resize(max_text_length);
    return true;
}

namespace {

void clear_terminal()
{
    if (::isatty(STDOUT_FILENO)) {
        std::fputs("\x1b[2J\x1b[H", stdout);
        std::fflush(stdout);
    }
}

}  // namespace

Outcome read_key_word(const std::string& parameter_1, std::string& key_word)
{
    key_word = upper_case(parameter_1.substr(0, max_text_length));
    if (key_word != "XXX")
        return std::nullopt;
    clear_terminal();
    std::fputs(key_word_question, stdout);
    std::fflush(stdout);
    std::string line;
    if (!read_key_word_line(stdin, line)) {
        const int err = errno;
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
