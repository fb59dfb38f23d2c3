// The number text of a matrix value: what printf("%.6g") writes for the
// single value widened to double (1, -0.5, 0.333333, 1e+07, inf, -nan).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

// Room the number text needs: the longest text is 12 bytes ("-1.17549e-38",
// "-0.000123457"), and the writer stores whole words past its end.
inline constexpr std::size_t number_text_max = 16;

// The number text of any value; number_text below calls it for all but +0.
std::size_t number_text_of_any(float value, char* out);

// Writes the number text of `value` to `out` and returns its length. `out`
// must have room for number_text_max bytes; those past the returned length
// may be overwritten, and no terminator is written. +0, which is most of
// what a step listing writes once the elimination is under way, is written
// inline.
inline std::size_t number_text(float value, char* out) {
    if (std::bit_cast<std::uint32_t>(value) == 0) {
        *out = '0';
        return 1;
    }
    return number_text_of_any(value, out);
}
