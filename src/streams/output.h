// Standard output through one buffer of the program's own. Everything is
// written piece by piece into the buffer; each line end empties it with a
// single write, as does out_flush before the program waits for input.
//
// A write that fails ends nothing here: like a stream's error flag, the
// failure sticks in out_status, everything written after it is dropped, and
// the dialogue decides what to do about it.
#pragma once

#include "platform/platform.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Large enough that a listing line of a big matrix rarely needs a second
// write; a line longer than this goes out in several.
inline constexpr std::size_t out_buffer_size = 1 << 16;

void out_text(std::string_view bytes);
void out_int(std::int32_t value);
void out_number(float value); // the value's number text, e.g. 1.5, -0.5, 1e+07
void out_line_end();          // a line end, then the buffer goes out
void out_flush();

// WRITE_DONE while every write has gone out; otherwise the first failure
// (WRITE_CLOSED or WRITE_FAILED), which sticks.
WriteStatus out_status();

// Drops pending output and forgets a failure: for a harness that runs the
// dialogue more than once in one process.
void out_reset();

// The values from first to last as the listings lay them out: each number
// text followed by three blanks. A run of values goes into the buffer with
// one call, as many at a time as there is room for.
void out_listing_values(const float* first, const float* last);
