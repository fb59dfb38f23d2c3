// The exact part of a cycle (--exact): beside the result block, which is what
// the method computes in single precision, the determinant and the inverse of
// the matrix as typed, in exact arithmetic, and how far the result block is
// from that inverse. It never changes what the dialogue reads or writes
// before it.
#pragma once

#include "numbers/numread.h"
#include "rational/exact_text.h"

#include <cstdint>
#include <string>
#include <vector>

struct Writer;

// The bounds, decided before anything is computed. The dimension's is the
// page's largest (100): there random three-digit decimals take under a
// tenth of a second natively (bench/flint.sh). The sizes' are the memory,
// and they keep the time short: the slowest inputs they admit (100 x 100 of
// seven-digit entries, 84 x 84 of fourteen) take about 0.2 s natively and
// half a second under Node.
inline constexpr std::int32_t exact_dimension_max = 100;
inline constexpr double exact_bytes_max = 16.0 * 1024 * 1024; // all the numbers together
inline constexpr double exact_number_bits_max = 8192;         // any one number: 1 KiB

enum ExactOutcome {
    EXACT_SOLVED,    // the determinant, the inverse and the relative error
    EXACT_SINGULAR,  // the determinant is 0: there is no inverse
    EXACT_TOO_LARGE, // the dimension is above exact_dimension_max
    EXACT_TOO_LONG,  // the numbers could pass a size bound
};

struct ExactPart {
    ExactOutcome outcome;
    ExactText determinant;          // EXACT_SOLVED and EXACT_SINGULAR
    std::vector<ExactText> inverse; // EXACT_SOLVED: n * n, row by row
    std::string error; // EXACT_SOLVED with a result block: the relative error's text, or "inf"
};

// The exact part of the n x n matrix typed as `typed` (its n * n entries, row
// by row, as parse_entry read them) whose result block holds `shown` (n * n,
// row by row; empty where there is no result block to measure, and then no
// error is given). `typed` is not looked at when n is above
// exact_dimension_max.
ExactPart exact_part(std::int32_t n, const std::vector<EntryText>& typed,
                     const std::vector<float>& shown);

// Writes `part` through `out` after the result block of a matrix of
// dimension n, its own closing line included.
void write_exact_part(Writer& out, std::int32_t n, const ExactPart& part);
