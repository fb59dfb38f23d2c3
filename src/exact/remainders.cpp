// Garner's algorithm: each integer as mixed-radix digits d_i (below p_i),
// x = d_0 + d_1 p_0 + d_2 p_0 p_1 + ..., found prime by prime for all the
// integers at once, so that the inner loop runs over the integers with one
// coefficient; then each x by Horner's rule in 32-bit limbs, with only
// products that WebAssembly computes natively.
#include "exact/remainders.h"

#include <algorithm>
#include <cstdint>

namespace {

using Limbs = std::vector<std::uint32_t>; // least significant first, no leading zero limbs

// sums[t] += d[t] coefficient for every t: the inner loop of the digits,
// a function of its own so that a WebAssembly engine, which optimizes a
// function once it has been called often, runs it optimized for most calls.
[[gnu::noinline]] void accumulate(std::uint64_t* sums, const Residue* d, Residue coefficient,
                                  std::size_t count) {
    for (std::size_t t = 0; t < count; ++t)
        sums[t] += static_cast<std::uint64_t>(d[t]) * coefficient;
}

// r[t] = (r[t] - sums[t]) scale modulo m, for every t.
[[gnu::noinline]] void finish_digits(Residue* r, const std::uint64_t* sums, Residue scale,
                                     std::size_t count, const Modulus& m) {
    for (std::size_t t = 0; t < count; ++t)
        r[t] = nmod_mul(nmod_sub(r[t], nmod_reduce(sums[t], m), m), scale, m);
}

// Overwrites the residues modulo p_i (row i) with the mixed-radix digits d_i:
// d_i = (r_i - (d_0 + d_1 p_0 + ... + d_{i-1} p_0 ... p_{i-2})) / (p_0 ... p_{i-1})
// modulo p_i, the sum a dot product with coefficients fixed for row i.
void mixed_radix_digits(const std::vector<Modulus>& moduli, std::vector<Residue>& digits,
                        std::size_t count) {
    std::vector<std::uint64_t> sums(count);
    for (std::size_t i = 1; i < moduli.size(); ++i) {
        const Modulus& m = moduli[i];
        std::fill(sums.begin(), sums.end(), 0);
        Residue coefficient = 1; // p_0 ... p_{j-1} modulo p_i
        for (std::size_t j = 0; j < i; ++j) {
            accumulate(sums.data(), &digits[j * count], coefficient, count);
            if ((j + 1) % nmod_sum_terms_max == 0)
                for (std::uint64_t& sum : sums)
                    sum = nmod_reduce(sum, m);
            coefficient = nmod_mul(coefficient, moduli[j].p % m.p, m);
        }
        finish_digits(&digits[i * count], sums.data(), nmod_inv(coefficient, m), count, m);
    }
}

// x = x * factor + addend, both below 2^32.
void multiply_add(Limbs& x, std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::uint32_t& limb : x) {
        carry += static_cast<std::uint64_t>(limb) * factor;
        limb = static_cast<std::uint32_t>(carry);
        carry >>= 32;
    }
    if (carry != 0)
        x.push_back(static_cast<std::uint32_t>(carry));
}

void trim(Limbs& x) {
    while (!x.empty() && x.back() == 0)
        x.pop_back();
}

// a < b, for trimmed limbs.
bool less(const Limbs& a, const Limbs& b) {
    if (a.size() != b.size())
        return a.size() < b.size();
    return std::lexicographical_compare(a.rbegin(), a.rend(), b.rbegin(), b.rend());
}

// a - b into `out`, for a >= b.
void subtract_into(const Limbs& a, const Limbs& b, Limbs& out) {
    out.assign(a.begin(), a.end());
    std::int64_t borrow = 0;
    for (std::size_t k = 0; k < out.size(); ++k) {
        std::int64_t v = static_cast<std::int64_t>(out[k]) - borrow - (k < b.size() ? b[k] : 0);
        borrow = v < 0;
        out[k] = static_cast<std::uint32_t>(v + (borrow << 32));
    }
    trim(out);
}

BigInt from_limbs(const Limbs& x) {
    BigInt value;
    if (!x.empty())
        boost::multiprecision::import_bits(value, x.begin(), x.end(), 32, false);
    return value;
}

// The integer whose mixed-radix digits are digits[0], digits[stride], ...,
// by Horner's rule, taken below M / 2 in magnitude; x and magnitude are
// scratch. One call for each integer (see accumulate).
[[gnu::noinline]] BigInt integer_of_digits(const std::vector<Modulus>& moduli,
                                           const Residue* digits, std::size_t stride,
                                           const Limbs& product, const Limbs& half, Limbs& x,
                                           Limbs& magnitude) {
    const std::size_t k = moduli.size();
    x.assign(1, digits[(k - 1) * stride]);
    for (std::size_t i = k - 1; i-- > 0;)
        multiply_add(x, moduli[i].p, digits[i * stride]);
    trim(x);
    if (!less(half, x))
        return from_limbs(x);
    subtract_into(product, x, magnitude);
    return -from_limbs(magnitude);
}

} // namespace

std::vector<BigInt> chinese_remainders(const std::vector<Modulus>& moduli,
                                       std::vector<Residue>& residues, std::size_t count) {
    mixed_radix_digits(moduli, residues, count);
    Limbs product{1};
    for (const Modulus& m : moduli)
        multiply_add(product, m.p, 0);
    // M is odd: x stands for x - M when x > (M - 1) / 2.
    Limbs half = product;
    for (std::size_t i = 0; i < half.size(); ++i)
        half[i] = (half[i] >> 1) | (i + 1 < half.size() ? half[i + 1] << 31 : 0);
    trim(half);
    std::vector<BigInt> values(count);
    Limbs x;
    Limbs magnitude;
    for (std::size_t t = 0; t < count; ++t)
        values[t] = integer_of_digits(moduli, &residues[t], count, product, half, x, magnitude);
    return values;
}
