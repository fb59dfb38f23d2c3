// Standard output through one buffer of the program's own. Everything is
// written piece by piece into the buffer; each line end empties it with a
// single write, as does out_flush before the program waits for input.
//
// The listings write tens of millions of values, so the writes of texts and
// numbers are inline and only call out when the buffer is full.
#pragma once

#include "numtext.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// Large enough that a listing line of a big matrix rarely needs a second
// write; a line longer than this goes out in several.
inline constexpr std::size_t out_buffer_size = 1 << 16;
extern char out_buffer[out_buffer_size];
extern std::size_t out_used; // bytes in the buffer, not yet written

void out_flush();
void out_line_end(); // a line end, then the buffer goes out
void out_int(std::int32_t value);

// Writes any text, emptying the buffer whenever it fills.
void out_text_in_parts(std::string_view bytes);

// Texts up to this long are written inline while the buffer has room for
// this much.
inline constexpr std::size_t out_short_text = 64;

inline void out_text(std::string_view bytes) {
    if (bytes.size() <= out_short_text && out_used <= out_buffer_size - out_short_text) {
        std::memcpy(out_buffer + out_used, bytes.data(), bytes.size());
        out_used += bytes.size();
    } else {
        out_text_in_parts(bytes);
    }
}

// The value's number text, e.g. 1.5, -0.5, 1e+07.
inline void out_number(float value) {
    if (out_used > out_buffer_size - number_text_max)
        out_flush();
    out_used += number_text(value, out_buffer + out_used);
}
