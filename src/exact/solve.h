// The determinant and the inverse of the entered matrix, exactly.
#pragma once

#include "rational/decimal.h"
#include "rational/fraction.h"

#include <cstdint>
#include <vector>

struct ExactSolution {
    UnreducedFraction determinant;
    std::vector<UnreducedFraction> inverse; // n * n, row by row; empty when the determinant is 0
};

// Solves the n x n matrix `entries` (row by row). The caller has made sure,
// with estimate_size, that its numbers fit.
ExactSolution solve_exactly(std::int32_t n, const std::vector<Decimal>& entries);
