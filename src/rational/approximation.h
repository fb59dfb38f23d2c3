// A quotient of two long integers to 72 bits, from their leading bits
// alone: what the texts and the relative error look at first, so that most
// of them never divide long numbers.
#pragma once

#include "numbers/bigint.h"

#include <cstdint>

// |a / b| = mantissa 2^exponent (1 + e) with |e| < 2^-70 and 2^72 <=
// mantissa < 2^74, for a and b not 0.
// 128 bits, which every compiler here gives (__extension__: not ISO C++).
__extension__ typedef unsigned __int128 Wide;

struct Approximation {
    Wide mantissa;
    std::int64_t exponent;
};

Approximation approximate(const BigInt& a, const BigInt& b);

// The approximation as a double, rounded; 0 or infinity beyond its range.
double to_double(const Approximation& x);
