#include "exact/approximation.h"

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

} // namespace

// With a = (A + f) 2^s and b = (B + g) 2^t, a / b is A / B 2^(s-t) within a
// relative 2^-126; floor(A 2^73 / B) is at least 2^72, and so within a
// relative 2^-72 of A 2^73 / B. Long division bit by bit: only shifts and
// subtractions, which every target does in 64-bit pieces.
Approximation approximate(const BigInt& a, const BigInt& b) {
    std::int64_t s = 0;
    std::int64_t t = 0;
    const Wide top_a = leading_bits(a, s);
    const Wide top_b = leading_bits(b, t);
    Wide quotient = top_a >= top_b;
    Wide remainder = top_a - (quotient ? top_b : 0);
    for (int bit = 0; bit < 73; ++bit) {
        const bool carry = remainder >> 127 != 0;
        remainder <<= 1;
        quotient <<= 1;
        if (carry || remainder >= top_b) {
            remainder -= top_b;
            quotient |= 1;
        }
    }
    return {quotient, s - t - 73};
}

double log2_ratio(const BigInt& a, const BigInt& b) {
    std::int64_t s = 0;
    std::int64_t t = 0;
    const auto top_a = static_cast<double>(leading_bits(a, s) >> 64);
    const auto top_b = static_cast<double>(leading_bits(b, t) >> 64);
    return std::log2(top_a / top_b) + static_cast<double>(s - t);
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
