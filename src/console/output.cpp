#include "output.h"

#include "platform.h"

#include <algorithm>
#include <charconv>

char out_buffer[out_buffer_size];
std::size_t out_used;

void out_flush() {
    if (out_used == 0)
        return;
    platform_write(out_buffer, out_used);
    out_used = 0;
}

void out_text_in_parts(std::string_view bytes) {
    while (!bytes.empty()) {
        if (out_used == out_buffer_size)
            out_flush();
        const std::size_t n = std::min(bytes.size(), out_buffer_size - out_used);
        std::memcpy(out_buffer + out_used, bytes.data(), n);
        out_used += n;
        bytes.remove_prefix(n);
    }
}

void out_int(std::int32_t value) {
    constexpr std::size_t longest = 11; // "-2147483648"
    if (out_buffer_size - out_used < longest)
        out_flush();
    out_used =
        std::to_chars(out_buffer + out_used, out_buffer + out_buffer_size, value).ptr - out_buffer;
}

void out_line_end() {
    out_text("\n");
    out_flush();
}
