#include "rational/approximation.h"

#include <bit>
#include <cmath>

namespace {

// The leading 128 bits of |x| > 0: |x| = (top + f) 2^shift with 0 <= f < 1
// and 2^127 <= top < 2^128 (f = 0 and shift < 0 when x is shorter), read
// from the library's limbs (the magnitude's) without making a number.
Wide leading_bits(const BigInt& x, std::int64_t& shift) {
    using boost::multiprecision::limb_type;
    constexpr std::int64_t limb_bits = sizeof(limb_type) * 8;
    const limb_type* limbs = x.backend().limbs();
    const auto size = static_cast<std::int64_t>(x.backend().size());
    shift = (size - 1) * limb_bits + std::bit_width(limbs[size - 1]) - 128;
    Wide top = 0;
    for (std::int64_t i = size - 1; i >= 0; --i) {
        const std::int64_t offset = i * limb_bits - shift;
        if (offset <= -limb_bits)
            break;
        top |= offset >= 0 ? Wide{limbs[i]} << offset : Wide{limbs[i]} >> -offset;
    }
    return top;
}

// floor((2^255 - 1) / b) for 2^127 <= b < 2^128, which is below 2^128: long
// division bit by bit, with only shifts and subtractions.
Wide reciprocal(Wide b) {
    Wide quotient = 0;
    Wide remainder = 0;
    for (int bit = 254; bit >= 0; --bit) {
        const bool carry = remainder >> 127 != 0;
        remainder = remainder << 1 | 1;
        quotient <<= 1;
        if (carry || remainder >= b) {
            remainder -= b;
            quotient |= 1;
        }
    }
    return quotient;
}

// reciprocal(b), kept for the last divisors seen: the inverse's entries
// share one denominator in each column, and mostly one in all.
Wide cached_reciprocal(Wide b) {
    struct Entry {
        Wide divisor;
        Wide reciprocal;
    };
    static Entry cache[16];
    Entry& entry = cache[static_cast<std::size_t>(b) % 16];
    if (entry.divisor != b)
        entry = {b, reciprocal(b)};
    return entry.reciprocal;
}

// The high 128 bits of the product of a and b.
Wide high_product(Wide a, Wide b) {
    const auto a0 = static_cast<std::uint64_t>(a);
    const auto a1 = static_cast<std::uint64_t>(a >> 64);
    const auto b0 = static_cast<std::uint64_t>(b);
    const auto b1 = static_cast<std::uint64_t>(b >> 64);
    const Wide low = Wide{a0} * b0;
    const Wide cross0 = Wide{a0} * b1;
    const Wide cross1 = Wide{a1} * b0;
    const Wide middle =
        (low >> 64) + static_cast<std::uint64_t>(cross0) + static_cast<std::uint64_t>(cross1);
    return Wide{a1} * b1 + (cross0 >> 64) + (cross1 >> 64) + (middle >> 64);
}

} // namespace

// With a = (A + f) 2^s and b = (B + g) 2^t, a / b is A / B 2^(s-t) within a
// relative 2^-126. With R = reciprocal(B), A R / 2^255 is A / B within a
// relative 2^-127, so floor(A R / 2^182), which is at least 2^72, is within
// two units, a relative 2^-71, of A 2^73 / B.
Approximation approximate(const BigInt& a, const BigInt& b) {
    std::int64_t s = 0;
    std::int64_t t = 0;
    const Wide top_a = leading_bits(a, s);
    const Wide top_b = leading_bits(b, t);
    return {high_product(top_a, cached_reciprocal(top_b)) >> 54, s - t - 73};
}

double to_double(const Approximation& x) {
    const auto high = static_cast<double>(static_cast<std::uint64_t>(x.mantissa >> 64));
    const auto low = static_cast<double>(static_cast<std::uint64_t>(x.mantissa));
    const double exponent = static_cast<double>(x.exponent);
    if (exponent > 2000)
        return HUGE_VAL;
    if (exponent < -2000)
        return 0;
    return std::ldexp(high, static_cast<int>(x.exponent) + 64) +
           std::ldexp(low, static_cast<int>(x.exponent));
}
