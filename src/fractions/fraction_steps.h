// The elimination of the listing done again in exact rational arithmetic, on
// the matrix as typed: the same stages, the same order of rows and pivot
// columns, the same repair of a zero pivot by adding a row below it (never an
// exchange), with a value zero only when it is exactly zero. Each step is
// handed over as it is done, with the row operations that made it, so that a
// student can follow it on paper.
#pragma once

#include "rational/fraction.h"

#include <cstdint>
#include <functional>
#include <vector>

// Row `target` += factor * row `source`, or row `target` *= factor where
// `source` is -1; rows counted from 0.
struct RowOperation {
    std::int32_t target;
    std::int32_t source;
    Fraction factor;
};

// What is handed over after each step: its operations, none for a factor of
// 0, and the whole n x 2n augmented matrix they leave, row by row.
using StepSink = std::function<void(const std::vector<RowOperation>& operations,
                                    const std::vector<Fraction>& matrix)>;

struct FractionOutcome {
    Fraction determinant;  // the product of the pivots; 0 when singular
    std::int32_t no_pivot; // the column (from 1) with no non-zero pivot; 0 when there is none
    std::vector<Fraction> inverse; // n x n, row by row; empty when singular
};

// Runs the method on the n x n matrix `entries` (row by row): the forward
// stage's steps (a zero pivot first gets the first row below it with a
// non-zero value in its column added), the backward stage's, and the
// normalisation as one more step, which multiplies each row whose pivot is
// not 1. Stops, after the steps it could do, where a pivot column of the
// forward stage has no non-zero value on or below the diagonal, or the last
// pivot is 0.
FractionOutcome fraction_steps(std::int32_t n, const std::vector<Fraction>& entries,
                               const StepSink& step);
