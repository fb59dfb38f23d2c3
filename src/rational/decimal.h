// An entry as typed, taken exactly: its decimal text as an integer times a
// power of ten, never its single-precision copy, over the denominator of a
// typed fraction. 0.1 is 1 * 10^-1, 1e39 is 1 * 10^39, -2.50 is -25 * 10^-1,
// 30/4 is 15 * 10^0 / 2.
#pragma once

#include "numbers/bigint.h"
#include "numbers/numread.h"
#include "rational/fraction.h"

#include <cstdint>
#include <string_view>

// Exponents are kept within this bound. One beyond it puts a power of ten of
// more than a billion digits into the exact part, which is refused long before
// that, so clamping it changes no answer.
inline constexpr std::int64_t decimal_exponent_max = 1'000'000'000;

struct Decimal {
    BigInt digits;         // the integer, signed, without trailing zeros; 0 for zero
    std::int64_t exponent; // the value is digits * 10^exponent / denominator; 0 for zero
    std::int64_t length;   // the decimal digits of `digits`; 0 for zero
    BigInt denominator;    // 1 but for a typed fraction, whose lowest terms it keeps
};

// The exact value of `entry`, an entry that parse_entry has read.
Decimal decimal_of(const EntryText& entry);

// `decimal` as one fraction in lowest terms.
Fraction fraction_of(const Decimal& decimal);
