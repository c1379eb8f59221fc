#include "checker/decimal_to_real48.h"

#include "checker/big_integer.h"

namespace zerizo::checker {

namespace {

// 10^39 exceeds the largest value, 1.7e38; below 10^-40 everything rounds
// to zero, as the smallest value is 2.9e-39.
constexpr int decimal_exponent_too_large = 39;
constexpr int decimal_exponent_too_small = -40;

// The quotient is scaled into [2^41, 2^43): 40 significand bits, at least
// one round bit, and the remainder as the sticky tail.
constexpr int quotient_low_bit_width = 42;
constexpr int quotient_bits = 43;

void multiply_by_power_of_ten(BigInteger& n, int power)
{
    for (; power >= 9; power -= 9)
        n.multiply_add(1000000000u, 0);
    for (; power > 0; --power)
        n.multiply_add(10u, 0);
}

}  // namespace

std::optional<Real48> decimal_to_real48(std::string_view digits, int exponent10)
{
    while (!digits.empty() && digits.front() == '0')
        digits.remove_prefix(1);
    while (!digits.empty() && digits.back() == '0') {
        digits.remove_suffix(1);
        ++exponent10;
    }
    if (digits.empty())
        return Real48{};

    // The number lies in [10^(order - 1), 10^order).
    const long order = static_cast<long>(digits.size()) + exponent10;
    if (order - 1 >= decimal_exponent_too_large)
        return std::nullopt;
    if (order <= decimal_exponent_too_small)
        return Real48{};

    BigInteger numerator;
    for (const char c : digits)
        numerator.multiply_add(10u, static_cast<std::uint32_t>(c - '0'));
    BigInteger denominator(1u);
    if (exponent10 >= 0)
        multiply_by_power_of_ten(numerator, exponent10);
    else
        multiply_by_power_of_ten(denominator, -exponent10);

    // numerator / denominator lies in [2^(nb - db - 1), 2^(nb - db + 1)), so
    // scaling it by 2^shift puts the quotient into [2^41, 2^43).
    const int shift = quotient_low_bit_width - numerator.bit_length() + denominator.bit_length();
    if (shift >= 0)
        numerator.shift_left(shift);
    else
        denominator.shift_left(-shift);
    const std::uint64_t quotient = numerator.divide_small_quotient(denominator, quotient_bits);
    const bool inexact = !numerator.is_zero();
    return round_to_real48(false, quotient, -shift, inexact);
}

}  // namespace zerizo::checker
