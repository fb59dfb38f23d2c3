// The number text of a matrix value: what printf("%.6g") writes for the
// single value widened to double (1, -0.5, 0.333333, 1e+07, inf, -nan).
#pragma once

#include <cstddef>
#include <string_view>

// Room the number text needs: the longest text is 12 bytes ("-1.17549e-38",
// "-0.000123457"), and the writer stores whole words past its end.
inline constexpr std::size_t number_text_max = 16;

// Writes the number text of `value` to `out` and returns its length. `out`
// must have room for number_text_max bytes; those past the returned length
// may be overwritten, and no terminator is written.
std::size_t number_text(float value, char* out);

// What follows each value of a row: in the step listings, the result block
// and the exact inverse alike.
inline constexpr std::string_view value_gap = "   ";

// Room a value takes in a listing: its number text and the gap.
inline constexpr std::size_t listing_text_max = number_text_max + value_gap.size();

// Writes the values from first to last as the listings lay them out, each
// number text followed by value_gap, and returns the end of the text.
// `out` must have room for listing_text_max bytes per value.
char* listing_texts(const float* first, const float* last, char* out);
