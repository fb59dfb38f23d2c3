#include "exact/estimate.h"

#include "exact/bigint.h"
#include "exact/scaling.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

const double bits_per_digit = std::log2(10.0);

// The length of `value`, positive, in bits.
double bits_of(const BigInt& value) {
    return static_cast<double>(boost::multiprecision::msb(value)) + 1;
}

// Bits that bound the norm of row i of [B | I]: each |B_ij| < 10^d L_i with
// d its digits and the exponent past t_i, so the norm is below
// sqrt(n 10^2d L_i^2 + 1) <= 2 sqrt(n) 10^d L_i, d the row's largest.
double row_bits(std::int32_t n, const Decimal* row, std::int64_t exponent,
                const BigInt& denominator) {
    double digits = 0;
    for (std::int32_t j = 0; j < n; ++j)
        if (row[j].digits != 0)
            digits = std::max(digits, static_cast<double>(row[j].length) +
                                          static_cast<double>(row[j].exponent - exponent));
    return 1 + 0.5 * std::log2(static_cast<double>(n)) + digits * bits_per_digit +
           bits_of(denominator);
}

} // namespace

ExactSize estimate_size(std::int32_t n, const std::vector<Decimal>& entries) {
    const std::vector<std::int64_t> exponents = row_exponents(n, entries);
    const std::vector<BigInt> denominators = row_denominators(n, entries);
    // Every minor of [B | I] is at most the product of its rows' norms.
    double minor_bits = 0;
    for (std::int32_t i = 0; i < n; ++i)
        minor_bits +=
            row_bits(n, &entries[static_cast<std::size_t>(i) * n], exponents[i], denominators[i]);
    // The results bring back the powers of ten and the denominators:
    // 10^(sum t_i) / prod L_i in the determinant, 10^-t_j L_j in column j of
    // the inverse.
    double sum = 0;
    double largest = 0;
    double denominator_bits = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        sum += static_cast<double>(exponents[i]);
        largest = std::max(largest, std::fabs(static_cast<double>(exponents[i])));
        denominator_bits += bits_of(denominators[i]);
    }
    const double power_bits = std::max(std::fabs(sum), largest) * bits_per_digit + denominator_bits;
    // A product in the elimination is twice a minor's length before its
    // division.
    const double number_bits = std::max(2 * minor_bits, minor_bits + power_bits);
    // Held at once: B and the right half, n^2 integers each, and the inverse,
    // n^2 fractions of two; each with the library's own record of it and the
    // allocator's.
    const double numbers = 4 * static_cast<double>(n) * n;
    const double bytes = numbers * (number_bits / 8 + sizeof(BigInt) + 16);
    return {number_bits, bytes};
}
