/*
 * Supplies the dot product, the inverse and the primes for arithmetic modulo 28-bit primes. Sums
 * are reduced only when a 64-bit integer could not take more products. Primes are found by testing
 * odd numbers downwards, and each one is stored with its constants for later calls.
 */
#include "exact/modular.h"

#include <cmath>

Residue nmod_dot(const Residue* a, const Residue* b, std::size_t length, const Modulus& m) {
    std::uint64_t sum = 0;
    while (length > nmod_sum_terms_max) {
        for (std::size_t k = 0; k < nmod_sum_terms_max; ++k)
            sum += static_cast<std::uint64_t>(a[k]) * b[k];
        // The reduced sum is a residue again, which leaves room for the next 127 products. A
        // length of 300 takes two such blocks and a tail of 46.
        sum = nmod_reduce(sum, m);
        a += nmod_sum_terms_max;
        b += nmod_sum_terms_max;
        length -= nmod_sum_terms_max;
    }
    for (std::size_t k = 0; k < length; ++k)
        sum += static_cast<std::uint64_t>(a[k]) * b[k];
    return nmod_reduce(sum, m);
}

Residue nmod_inv(Residue a, const Modulus& m) {
    // Euclid's algorithm, keeping only the coefficient of a.
    std::int64_t r0 = m.p, r1 = a, s0 = 0, s1 = 1;
    // Modulo p, r0 stays s0 * a and r1 stays s1 * a, so s0 is the inverse once r0 is 1. With p = 7
    // and a = 3, s0 ends at -2, returned as 5.
    while (r1 != 0) {
        const std::int64_t q = r0 / r1;
        std::int64_t t = r0 - q * r1;
        r0 = r1;
        r1 = t;
        t = s0 - q * s1;
        s0 = s1;
        s1 = t;
    }
    return static_cast<Residue>(s0 < 0 ? s0 + m.p : s0);
}

namespace {

std::uint64_t power_modulo(std::uint64_t base, std::uint64_t exponent, std::uint64_t n) {
    std::uint64_t result = 1;
    for (base %= n; exponent != 0; exponent >>= 1) {
        if (exponent & 1)
            result = result * base % n;
        // Both factors are below n, here under 2^28, so the product fits 64 bits.
        base = base * base % n;
    }
    return result;
}

// Miller and Rabin's test with the bases 2, 3, 5 and 7, which decide
// every odd number below 3,215,031,751 (Jaeschke): more than 2^28.
bool is_prime(std::uint64_t n) {
    std::uint64_t d = n - 1;
    int s = 0;
    for (; d % 2 == 0; d /= 2)
        ++s;
    for (const std::uint64_t a : {2, 3, 5, 7}) {
        std::uint64_t x = power_modulo(a, d, n);
        if (x == 1 || x == n - 1)
            continue;
        bool composite = true;
        // At most s - 1 squarings look for n - 1; a prime must show it, since x was neither 1 nor
        // n - 1.
        for (int r = 1; r < s && composite; ++r) {
            x = x * x % n;
            composite = x != n - 1;
        }
        if (composite)
            return false;
    }
    return true;
}

} // namespace

Modulus nmod_prime(std::size_t k) {
    static std::vector<Modulus> primes;
    // Starts odd and steps by 2, resuming just below the last prime found.
    Residue candidate = primes.empty() ? (Residue{1} << 28) - 1 : primes.back().p - 2;
    for (; primes.size() <= k; candidate -= 2)
        if (is_prime(candidate))
            primes.push_back({candidate, 1.0 / candidate, std::log2(candidate) - 1e-9});
    return primes[k];
}
