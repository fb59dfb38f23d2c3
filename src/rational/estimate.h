// How large the exact part's numbers can get, told from the entries' digits
// and exponents before anything is computed.
#pragma once

#include "rational/decimal.h"

#include <cstdint>
#include <vector>

struct ExactSize {
    double number_bits; // no number of the results is longer, in bits
    double bytes;       // the memory all of them can take together
};

// A bound, not a guess: Hadamard's bound on the minors of B (the
// determinant and the adjugate are made of them), with the powers of ten and
// the typed denominators that scale the results. Doubles, as an entry's
// exponent may be beyond any integer type's room once multiplied out.
ExactSize estimate_size(std::int32_t n, const std::vector<Decimal>& entries);

// The fraction part's own bound (fraction_part.h), in bits: Hadamard's bound
// on the minors of [B | I], of which every value of its steps is a quotient,
// doubled for a product before its division, or with the powers of ten and
// the denominators where those weigh more.
double fraction_number_bits(std::int32_t n, const std::vector<Decimal>& entries);
