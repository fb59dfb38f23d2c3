#include "streams/output.h"

#include "numbers/numtext.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

char buffer[out_buffer_size];
std::size_t used;                // bytes in the buffer, not yet written
WriteStatus status = WRITE_DONE; // the first failed write's status, kept

// Makes room for `bytes` more bytes, emptying the buffer if they do not fit.
void reserve(std::size_t bytes) {
    if (out_buffer_size - used < bytes)
        out_flush();
}

} // namespace

void out_flush() {
    if (used > 0 && status == WRITE_DONE)
        status = platform_write(buffer, used);
    used = 0;
}

WriteStatus out_status() {
    return status;
}

void out_reset() {
    used = 0;
    status = WRITE_DONE;
}

void out_text(std::string_view bytes) {
    while (!bytes.empty()) {
        reserve(1);
        const std::size_t n = std::min(bytes.size(), out_buffer_size - used);
        std::memcpy(buffer + used, bytes.data(), n);
        used += n;
        bytes.remove_prefix(n);
    }
}

void out_int(std::int32_t value) {
    reserve(16);
    used = std::to_chars(buffer + used, buffer + out_buffer_size, value).ptr - buffer;
}

void out_number(float value) {
    reserve(number_text_max);
    used += number_text(value, buffer + used);
}

void out_listing_values(const float* first, const float* last) {
    while (first != last) {
        reserve(listing_text_max);
        const auto fitting =
            static_cast<std::ptrdiff_t>((out_buffer_size - used) / listing_text_max);
        const float* const stop = first + std::min(fitting, last - first);
        used = listing_texts(first, stop, buffer + used) - buffer;
        first = stop;
    }
}

void out_line_end() {
    reserve(1);
    buffer[used++] = '\n';
    out_flush();
}
