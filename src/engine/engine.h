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
// has failed, belongs to main, which owns the writer. A reference costs the
// hot path nothing over a global.
struct Writer;

// ---- Program-wide state (defined in state.cpp) ----

extern std::int32_t nSize; // dimension n of the matrix being inverted
extern std::int32_t step;  // step listings printed in the current cycle
extern Matrix matrix;      // working matrix: n rows of 2n values, [A | I]
extern Row line;           // row buffer for assembling one row
extern Matrix mat;         // scratch matrix of the normalisation stage

// The largest dimension whose working matrix, scratch matrix and row buffer
// fit together in `memory` bytes and whose row width 2n is still an int32.
std::int32_t largest_dimension(std::uint64_t memory);

// The bytes the state of dimension `largest` takes beyond that of dimension
// n (n <= largest): memory the figures allow beside the state of n, which a
// cache may take without pressing the state; SIZE_MAX past its range.
std::size_t memory_beside_state(std::int32_t largest, std::int32_t n);

// The allocator's answers to "can these bytes be had now?", asked before the
// state takes them: operator new would end the program rather than answer no
// (a WebAssembly build has no exceptions). The caller passes the platform's;
// how to ask is the platform's business, not the engine's.
struct MemoryProbes {
    bool (*block)(std::size_t bytes);    // one block of `bytes`
    bool (*blocks)(std::uint64_t bytes); // `bytes` in all, in blocks of any size
};

// Takes the memory the state needs for dimension n before the first row is
// read: `matrix` gets n empty rows and `mat` n, each with room for 2n values,
// and `line` room for 2n, so that a dimension that cannot be held is refused
// before anything is typed. False, with the state emptied, when `probes` say
// the memory cannot be had.
bool reserve_state(std::int32_t n, const MemoryProbes& probes);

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
