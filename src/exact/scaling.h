// The entered matrix as integers: row i of A is 10^t_i times an integer row
// of B, with t_i the least exponent among the row's non-zero entries. The
// exact arithmetic works on B; the powers of ten come back in at the end.
#pragma once

#include "exact/decimal.h"

#include <cstdint>
#include <vector>

// t_i for each of the n rows of `entries` (n * n, row by row); 0 for a row of
// zeros.
std::vector<std::int64_t> row_exponents(std::int32_t n, const std::vector<Decimal>& entries);
