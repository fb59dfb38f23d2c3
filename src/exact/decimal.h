// An entry as typed, taken exactly: its decimal text as an integer times a
// power of ten, never its single-precision copy. 0.1 is 1 * 10^-1, 1e39 is
// 1 * 10^39, -2.50 is -25 * 10^-1.
#pragma once

#include "exact/bigint.h"

#include <cstdint>
#include <string_view>

// Exponents are kept within this bound. One beyond it puts a power of ten of
// more than a billion digits into the exact part, which is refused long before
// that, so clamping it changes no answer.
inline constexpr std::int64_t decimal_exponent_max = 1'000'000'000;

struct Decimal {
    BigInt digits;         // the integer, signed, without trailing zeros; 0 for zero
    std::int64_t exponent; // the value is digits * 10^exponent; 0 for zero
    std::int64_t length;   // the decimal digits of `digits`; 0 for zero
};

// The exact value of `ascii`, an entry in ASCII that parse_entry accepts:
// [sign] digits [. [digits]] [exponent], or [sign] . digits [exponent].
Decimal decimal_from_text(std::string_view ascii);
