// Standard output through one buffer of the program's own. Everything is
// written piece by piece into the buffer. Whenever it holds a block or more,
// the whole blocks go out in one write; out_flush empties it before the
// program waits for input, before each message on standard error and at
// every way out, so that the bytes on both streams keep their order wherever
// they go. At a terminal each line end empties it too, so that a person sees
// every line as soon as it is whole; a file or a pipe gets a listing in whole
// blocks, which costs far fewer system calls than a write per line.
//
// A write that fails ends nothing here: like a stream's error flag, the
// failure sticks in the writer's status, everything written after it is
// dropped, and the dialogue decides what to do about it.
#pragma once

#include "numbers/listing_memo.h"
#include "platform/platform.h"
#include "text/texts.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// The size of a block written to a file or a pipe; large enough too that a
// listing line of a big matrix rarely needs a second write at a terminal.
inline constexpr std::size_t out_block_size = 1 << 16;

// The buffer holds a block and room for a run of listing values past it, so
// that a run is never cut where a block ends.
inline constexpr std::size_t out_buffer_size = 2 * out_block_size;

// The writer of standard output, and the encodings of the fixed texts on
// both standard streams: whatever writes a text also holds the writer, since
// a message on standard error first empties the buffer of standard output.
struct Writer {
    char buffer[out_buffer_size]; // bytes [0, used) wait to be written
    std::size_t used;             // bytes in the buffer, not yet written
    WriteStatus status;           // WRITE_DONE, or the first failed write's status, kept
    StreamEncodings encodings;    // of the texts on standard output and on standard error
    bool line_by_line;            // each line end empties the buffer: standard output
                                  // is a terminal
    ListingMemo memo;             // the text of the last step listing, copied where the
                                  // next repeats a run of it
};

// Makes `w` an empty writer whose texts take `encodings` and whose line ends
// empty the buffer when `line_by_line`: nothing pending, no failure, a memo
// that holds nothing and may take no memory. Every field is set; the bytes
// of the buffer are not, as none is read past `used`. Called once at
// start-up, and by a harness before each run.
void out_reset(Writer& w, StreamEncodings encodings, bool line_by_line);

void out_text(Writer& w, std::string_view bytes);
void out_text(Writer& w, Text id); // the text's bytes in standard output's encoding
void out_int(Writer& w, std::int32_t value);
void out_number(Writer& w, float value); // the value's number text, e.g. 1.5, -0.5, 1e+07
void out_line_end(Writer& w);            // a line end; at a terminal the buffer goes out
void out_line(Writer& w, Text id);       // the text, then a line end
void out_flush(Writer& w);

// The values from first to last as the listings lay them out: each number
// text followed by value_gap. A run whose text fits a block goes in
// whole, through the memo, which copies its text when the last listing had
// the same run in the same place; a longer one goes in as many values at a
// time as there is room for.
void out_listing_values(Writer& w, const float* first, const float* last);

// The runs written from now on belong to a new listing, from its first.
void out_listing_begin(Writer& w);

// Gives back the memory of the memo and lets it take up to `bytes`: what the
// process may have beside the working state of the matrix being listed.
void out_listing_room(Writer& w, std::size_t bytes);
