#include "input.h"

#include "output.h"
#include "platform.h"

namespace {

constexpr int end_of_input = -1;

char buffer[1 << 16];
std::size_t next; // first unread byte of the buffer
std::size_t size; // bytes in the buffer

// The next byte of input without taking it, or end_of_input.
int peek_byte() {
    if (next == size) {
        size = platform_read(buffer, sizeof buffer);
        next = 0;
        if (size == 0)
            return end_of_input;
    }
    return static_cast<unsigned char>(buffer[next]);
}

bool is_space(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

bool in_token(std::string& token) {
    out_flush();
    token.clear();
    int c;
    while (is_space(c = peek_byte()))
        ++next;
    // The white space after the token stays unread: it may be the line end
    // that in_discard_line must stop at.
    while (c != end_of_input && !is_space(c)) {
        token.push_back(static_cast<char>(c));
        ++next;
        c = peek_byte();
    }
    return !token.empty();
}

void in_discard_line() {
    int c;
    while ((c = peek_byte()) != end_of_input) {
        ++next;
        if (c == '\n')
            return;
    }
}
