/*
 * Finds in one pass per row the power of ten solve_exactly takes out.
 */
#include "exact/scaling.h"

#include <algorithm>

std::vector<std::int64_t> row_exponents(std::int32_t n, const std::vector<Decimal>& entries) {
    std::vector<std::int64_t> exponents(n, 0);
    for (std::int32_t i = 0; i < n; ++i) {
        bool any = false;
        for (std::int32_t j = 0; j < n; ++j) {
            const Decimal& entry = entries[static_cast<std::size_t>(i) * n + j];
            if (entry.digits == 0)
                continue;
            // The first non-zero entry replaces the initial 0, which would otherwise win over
            // exponents 3 and 5.
            exponents[i] = any ? std::min(exponents[i], entry.exponent) : entry.exponent;
            any = true;
        }
    }
    return exponents;
}
