#include "streams/input.h"

#include "platform/platform.h"
#include "text/characters.h"

#include <cstring>

namespace {

constexpr int end_of_input = -1;
constexpr int read_failed = -2;

// Reads more input into the buffer, after its `r.size` bytes; false at the
// end of input, now or before, and when the read fails.
bool read_more(Reader& r) {
    if (r.ended)
        return false;
    std::size_t got = 0;
    const ReadStatus status = platform_read(r.buffer + r.size, sizeof r.buffer - r.size, got);
    r.failed = status == READ_FAILED;
    r.ended = status == READ_END;
    if (status != READ_DONE)
        return false;
    r.size += got;
    r.line_open = r.buffer[r.size - 1] != '\n';
    return true;
}

// The byte `offset` places past the first unread one without taking it,
// end_of_input or read_failed. Unread bytes move to the front of the buffer
// when the byte is past its end, so that a character is never split between
// two reads.
int peek_byte(Reader& r, std::size_t offset = 0) {
    if (r.next + offset >= r.size) {
        std::memmove(r.buffer, r.buffer + r.next, r.size - r.next);
        r.size -= r.next;
        r.next = 0;
        while (offset >= r.size)
            if (!read_more(r))
                return r.failed ? read_failed : end_of_input;
    }
    return static_cast<unsigned char>(r.buffer[r.next + offset]);
}

// The next character of input without taking it (see characters.h); empty at
// the end of input or when the read failed (then `r.failed` is set). A
// further byte is read only while the character may go on, so a read never
// waits past a line end typed at a terminal.
std::string_view peek_character(Reader& r) {
    const int first = peek_byte(r);
    if (first < 0)
        return {};
    if (first < 0x80) // ASCII, nearly all input: no call to tell its length
        return std::string_view(r.buffer + r.next, 1);
    // A peek past the buffer's end moves its bytes, so the character's start
    // is found afresh each time.
    std::size_t length = 1;
    while (length < character_max &&
           character_continues(std::string_view(r.buffer + r.next, length)) &&
           peek_byte(r, length) >= 0)
        ++length;
    return std::string_view(r.buffer + r.next,
                            character_length(std::string_view(r.buffer + r.next, length)));
}

} // namespace

void in_reset(Reader& r) {
    r.next = 0;
    r.size = 0;
    r.started = false;
    r.failed = false;
    r.ended = false;
    r.line_open = false;
}

TokenStatus in_token(Reader& r, std::string& token) {
    token.clear();
    std::string_view c = peek_character(r);
    // The byte-order mark that editors put at the start of a UTF-8 file.
    if (!r.started && is_byte_order_mark(c)) {
        r.next += c.size();
        c = peek_character(r);
    }
    r.started = true;
    while (!c.empty() && is_separator(c)) {
        r.next += c.size();
        c = peek_character(r);
    }
    while (!c.empty() && !is_separator(c)) {
        // Characters are kept whole, so a token cut here may hold up to
        // three bytes fewer than token_max.
        if (token.size() + c.size() > token_max)
            return TOKEN_TOO_LONG;
        token.append(c);
        r.next += c.size();
        c = peek_character(r);
    }
    if (c.empty() && r.failed) {
        token.clear();
        return TOKEN_READ_FAILED;
    }
    return token.empty() ? TOKEN_END : TOKEN_READ;
}

void in_discard_typed_ahead(Reader& r) {
    r.next = r.size = 0;
    platform_discard_input();
}

void in_line_covered(Reader& r) {
    r.line_open = false;
}
