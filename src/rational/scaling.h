// The entered matrix as integers: row i of A is 10^t_i / L_i times an integer
// row of B, with t_i the least exponent among the row's non-zero entries and
// L_i the least common multiple of its typed denominators (1 in a row of
// decimals). The exact arithmetic works on B; the powers of ten and the
// denominators come back in at the end.
#pragma once

#include "rational/decimal.h"

#include <cstdint>
#include <vector>

// t_i for each of the n rows of `entries` (n * n, row by row); 0 for a row of
// zeros.
std::vector<std::int64_t> row_exponents(std::int32_t n, const std::vector<Decimal>& entries);

// L_i for each of the n rows of `entries`.
std::vector<BigInt> row_denominators(std::int32_t n, const std::vector<Decimal>& entries);

// B, n x n row by row: row i of the entries times 10^-t_i L_i.
std::vector<BigInt> integer_rows(std::int32_t n, const std::vector<Decimal>& entries,
                                 const std::vector<std::int64_t>& exponents,
                                 const std::vector<BigInt>& denominators);
