#include "input.h"

#include "characters.h"
#include "output.h"
#include "platform.h"

#include <cstring>

namespace {

constexpr int end_of_input = -1;

char buffer[1 << 16];
std::size_t next; // first unread byte of the buffer
std::size_t size; // bytes in the buffer
bool started;     // a token has been asked for: a byte-order mark is past

// The byte `offset` places past the first unread one without taking it, or
// end_of_input. Unread bytes move to the front of the buffer when the byte
// is past its end, so that a character is never split between two reads.
int peek_byte(std::size_t offset = 0) {
    if (next + offset >= size) {
        std::memmove(buffer, buffer + next, size - next);
        size -= next;
        next = 0;
        while (offset >= size) {
            const std::size_t got = platform_read(buffer + size, sizeof buffer - size);
            if (got == 0)
                return end_of_input;
            size += got;
        }
    }
    return static_cast<unsigned char>(buffer[next + offset]);
}

// The next character of input without taking it (see characters.h); empty at
// the end of input. A further byte is read only while the character may go
// on, so a read never waits past a line end typed at a terminal.
std::string_view peek_character() {
    const int first = peek_byte();
    if (first == end_of_input)
        return {};
    if (first < 0x80) // ASCII, nearly all input: no call to tell its length
        return std::string_view(buffer + next, 1);
    std::size_t length = 1;
    while (length < character_max && character_continues(std::string_view(buffer + next, length)) &&
           peek_byte(length) != end_of_input)
        ++length;
    return std::string_view(buffer + next,
                            character_length(std::string_view(buffer + next, length)));
}

} // namespace

// Each character is peeked once: at the end of input a further peek would
// read again, and at a terminal that read waits for the person to type.
bool in_token(std::string& token) {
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
    // The separator after the token stays unread: it may be the line end
    // that in_discard_line must stop at.
    while (!c.empty() && !is_separator(c)) {
        token.append(c);
        next += c.size();
        c = peek_character();
    }
    return !token.empty();
}

// A line end is never part of a longer character: a GBK trail byte is 40 or
// more, a UTF-8 one 80 or more.
void in_discard_line() {
    int c;
    while ((c = peek_byte()) != end_of_input) {
        ++next;
        if (c == '\n')
            return;
    }
}
