// A small unsigned big integer, just enough for exact decimal conversion.
//
// Limbs of 32 bits, lowest first, with no zero limb at the top (zero has no
// limbs). The operations are the few that a conversion of a decimal text to
// a binary significand needs: build from digits, scale by powers of two,
// compare, subtract, and divide when the quotient is known to be small.
#ifndef ZERIZO_CHECKER_BIG_INTEGER_H
#define ZERIZO_CHECKER_BIG_INTEGER_H

#include <cstdint>
#include <vector>

namespace zerizo::checker {

class BigInteger {
public:
    BigInteger() = default;
    explicit BigInteger(std::uint32_t value);

    bool is_zero() const { return limbs_.empty(); }
    // Number of bits up to and including the highest set bit; 0 for zero.
    int bit_length() const;

    // this = this * factor + addend.
    void multiply_add(std::uint32_t factor, std::uint32_t addend);
    // this = this * 2^bits.
    void shift_left(int bits);
    // this = this - other; requires other <= this.
    void subtract(const BigInteger& other);

    // -1, 0 or 1 as a is less than, equal to or greater than b.
    friend int compare(const BigInteger& a, const BigInteger& b);

    // The quotient of this by `divisor`, which must be non-zero; this keeps
    // the remainder. Requires the quotient to be below 2^quotient_bits, with
    // quotient_bits at most 64.
    std::uint64_t divide_small_quotient(const BigInteger& divisor, int quotient_bits);

private:
    void trim();

    std::vector<std::uint32_t> limbs_;
};

}  // namespace zerizo::checker

#endif
