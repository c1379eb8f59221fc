#include "checker/number_reader.h"

#include <optional>
#include <string>

#include "checker/decimal_to_real48.h"

namespace zerizo::checker {

namespace {

constexpr int largest_written_exponent = 63;

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// The failed reading that stops at the 0-based index `at`.
NumberReading failure_at(std::size_t at)
{
    return NumberReading{Real48{}, at + 1};
}

// The exponent that "E" or "e" at `i` brings, with its sign, into
// `written`, and `i` past it; none at all leaves both as they are. False
// when the letter has no digits behind it or the exponent is beyond
// largest_written_exponent, with `i` at the first character not taken.
bool read_exponent(std::string_view text, std::size_t& i, int& written)
{
    const std::size_t end = text.size();
    if (i == end || (text[i] != 'E' && text[i] != 'e'))
        return true;
    ++i;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == end || !is_digit(text[i]))
        return false;
    // Saturates once past the limit, so that a long run of digits cannot
    // overflow the counter.
    int magnitude = 0;
    while (i < end && is_digit(text[i])) {
        if (magnitude <= largest_written_exponent)
            magnitude = magnitude * 10 + (text[i] - '0');
        ++i;
    }
    if (magnitude > largest_written_exponent)
        return false;
    written = negative ? -magnitude : magnitude;
    return true;
}

}  // namespace

NumberReading read_number(std::string_view text)
{
    const std::size_t end = text.size();
    std::size_t i = 0;
    while (i < end && text[i] == ' ')
        ++i;
    if (i == end)
        return failure_at(i);

    bool negative = false;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        ++i;
    }

    // The significant digits of the mantissa, without its point.
    std::string digits;
    std::size_t digits_after_point = 0;
    bool seen_mantissa = false;
    while (i < end && is_digit(text[i])) {
        digits.push_back(text[i++]);
        seen_mantissa = true;
    }
    if (i < end && text[i] == '.') {
        ++i;
        seen_mantissa = true;
        while (i < end && is_digit(text[i])) {
            digits.push_back(text[i++]);
            ++digits_after_point;
        }
    }
    if (!seen_mantissa)
        return failure_at(i);

    int written_exponent = 0;
    if (!read_exponent(text, i, written_exponent))
        return failure_at(i);

    // Text left behind the number and a magnitude out of range both fail
    // at the first character not taken.
    if (i != end)
        return failure_at(i);
    const long exponent10 = long{written_exponent} - static_cast<long>(digits_after_point);
    const std::optional<Real48> value = decimal_to_real48(digits, static_cast<int>(exponent10));
    if (!value)
        return failure_at(i);
    return NumberReading{negative ? value->negated() : *value, 0};
}

}  // namespace zerizo::checker
