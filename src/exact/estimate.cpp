#include "exact/estimate.h"

#include "exact/bigint.h"
#include "exact/scaling.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

const double bits_per_digit = std::log2(10.0);

// Bits that bound the norm of row i of B, and 1: each |B_ij| < 10^d with d
// its digits and the exponent past t_i, so the norm is below sqrt(n) 10^d,
// d the row's largest.
double row_bits(std::int32_t n, const Decimal* row, std::int64_t exponent) {
    double digits = 0;
    for (std::int32_t j = 0; j < n; ++j)
        if (row[j].digits != 0)
            digits = std::max(digits, static_cast<double>(row[j].length) +
                                          static_cast<double>(row[j].exponent - exponent));
    return 0.5 * std::log2(static_cast<double>(n)) + digits * bits_per_digit;
}

} // namespace

ExactSize estimate_size(std::int32_t n, const std::vector<Decimal>& entries) {
    const std::vector<std::int64_t> exponents = row_exponents(n, entries);
    // Every minor of B is at most the product of its rows' norms.
    double minor_bits = 0;
    for (std::int32_t i = 0; i < n; ++i)
        minor_bits += row_bits(n, &entries[static_cast<std::size_t>(i) * n], exponents[i]);
    // The results bring back the powers of ten: 10^(sum t_i) in the
    // determinant, 10^-t_j in column j of the inverse.
    double sum = 0;
    double largest = 0;
    for (const std::int64_t t : exponents) {
        sum += static_cast<double>(t);
        largest = std::max(largest, std::fabs(static_cast<double>(t)));
    }
    const double power_bits = std::max(std::fabs(sum), largest) * bits_per_digit;
    // Held at once at the most: the residues of the adjugate modulo each
    // 28-bit prime (4 bytes each, one prime for every 27 bits of the bound
    // and one more), then n^2 minors and the inverse's n^2 fractions, whose
    // terms are a minor and a minor times 10^|t_j|; each number with the
    // library's own record of it and the allocator's.
    const double square = static_cast<double>(n) * n;
    const double residues = 4 * (minor_bits / 27 + 2);
    const double numbers =
        (3 * minor_bits + largest * bits_per_digit) / 8 + 3 * (sizeof(BigInt) + 16);
    return {minor_bits + power_bits, square * (residues + numbers)};
}
