/*
 * Schoolbook arithmetic on 32-bit limbs, with 64-bit intermediates catching what overflows a limb.
 * multiply_add and subtract end in trim, because compare and bit_length rely on the top limb being
 * non-zero. Division combines shift_left, compare and subtract, and works in place on the
 * dividend.
 */
#include "checker/big_integer.h"

#include <bit>
#include <cassert>

namespace zerizo::checker {

BigInteger::BigInteger(std::uint32_t value)
{
    if (value != 0)
        limbs_.push_back(value);
}

void BigInteger::trim()
{
    while (!limbs_.empty() && limbs_.back() == 0)
        limbs_.pop_back();
}

int BigInteger::bit_length() const
{
    if (limbs_.empty())
        return 0;
    return static_cast<int>(32 * (limbs_.size() - 1)) + std::bit_width(limbs_.back());
}

void BigInteger::multiply_add(std::uint32_t factor, std::uint32_t addend)
{
    std::uint64_t carry = addend;
    for (std::uint32_t& limb : limbs_) {
        // Cannot overflow: (2^32 - 1)^2 + (2^32 - 1) is below 2^64, and the new carry is again
        // below 2^32.
        const std::uint64_t t = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(t);
        carry = t >> 32;
    }
    if (carry != 0)
        limbs_.push_back(static_cast<std::uint32_t>(carry));
    trim();
}

void BigInteger::shift_left(int bits)
{
    assert(bits >= 0);
    if (limbs_.empty() || bits == 0)
        return;
    const std::size_t whole = static_cast<std::size_t>(bits) / 32;
    const int part = bits % 32;
    // A whole-limb shift must skip this loop, since shifting a 32-bit limb right by 32 - 0 is
    // undefined.
    if (part != 0) {
        std::uint32_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            const std::uint32_t next = limb >> (32 - part);
            limb = (limb << part) | carry;
            carry = next;
        }
        if (carry != 0)
            limbs_.push_back(carry);
    }
    limbs_.insert(limbs_.begin(), whole, 0);
}

void BigInteger::subtract(const BigInteger& other)
{
    assert(compare(*this, other) >= 0);
    std::uint32_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        // Needs 64 bits: a limb of 2^32 - 1 plus a borrow makes 2^32, which must still compare as
        // larger.
        const std::uint64_t sub =
            std::uint64_t{i < other.limbs_.size() ? other.limbs_[i] : 0u} + borrow;
        borrow = limbs_[i] < sub ? 1 : 0;
        limbs_[i] = static_cast<std::uint32_t>(limbs_[i] - sub);
    }
    trim();
}

int compare(const BigInteger& a, const BigInteger& b)
{
    if (a.limbs_.size() != b.limbs_.size())
        return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
        if (a.limbs_[i] != b.limbs_[i])
            return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    }
    return 0;
}

std::uint64_t BigInteger::divide_small_quotient(const BigInteger& divisor, int quotient_bits)
{
    assert(!divisor.is_zero() && quotient_bits >= 1 && quotient_bits <= 64);
    // Restoring division, one quotient bit at a time from the top.
    std::uint64_t quotient = 0;
    for (int bit = quotient_bits - 1; bit >= 0; --bit) {
        BigInteger shifted = divisor;
        // For 13 / 3 with 3 bits, 12 is subtracted at bit 2, then neither 6 nor 3 fits into 1:
        // quotient 4, remainder 1.
        shifted.shift_left(bit);
        if (compare(*this, shifted) >= 0) {
            subtract(shifted);
            quotient |= std::uint64_t{1} << bit;
        }
    }
    assert(compare(*this, divisor) < 0);
    return quotient;
}

}  // namespace zerizo::checker
