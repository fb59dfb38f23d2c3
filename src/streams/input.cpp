#include "streams/input.h"

#include "platform/platform.h"
#include "streams/output.h"
#include "text/characters.h"

#include <cstring>

namespace {

constexpr int end_of_input = -1;
constexpr int read_failed = -2;

char buffer[1 << 16];
std::size_t next; // first unread byte of the buffer
std::size_t size; // bytes in the buffer
bool started;     // a token has been asked for: a byte-order mark is past
bool failed;      // the last read failed

// The byte `offset` places past the first unread one without taking it,
// end_of_input or read_failed. Unread bytes move to the front of the buffer
// when the byte is past its end, so that a character is never split between
// two reads.
int peek_byte(std::size_t offset = 0) {
    if (next + offset >= size) {
        std::memmove(buffer, buffer + next, size - next);
        size -= next;
        next = 0;
        while (offset >= size) {
            std::size_t got = 0;
            const ReadStatus status = platform_read(buffer + size, sizeof buffer - size, got);
            failed = status == READ_FAILED;
            if (status != READ_DONE)
                return failed ? read_failed : end_of_input;
            size += got;
        }
    }
    return static_cast<unsigned char>(buffer[next + offset]);
}

// The next character of input without taking it (see characters.h); empty at
// the end of input or when the read failed (then `failed` is set). A further
// byte is read only while the character may go on, so a read never waits
// past a line end typed at a terminal.
std::string_view peek_character() {
    const int first = peek_byte();
    if (first < 0)
        return {};
    if (first < 0x80) // ASCII, nearly all input: no call to tell its length
        return std::string_view(buffer + next, 1);
    std::size_t length = 1;
    while (length < character_max && character_continues(std::string_view(buffer + next, length)) &&
           peek_byte(length) >= 0)
        ++length;
    return std::string_view(buffer + next,
                            character_length(std::string_view(buffer + next, length)));
}

} // namespace

// Each character is peeked once: at the end of input a further peek would
// read again, and at a terminal that read waits for the person to type.
TokenStatus in_token(std::string& token) {
    out_flush();
    token.clear();
    std::string_view c = peek_character();
    // The byte-order mark that editors put at the start of a UTF-8 file.
    if (!started && is_byte_order_mark(c)) {
        next += c.size();
        c = peek_character();
    }
    started = true;
    while (!c.empty() && is_separator(c)) {
        next += c.size();
        c = peek_character();
    }
    while (!c.empty() && !is_separator(c)) {
        // Characters are kept whole, so a token cut here may hold up to
        // three bytes fewer than token_max.
        if (token.size() + c.size() > token_max)
            return TOKEN_TOO_LONG;
        token.append(c);
        next += c.size();
        c = peek_character();
    }
    if (c.empty() && failed) {
        token.clear();
        return TOKEN_READ_FAILED;
    }
    return token.empty() ? TOKEN_END : TOKEN_READ;
}

void in_discard_typed_ahead() {
    next = size = 0;
    platform_discard_input();
}
