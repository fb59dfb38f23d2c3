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

} // namespace

void out_reset(Writer& w, StreamEncodings encodings) {
    w.used = 0;
    w.status = WRITE_DONE;
    w.encodings = encodings;
}

void out_flush(Writer& w) {
    if (w.used > 0 && w.status == WRITE_DONE)
        w.status = platform_write(w.buffer, w.used);
    w.used = 0;
}

void out_text(Writer& w, std::string_view bytes) {
    while (!bytes.empty()) {
        reserve(w, 1);
        const std::size_t n = std::min(bytes.size(), out_buffer_size - w.used);
        std::memcpy(w.buffer + w.used, bytes.data(), n);
        w.used += n;
        bytes.remove_prefix(n);
    }
}

void out_text(Writer& w, Text id) {
    out_text(w, text_in(id, w.encodings.output));
}

void out_int(Writer& w, std::int32_t value) {
    reserve(w, 16);
    w.used = std::to_chars(w.buffer + w.used, w.buffer + out_buffer_size, value).ptr - w.buffer;
}

void out_number(Writer& w, float value) {
    reserve(w, number_text_max);
    w.used += number_text(value, w.buffer + w.used);
}

void out_listing_values(Writer& w, const float* first, const float* last) {
    while (first != last) {
        reserve(w, listing_text_max);
        const auto fitting =
            static_cast<std::ptrdiff_t>((out_buffer_size - w.used) / listing_text_max);
        const float* const stop = first + std::min(fitting, last - first);
        w.used = listing_texts(first, stop, w.buffer + w.used) - w.buffer;
        first = stop;
    }
}

void out_line_end(Writer& w) {
    reserve(w, 1);
    w.buffer[w.used++] = '\n';
    out_flush(w);
}
