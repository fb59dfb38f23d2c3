/*
 * Splits standard input into tokens through one static buffer: in_token peeks at a byte and
 * advances next only after using it, so the space ending a token stays unread.
 */
#include "input.h"

#include "output.h"
#include "platform.h"

namespace {

constexpr int end_of_input = -1;
constexpr int read_failed = -2;

char buffer[1 << 16];
std::size_t next; // first unread byte of the buffer
std::size_t size; // bytes in the buffer

// The next byte of input without taking it, end_of_input or read_failed.
int peek_byte() {
    if (next == size) {
        next = 0;
        size = 0;
        switch (platform_read(buffer, sizeof buffer, size)) {
        case READ_DONE:
            break;
        case READ_END:
            return end_of_input;
        case READ_FAILED:
            return read_failed;
        }
    }
    // Unsigned, so byte 0xFF gives 255 and not -1, which would read as end_of_input.
    return static_cast<unsigned char>(buffer[next]);
}

bool is_space(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

TokenStatus in_token(std::string& token) {
    out_flush();
    token.clear();
    int c;
    while (is_space(c = peek_byte()))
        ++next;
    while (c >= 0 && !is_space(c)) {
        if (token.size() == token_max)
            return TOKEN_TOO_LONG;
        token.push_back(static_cast<char>(c));
        ++next;
        c = peek_byte();
    }
    // Input that ends right after a token still yields it; a failed read drops the partial token.
    if (c == read_failed) {
        token.clear();
        return TOKEN_READ_FAILED;
    }
    return token.empty() ? TOKEN_END : TOKEN_READ;
}

void in_discard_typed_ahead() {
    // Empties the buffer too, so the next peek_byte reads afresh.
    next = size = 0;
    platform_discard_input();
}
