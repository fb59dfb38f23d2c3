/*
 * Turns a matrix of exact entries into rows of integers, taking a power of ten and a common
 * denominator out of each row. The first two functions find these factors independently, and
 * integer_rows needs both, computed from the same entries.
 */
#include "rational/scaling.h"

#include <algorithm>

std::vector<std::int64_t> row_exponents(std::int32_t n, const std::vector<Decimal>& entries) {
    std::vector<std::int64_t> exponents(n, 0);
    for (std::int32_t i = 0; i < n; ++i) {
        bool any = false;
        for (std::int32_t j = 0; j < n; ++j) {
            const Decimal& entry = entries[static_cast<std::size_t>(i) * n + j];
            if (entry.digits == 0)
                continue;
            // The first non-zero entry replaces the initial 0, so exponents 3 and 5 give 3, not 0.
            exponents[i] = any ? std::min(exponents[i], entry.exponent) : entry.exponent;
            any = true;
        }
    }
    return exponents;
}

std::vector<BigInt> row_denominators(std::int32_t n, const std::vector<Decimal>& entries) {
    std::vector<BigInt> denominators(n, 1);
    for (std::int32_t i = 0; i < n; ++i)
        for (std::int32_t j = 0; j < n; ++j) {
            const BigInt& q = entries[static_cast<std::size_t>(i) * n + j].denominator;
            if (q != 1)
                denominators[i] = lcm(denominators[i], q);
        }
    return denominators;
}

std::vector<BigInt> integer_rows(std::int32_t n, const std::vector<Decimal>& entries,
                                 const std::vector<std::int64_t>& exponents,
                                 const std::vector<BigInt>& denominators) {
    std::vector<BigInt> rows(entries.size());
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const Decimal& entry = entries[k];
        if (entry.digits == 0)
            continue;
        // The exponent difference is never negative, as the row's least was subtracted: exponents
        // -1 and 1 scale by 1 and 100.
        rows[k] = entry.digits * power_of_ten(entry.exponent - exponents[k / n]);
        // Exact, as the row's multiple is divisible by each denominator: for 1/2 and 1/3 it is 6,
        // giving 3 and 2.
        if (denominators[k / n] != 1)
            rows[k] *= denominators[k / n] / entry.denominator;
    }
    return rows;
}
