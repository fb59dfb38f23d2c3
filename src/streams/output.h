// Standard output through one buffer of the program's own. Everything is
// written piece by piece into the buffer; each line end empties it with a
// single write, as does out_flush before the program waits for input.
//
// A write that fails ends nothing here: like a stream's error flag, the
// failure sticks in the writer's status, everything written after it is
// dropped, and the dialogue decides what to do about it.
#pragma once

#include "platform/platform.h"
#include "text/texts.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Large enough that a listing line of a big matrix rarely needs a second
// write; a line longer than this goes out in several.
inline constexpr std::size_t out_buffer_size = 1 << 16;

// The writer of standard output, and the encodings of the fixed texts on
// both standard streams: whatever writes a text also holds the writer, since
// a message on standard error first empties the buffer of standard output.
struct Writer {
    char buffer[out_buffer_size]; // bytes [0, used) wait to be written
    std::size_t used;             // bytes in the buffer, not yet written
    WriteStatus status;           // WRITE_DONE, or the first failed write's status, kept
    StreamEncodings encodings;    // of the texts on standard output and on standard error
};

// Makes `w` an empty writer whose texts take `encodings`: nothing pending, no
// failure. Every field is set; the bytes of the buffer are not, as none is
// read past `used`. Called once at start-up, and by a harness before each run.
void out_reset(Writer& w, StreamEncodings encodings);

void out_text(Writer& w, std::string_view bytes);
void out_text(Writer& w, Text id); // the text's bytes in standard output's encoding
void out_int(Writer& w, std::int32_t value);
void out_number(Writer& w, float value); // the value's number text, e.g. 1.5, -0.5, 1e+07
void out_line_end(Writer& w);            // a line end, then the buffer goes out
void out_flush(Writer& w);

// The values from first to last as the listings lay them out: each number
// text followed by three blanks. A run of values goes into the buffer with
// one call, as many at a time as there is room for.
void out_listing_values(Writer& w, const float* first, const float* last);
