// The elimination of the listing done again in exact rational arithmetic, on
// the matrix as typed: the same stages, the same order of rows and pivot
// columns, the same repair of a zero pivot by adding a row below it (never an
// exchange), with a value zero only when it is exactly zero. Each step is
// handed over as it is done, with the row operations that made it, so that a
// student can follow it on paper: the operations of one step never touch a
// row that another of them reads, so they may be applied in any order.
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

enum StepKind {
    STEP_START,     // [A | E] as typed, before any operation
    STEP_REPAIR,    // a zero pivot: the first row below with a non-zero value added to its row
    STEP_ELIMINATE, // a pivot column cleared below (forward) or above (backward) its pivot
    STEP_NORMALISE, // each row whose pivot is not 1 multiplied by its inverse
};

// What is handed over after each step: its kind, its operations (none for a
// factor of 0, so possibly none at all), and the whole n x 2n augmented
// matrix they leave, row by row.
using StepSink = std::function<void(StepKind kind, const std::vector<RowOperation>& operations,
                                    const std::vector<Fraction>& matrix)>;

struct FractionOutcome {
    Fraction determinant;         // the product of the pivots; 0 when singular
    std::vector<Fraction> pivots; // the triangle's pivots, whose product it is; empty when singular
    std::int32_t no_pivot; // the column (from 1) with no non-zero pivot; 0 when there is none
    std::int32_t zero_row; // the row (from 1) whose left half became all zero; 0 when none
    std::vector<Fraction> relation; // zero_row's right half: c with sum c_k (typed row k) = 0
    std::vector<Fraction> inverse;  // n x n, row by row; empty when singular
};

// Runs the method on the n x n matrix `entries` (row by row): step 0, the
// matrix as typed; the forward stage's steps, a zero pivot repaired in a step
// of its own before its column is cleared; the backward stage's; and the
// normalisation as one more step. Stops, after the step that shows it, as
// soon as a row's left half is all zero (that row, the first such, and its
// right half, which is how the typed rows combine into it, come back), or
// where a pivot column of the forward stage has no non-zero value on or
// below the diagonal.
FractionOutcome fraction_steps(std::int32_t n, const std::vector<Fraction>& entries,
                               const StepSink& step);

// `relation` (a zero row's) scaled to the least integers of the same
// proportions, the first that is not 0 positive: how the console and the
// document write it, 2 r1 - r2 = 0.
std::vector<BigInt> integer_relation(const std::vector<Fraction>& relation);
