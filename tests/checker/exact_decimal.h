// The exact decimal text of a dyadic number m * 2^e, for conversion tests.
//
// Worked digit by digit on a decimal string, independent of the big integer
// that the conversion uses: m * 2^e for e >= 0 is m doubled e times; for
// e < 0 it is m * 5^-e scaled by 10^e, since 2^e = 5^-e * 10^e.
#ifndef ZERIZO_TESTS_CHECKER_EXACT_DECIMAL_H
#define ZERIZO_TESTS_CHECKER_EXACT_DECIMAL_H

#include <cstdint>
#include <string>
#include <utility>

namespace zerizo::checker::test {

struct DecimalNumber {
    std::string digits;  // most significant first
    int exponent10 = 0;  // value = digits * 10^exponent10
};

inline void multiply_decimal(std::string& digits, int factor)
{
    int carry = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        const int d = (*it - '0') * factor + carry;
        *it = static_cast<char>('0' + d % 10);
        carry = d / 10;
    }
    while (carry > 0) {
        digits.insert(digits.begin(), static_cast<char>('0' + carry % 10));
        carry /= 10;
    }
}

// Adds delta, -1 or +1, to a decimal integer of at least one digit that is
// not zero when delta is -1.
inline void add_unit(std::string& digits, int delta)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        const int d = (*it - '0') + delta;
        if (d >= 0 && d <= 9) {
            *it = static_cast<char>('0' + d);
            return;
        }
        *it = delta > 0 ? '0' : '9';
    }
    digits.insert(digits.begin(), '1');
}

// The decimal integer m * 2^shift + delta, delta in -1..1.
inline std::string shifted_integer(std::uint64_t m, int shift, int delta)
{
    std::string digits = std::to_string(m);
    for (int i = 0; i < shift; ++i)
        multiply_decimal(digits, 2);
    if (delta != 0)
        add_unit(digits, delta);
    return digits;
}

// The number n * 2^e, for n a decimal integer.
inline DecimalNumber exact_decimal(std::string n, int e)
{
    DecimalNumber r{std::move(n), 0};
    for (int i = 0; i < e; ++i)
        multiply_decimal(r.digits, 2);
    for (int i = 0; i > e; --i)
        multiply_decimal(r.digits, 5);
    if (e < 0)
        r.exponent10 = e;
    return r;
}

inline DecimalNumber exact_decimal(std::uint64_t m, int e)
{
    return exact_decimal(std::to_string(m), e);
}

// The same number as a text with a point, as a student might write it:
// "0.000…ddd" or "ddd…".
inline std::string point_text(const DecimalNumber& n)
{
    if (n.exponent10 >= 0)
        return n.digits + std::string(static_cast<std::size_t>(n.exponent10), '0');
    const std::size_t after = static_cast<std::size_t>(-n.exponent10);
    std::string digits = n.digits;
    if (digits.size() <= after)
        digits.insert(0, after - digits.size() + 1, '0');
    digits.insert(digits.size() - after, 1, '.');
    return digits;
}

}  // namespace zerizo::checker::test

#endif
