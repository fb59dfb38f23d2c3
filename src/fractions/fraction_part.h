// The fraction part of a cycle (--fractions): after the result block, and
// after the exact part where both are asked for, the elimination done again
// in fractions (fraction_steps.h), each step with its row operations in the
// textbooks' notation (r2 - 3r1, r1 + (1/2)r3, r2 × (-1/2)), then the inverse
// and the determinant, or where the elimination found the matrix singular.
// It never changes what the dialogue reads or writes before it.
#pragma once

#include "numbers/numread.h"

#include <cstdint>
#include <vector>

struct Writer;

// The bounds, decided before anything is computed, from the benchmark
// (bench/fractions.sh): the worst matrix they admit, 20 x 20 decimals of 29
// digits, takes about 1.3 s of processor time natively and 3 s under Node. Beyond them one
// line stands for the part. The size bound is on fraction_number_bits
// (estimate.h), a bound on the minors of the matrix, of which every value of
// the steps is a quotient.
inline constexpr std::int32_t fractions_dimension_max = 20;
inline constexpr double fractions_number_bits_max = 4096;

// Writes the fraction part of the n x n matrix typed as `typed` (its n * n
// entries, row by row, as parse_entry read them; not looked at when n is
// above fractions_dimension_max) through `out`, its title and closing line
// included.
void write_fraction_part(Writer& out, std::int32_t n, const std::vector<EntryText>& typed);
