// emscripten's C++ library has no floating-point std::to_chars, and its C
// library's printf, exact as well, goes through the quadruple long double,
// which wasm evaluates in software: some twenty times slower than this.
//
// A double is m 2^e with an integer m. For a value below 10^17 the scaled
// value m 2^e 10^s, s = precision - E and E the decimal exponent, is an
// integer m 10^s 2^e divided by 2^-e: its integer part and the bits behind
// it come from a shift of a big integer alone, and those bits round it to
// nearest, a tie to even, as std::to_chars does. Values of 10^precision and
// more and precisions beyond 17 digits go to printf.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "common/platform.h"

namespace zerizo::platform {

namespace {

// A natural number in 32-bit limbs, lowest first; enough for m 10^s 2^e of
// every double below 10^17 at 18 digits (about 1190 bits).
class Natural {
public:
    explicit Natural(std::uint64_t value)
    {
        limbs_[0] = static_cast<std::uint32_t>(value);
        limbs_[1] = static_cast<std::uint32_t>(value >> 32);
        size_ = limbs_[1] != 0 ? 2 : 1;
    }

    void multiply(std::uint32_t factor)
    {
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < size_; ++i) {
            const std::uint64_t p = static_cast<std::uint64_t>(limbs_[i]) * factor + carry;
            limbs_[i] = static_cast<std::uint32_t>(p);
            carry = p >> 32;
        }
        if (carry != 0)
            limbs_[size_++] = static_cast<std::uint32_t>(carry);
    }

    // Times 10^exponent, in factors of 10^9 and one smaller.
    void multiply_by_power_of_ten(int exponent)
    {
        static constexpr std::uint32_t powers[] = {1,       10,       100,       1000,
                                                   10000,   100000,   1000000,   10000000,
                                                   100000000, 1000000000};
        while (exponent > 0) {
            const int step = exponent < 9 ? exponent : 9;
            multiply(powers[step]);
            exponent -= step;
        }
    }

    // Bit `n` (0 is the lowest).
    [[nodiscard]] bool bit(std::size_t n) const
    {
        const std::size_t limb = n / 32;
        return limb < size_ && ((limbs_[limb] >> (n % 32)) & 1u) != 0;
    }

    // Whether any of bits 0 to n - 1 is set.
    [[nodiscard]] bool any_below(std::size_t n) const
    {
        for (std::size_t limb = 0; limb < size_ && limb * 32 < n; ++limb) {
            const std::size_t bits = n - limb * 32;
            const std::uint32_t mask = bits >= 32 ? ~0u : (1u << bits) - 1;
            if ((limbs_[limb] & mask) != 0)
                return true;
        }
        return false;
    }

    // The number shifted right by `n` bits, below 2^64 (the caller has
    // tested it with at_least_power_of_two).
    [[nodiscard]] std::uint64_t shifted(std::size_t n) const
    {
        const std::size_t k = n / 32;
        const std::size_t r = n % 32;
        const std::uint64_t low = limb(k) | static_cast<std::uint64_t>(limb(k + 1)) << 32;
        const std::uint64_t high = limb(k + 2);
        return r == 0 ? low : low >> r | high << (64 - r);
    }

    // Whether the number is 2^n or more.
    [[nodiscard]] bool at_least_power_of_two(std::size_t n) const
    {
        for (std::size_t limb = size_; limb-- > n / 32;) {
            const std::uint32_t v = limb == n / 32 ? limbs_[limb] >> (n % 32) : limbs_[limb];
            if (v != 0)
                return true;
        }
        return false;
    }

private:
    [[nodiscard]] std::uint32_t limb(std::size_t i) const { return i < size_ ? limbs_[i] : 0; }

    std::array<std::uint32_t, 40> limbs_{};
    std::size_t size_ = 1;
};

constexpr std::uint64_t power_of_ten(int n)
{
    std::uint64_t p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

char* by_printf(double value, int precision, char* text, std::size_t size)
{
    const int n = std::snprintf(text, size, "%.*e", precision, value);
    if (n < 0)
        return text;
    return text + (static_cast<std::size_t>(n) < size ? static_cast<std::size_t>(n) : size - 1);
}

// The digits of `value` rounded to precision + 1 digits, and its decimal
// exponent E, for 0 < value < 10^precision: then E < precision, and s stays
// 0 or more also where the estimate of E from the logarithm is one too
// high, which the loop corrects, as one too low.
void scaled_digits(double value, int precision, std::uint64_t& digits, int& exponent)
{
    int binary_exponent = 0;
    const double fraction = std::frexp(value, &binary_exponent);  // [0.5, 1)
    const auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int e = binary_exponent - 53;  // value = m 2^e
    const std::uint64_t lowest = power_of_ten(precision);
    const std::uint64_t beyond = lowest * 10;
    exponent = static_cast<int>(std::floor(std::log10(value)));
    for (;;) {
        const int s = precision - exponent;
        Natural scaled(m);
        if (s > 0)
            scaled.multiply_by_power_of_ten(s);
        std::size_t shift = 0;
        if (e >= 0) {
            for (int i = 0; i < e; ++i)
                scaled.multiply(2);
        } else {
            shift = static_cast<std::size_t>(-e);
        }
        std::uint64_t q = scaled.at_least_power_of_two(shift + 63) ? beyond : scaled.shifted(shift);
        if (q >= beyond) {
            ++exponent;
            continue;
        }
        if (q < lowest) {
            --exponent;
            continue;
        }
        if (shift > 0 && scaled.bit(shift - 1) && (scaled.any_below(shift - 1) || (q & 1) != 0))
            ++q;
        if (q == beyond) {
            q = lowest;
            ++exponent;
        }
        digits = q;
        return;
    }
}

}  // namespace

char* scientific_text(double value, int precision, char* text, std::size_t size)
{
    if (precision < 1 || precision > 17 || size < 32 || !(value > 0) ||
        !(value < static_cast<double>(power_of_ten(precision))))
        return by_printf(value, precision, text, size);
    std::uint64_t digits = 0;
    int exponent = 0;
    scaled_digits(value, precision, digits, exponent);
    // d.ddd...e+XX
    char* p = text;
    char reversed[20];
    int count = 0;
    for (; count <= precision; ++count) {
        reversed[count] = static_cast<char>('0' + digits % 10);
        digits /= 10;
    }
    *p++ = reversed[precision];
    if (precision > 0) {
        *p++ = '.';
        for (int i = precision - 1; i >= 0; --i)
            *p++ = reversed[i];
    }
    *p++ = 'e';
    *p++ = exponent < 0 ? '-' : '+';
    const int e = exponent < 0 ? -exponent : exponent;
    if (e >= 100)
        *p++ = static_cast<char>('0' + e / 100);
    *p++ = static_cast<char>('0' + e / 10 % 10);
    *p++ = static_cast<char>('0' + e % 10);
    return p;
}

}  // namespace zerizo::platform
