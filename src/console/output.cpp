#include "output.h"

#include "numtext.h"
#include "platform.h"
#include "report.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace {

// Large enough that a listing line of a big matrix rarely needs a second
// write; a line longer than this goes out in several.
constexpr std::size_t buffer_size = 1 << 16;
char buffer[buffer_size];
std::size_t used;

// Makes room for `bytes` more bytes, emptying the buffer if they do not fit.
void reserve(std::size_t bytes) {
    if (buffer_size - used < bytes)
        out_flush();
}

} // namespace

void out_flush() {
    if (used == 0)
        return;
    const WriteStatus status = platform_write(buffer, used);
    used = 0;
    // A reader that has gone wants nothing more, and hears nothing more.
    if (status == WRITE_CLOSED)
        std::exit(1);
    if (status == WRITE_FAILED)
        fail_write();
}

void out_text(std::string_view bytes) {
    while (!bytes.empty()) {
        reserve(1);
        const std::size_t n = std::min(bytes.size(), buffer_size - used);
        std::memcpy(buffer + used, bytes.data(), n);
        used += n;
        bytes.remove_prefix(n);
    }
}

void out_int(std::int32_t value) {
    reserve(16);
    used = std::to_chars(buffer + used, buffer + buffer_size, value).ptr - buffer;
}

void out_number(float value) {
    reserve(number_text_max);
    used += number_text(value, buffer + used);
}

void out_line_end() {
    reserve(1);
    buffer[used++] = '\n';
    out_flush();
}
