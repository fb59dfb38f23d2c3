// The inversion engine: the program-wide working state, the one row
// operation and the three Gauss-Jordan stages that turn [A | I] into
// [I | A^-1], printing the augmented matrix after each pivot column.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

using Row = std::vector<float>;
using Matrix = std::vector<Row>;

// The writer of standard output (streams/output.h), which the step listings
// go to. It is passed in rather than named in the program-wide state below:
// that state is the inversion's, while where the output goes, and whether it
// has failed, belongs to the session, which main owns. A reference costs the
// hot path nothing over a global.
struct Writer;

// ---- Program-wide state (defined in state.cpp) ----

// Program-wide by the method's design, unlike every other owner's struct with a reset.
extern std::int32_t nSize; // dimension n of the matrix being inverted
extern std::int32_t step;  // step listings printed in the current cycle
extern Matrix matrix;      // working matrix: n rows of 2n values, [A | I]
extern Row line;           // row buffer for assembling one row
extern Matrix mat;         // scratch matrix of the normalisation stage

// ---- Zero threshold ----

// The threshold is the double constant 1e-6, compared with the value widened
// exactly to double. The float nearest to 1e-6 (about 9.99999997e-7) is below
// it, so that value counts as tiny; no float equals the threshold. The tests
// are inline, as the step listing makes one for every value it writes.
inline constexpr double zero_threshold = 1e-6;

// True when |v| < 1e-6. NaN is never tiny.
inline bool is_tiny(float v) {
    return std::fabs(static_cast<double>(v)) < zero_threshold;
}

// True when |v| > 1e-6, infinities included. NaN is never clearly non-zero.
inline bool is_clearly_nonzero(float v) {
    return std::fabs(static_cast<double>(v)) > zero_threshold;
}

// ---- Arithmetic ----

// Row a += x * row b over the length of row 0: each product exact, each sum
// rounded to a 64-bit significand and then to float, ties to even. a != b; no
// bounds check.
void line_add(Matrix& m, std::int32_t a, std::int32_t b, float x);

// numerator / denominator rounded to float, ties to even.
float quotient(float numerator, float denominator);

// ---- Elimination stages ----

// Forward elimination with pivot repair; one step listing per pivot column,
// written to `out`.
void work1(Matrix& m, Writer& out);

// Backward elimination; one step listing per pivot column, written to `out`.
void work2(Matrix& m, Writer& out);

// Divides every row by its diagonal value; tiny results become +0. Each row
// is built in `line` and copied into `mat`, which then replaces `m`; `mat`
// holds the nSize rows that reserve_state gave it.
void makeunit(Matrix& m);

// ---- Step listing ----

// Numbers and writes the whole augmented matrix to `out`, storing +0 over
// every tiny value as it goes.
void printstep(Matrix& m, Writer& out);
