// The inversion engine: the program-wide working state, the one row
// operation and the three Gauss-Jordan stages that turn [A | I] into
// [I | A^-1], printing the augmented matrix after each pivot column.
#pragma once

#include <cstdint>
#include <vector>

using Row = std::vector<float>;
using Matrix = std::vector<Row>;

// ---- Program-wide state (defined in state.cpp) ----

extern std::int32_t nSize; // dimension n of the matrix being inverted
extern std::int32_t step;  // step listings printed in the current cycle
extern Matrix matrix;      // working matrix: n rows of 2n values, [A | I]
extern Row line;           // row buffer for assembling one row
extern Matrix mat;         // scratch matrix of the normalisation stage

// The largest dimension whose working matrix, scratch matrix and row buffer
// fit together in `memory` bytes and whose row width 2n is still an int32.
std::int32_t largest_dimension(std::uint64_t memory);

// ---- Zero threshold ----

// True when |v| < 1e-6. NaN is never tiny.
bool is_tiny(float v);

// True when |v| > 1e-6, infinities included. NaN is never clearly non-zero.
bool is_clearly_nonzero(float v);

// ---- Row addition ----

// Row a += x * row b over the length of row 0, rounding each sum to single
// precision on the store. a != b; no bounds check.
void line_add(Matrix& m, std::int32_t a, std::int32_t b, float x);

// ---- Elimination stages ----

// Forward elimination with pivot repair; one step listing per pivot column.
void work1(Matrix& m);

// Backward elimination; one step listing per pivot column.
void work2(Matrix& m);

// Divides every row by its diagonal value; tiny results become +0.
void makeunit(Matrix& m);

// ---- Step listing ----

// Numbers and prints the whole augmented matrix, storing +0 over every tiny
// value as it goes.
void printstep(Matrix& m);
