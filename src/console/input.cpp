#include "input.h"

#include "output.h"
#include "platform.h"

namespace {

char buffer[1 << 16];
std::size_t next; // first unread byte of the buffer
std::size_t size; // bytes in the buffer

// The next byte of input, or -1 at its end.
int next_byte() {
    if (next == size) {
        size = platform_read(buffer, sizeof buffer);
        next = 0;
        if (size == 0)
            return -1;
    }
    return static_cast<unsigned char>(buffer[next++]);
}

bool is_space(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

bool in_token(std::string& token) {
    out_flush();
    token.clear();
    int c = next_byte();
    while (is_space(c))
        c = next_byte();
    while (c != -1 && !is_space(c)) {
        token.push_back(static_cast<char>(c));
        c = next_byte();
    }
    return !token.empty();
}
