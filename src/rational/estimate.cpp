#include "rational/estimate.h"

#include "numbers/bigint.h"
#include "rational/scaling.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

const double bits_per_digit = std::log2(10.0);

// The length of `value`, positive, in bits.
double bits_of(const BigInt& value) {
    return static_cast<double>(boost::multiprecision::msb(value)) + 1;
}

// Bits that bound the norm of row i of B: each |B_ij| < 10^d L_i with d its
// digits and the exponent past t_i, so the norm is below sqrt(n) 10^d L_i, d
// the row's largest. With `bordered`, of row i of [B | I] instead: below
// sqrt(n 10^2d L_i^2 + 1) <= 2 sqrt(n) 10^d L_i.
double row_bits(std::int32_t n, const Decimal* row, std::int64_t exponent, double denominator_bits,
                bool bordered) {
    double digits = 0;
    for (std::int32_t j = 0; j < n; ++j)
        if (row[j].digits != 0)
            digits = std::max(digits, static_cast<double>(row[j].length) +
                                          static_cast<double>(row[j].exponent - exponent));
    return (bordered ? 1 : 0) + 0.5 * std::log2(static_cast<double>(n)) + digits * bits_per_digit +
           denominator_bits;
}

// What both estimates are made of. The exact part counts no bits for a
// denominator of 1; the fraction part's bound was measured with one.
struct Scales {
    double minor_bits;   // every minor of B, or of [B | I] when bordered, is shorter
    double power_bits;   // the powers of ten and the denominators the results take back
    double largest_bits; // the longest factor one column of the inverse takes back
};

Scales scales(std::int32_t n, const std::vector<Decimal>& entries, bool bordered) {
    const std::vector<std::int64_t> exponents = row_exponents(n, entries);
    const std::vector<BigInt> denominators = row_denominators(n, entries);
    // Every minor of B is at most the product of its rows' norms.
    std::vector<double> lengths(n);
    for (std::int32_t i = 0; i < n; ++i)
        lengths[i] = bordered || denominators[i] != 1 ? bits_of(denominators[i]) : 0;
    Scales s{0, 0, 0};
    for (std::int32_t i = 0; i < n; ++i)
        s.minor_bits += row_bits(n, &entries[static_cast<std::size_t>(i) * n], exponents[i],
                                 lengths[i], bordered);
    // The results bring back the powers of ten and the denominators:
    // 10^(sum t_i) / prod L_i in the determinant, 10^-t_j L_j in column j of
    // the inverse.
    double sum = 0;
    double largest = 0;
    double denominator_bits = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        sum += static_cast<double>(exponents[i]);
        largest = std::max(largest, std::fabs(static_cast<double>(exponents[i])));
        denominator_bits += lengths[i];
        s.largest_bits =
            std::max(s.largest_bits,
                     std::fabs(static_cast<double>(exponents[i])) * bits_per_digit + lengths[i]);
    }
    s.power_bits = std::max(std::fabs(sum), largest) * bits_per_digit + denominator_bits;
    return s;
}

} // namespace

ExactSize estimate_size(std::int32_t n, const std::vector<Decimal>& entries) {
    const Scales s = scales(n, entries, false);
    // Held at once at the most: the residues of the adjugate modulo each
    // 28-bit prime (4 bytes each, one prime for every 27 bits of the bound
    // and one more), then n^2 minors and the inverse's n^2 fractions, whose
    // terms are a minor and a minor times 10^|t_j| L_j; each number with the
    // library's own record of it and the allocator's.
    const double square = static_cast<double>(n) * n;
    const double residues = 4 * (s.minor_bits / 27 + 2);
    const double numbers = (3 * s.minor_bits + s.largest_bits) / 8 + 3 * (sizeof(BigInt) + 16);
    return {s.minor_bits + s.power_bits, square * (residues + numbers)};
}

double fraction_number_bits(std::int32_t n, const std::vector<Decimal>& entries) {
    // Every value of the fraction part's steps is a quotient of minors of
    // [B | I]; a product in an elimination is twice a minor's length.
    const Scales s = scales(n, entries, true);
    return std::max(2 * s.minor_bits, s.minor_bits + s.power_bits);
}
