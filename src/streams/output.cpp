#include "streams/output.h"

#include "numbers/numtext.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

// Makes room for `bytes` more bytes, emptying the buffer if they do not fit.
void reserve(Writer& w, std::size_t bytes) {
    if (out_buffer_size - w.used < bytes)
        out_flush(w);
}

// Writes the first `size` bytes of the buffer, unless a write has failed
// before: what comes after a failure is dropped.
void write_front(Writer& w, std::size_t size) {
    if (size > 0 && w.status == WRITE_DONE)
        w.status = platform_write(w.buffer, size);
}

// Writes the whole blocks the buffer holds and moves what is left to its
// front; called after each addition, which leaves less than a block behind.
void write_blocks(Writer& w) {
    if (w.used < out_block_size)
        return;
    const std::size_t whole = w.used / out_block_size * out_block_size;
    write_front(w, whole);
    w.used -= whole;
    std::memmove(w.buffer, w.buffer + whole, w.used);
}

} // namespace

void out_reset(Writer& w, StreamEncodings encodings, bool line_by_line) {
    w.used = 0;
    w.status = WRITE_DONE;
    w.encodings = encodings;
    w.line_by_line = line_by_line;
    listing_memo_reset(w.memo);
}

void out_flush(Writer& w) {
    write_front(w, w.used);
    w.used = 0;
}

void out_text(Writer& w, std::string_view bytes) {
    while (!bytes.empty()) {
        reserve(w, 1);
        const std::size_t n = std::min(bytes.size(), out_buffer_size - w.used);
        std::memcpy(w.buffer + w.used, bytes.data(), n);
        w.used += n;
        bytes.remove_prefix(n);
        write_blocks(w);
    }
}

void out_text(Writer& w, Text id) {
    out_text(w, text_in(id, w.encodings.output));
}

void out_int(Writer& w, std::int32_t value) {
    reserve(w, 16);
    w.used = std::to_chars(w.buffer + w.used, w.buffer + out_buffer_size, value).ptr - w.buffer;
    write_blocks(w);
}

void out_number(Writer& w, float value) {
    reserve(w, number_text_max);
    w.used += number_text(value, w.buffer + w.used);
    write_blocks(w);
}

void out_listing_values(Writer& w, const float* first, const float* last) {
    const auto count = static_cast<std::size_t>(last - first);
    if (count <= out_block_size / listing_text_max) {
        // Never cut where a block ends: the memo matches whole runs.
        reserve(w, count * listing_text_max);
        w.used = listing_memo_texts(w.memo, first, last, w.buffer + w.used) - w.buffer;
        write_blocks(w);
        return;
    }
    while (first != last) {
        reserve(w, listing_text_max);
        const auto fitting =
            static_cast<std::ptrdiff_t>((out_buffer_size - w.used) / listing_text_max);
        const float* const stop = first + std::min(fitting, last - first);
        w.used = listing_texts(first, stop, w.buffer + w.used) - w.buffer;
        first = stop;
        write_blocks(w);
    }
}

void out_listing_begin(Writer& w) {
    listing_memo_begin(w.memo);
}

void out_listing_room(Writer& w, std::size_t bytes) {
    listing_memo_allow(w.memo, bytes);
}

void out_line_end(Writer& w) {
    reserve(w, 1);
    w.buffer[w.used++] = '\n';
    if (w.line_by_line)
        out_flush(w);
    else
        write_blocks(w);
}

void out_line(Writer& w, Text id) {
    out_text(w, id);
    out_line_end(w);
}
