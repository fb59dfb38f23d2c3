// Arithmetic modulo primes of 28 bits, the exact part's word-size work: a
// product of two residues fits 56 bits, so 127 of them add up in one 64-bit
// integer before anything is reduced. WebAssembly multiplies 64-bit integers
// but not into 128 bits, and this keeps its inner loops as fast as native
// ones; the primes are half as long as 62-bit ones would be, so there are
// twice as many, each elimination cheaper by more than that. Every name
// takes the prefix nmod_ and the modulus last, so that a modular inverse or
// reduction is never read as the matrix's or the rounding's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

using Residue = std::uint32_t;

// A prime p with 2^27 < p < 2^28 and what reducing modulo it needs.
struct Modulus {
    Residue p;
    double reciprocal; // 1.0 / p, rounded
    double bits;       // log2 p, rounded down by more than its error
};

// Products of residues that a 64-bit sum holds, with a residue added:
// 2^28 + 127 (2^28 - 1)^2 < 2^63.
inline constexpr std::size_t nmod_sum_terms_max = 127;

// x mod p, for x < 2^63. The quotient from the double reciprocal is within
// one of floor(x / p) (its relative error is below 2^-50, x / p below 2^36),
// so one correction either way makes the remainder exact.
inline Residue nmod_reduce(std::uint64_t x, const Modulus& m) {
    const auto signed_x = static_cast<std::int64_t>(x);
    const auto q = static_cast<std::int64_t>(static_cast<double>(signed_x) * m.reciprocal);
    std::int64_t r = signed_x - q * static_cast<std::int64_t>(m.p);
    if (r < 0)
        r += m.p;
    else if (r >= static_cast<std::int64_t>(m.p))
        r -= m.p;
    return static_cast<Residue>(r);
}

inline Residue nmod_mul(Residue a, Residue b, const Modulus& m) {
    return nmod_reduce(static_cast<std::uint64_t>(a) * b, m);
}

inline Residue nmod_sub(Residue a, Residue b, const Modulus& m) {
    return a >= b ? a - b : a + (m.p - b);
}

// a[0] b[0] + ... + a[length-1] b[length-1] mod p. The hot loop of the exact
// part: the compilers turn it into vector multiplies where the target has
// them.
Residue nmod_dot(const Residue* a, const Residue* b, std::size_t length, const Modulus& m);

// The inverse of a modulo p, for a not 0 modulo p.
Residue nmod_inv(Residue a, const Modulus& m);

// The k-th prime below 2^28, counting down from the largest (k = 0); the
// list is made on first use and kept.
Modulus nmod_prime(std::size_t k);
