// Standard input as a stream of white-space separated tokens; line ends
// carry no meaning. No token is held beyond a fixed bound, so that memory
// stays flat whatever comes in.
#pragma once

#include <cstddef>
#include <string>

// The longest token that is judged at all. The exact decimal text of any
// double, or of the midpoint between two neighbouring doubles, takes at most
// about 1,100 bytes (2^-1075 written out in full); a number typed or written
// by another program is never longer, so 4 KiB leaves room to spare while
// still being nothing to hold.
inline constexpr std::size_t token_max = 4096;

// The reader of standard input: what it has read and not yet taken.
struct Reader {
    char buffer[1 << 16]; // bytes [next, size) are read and not yet taken
    std::size_t next;     // first unread byte of the buffer
    std::size_t size;     // bytes in the buffer
    bool started;         // a token has been asked for: a byte-order mark is past
    bool failed;          // the last read failed
    bool ended;           // a read gave no bytes: the input has ended, and is read no more
    bool line_open;       // the last byte read was not a line end, and no output has
                          // followed it on the terminal (in_line_covered)
};

// Makes `r` a reader at the start of its input: nothing held, no token asked
// for yet, no failure, no end. Every field is set; the bytes of the buffer are
// not, as none is read past `size`. Called once at start-up, and by a harness
// before each run.
void in_reset(Reader& r);

enum TokenStatus {
    TOKEN_READ,        // a whole token of at most token_max bytes
    TOKEN_TOO_LONG,    // a token longer than token_max: its first characters are kept
    TOKEN_END,         // the input ended before a token began
    TOKEN_READ_FAILED, // standard input could not be read
};

// Reads the next token into `token`; the caller flushes its prompt first, as
// the read may wait for the person to type. A token longer than token_max is
// not read to its end: `token` holds as many of its first characters as fit
// in token_max bytes, enough to show it. On TOKEN_END and TOKEN_READ_FAILED
// `token` is empty.
//
// The first read that gives no bytes ends the input for good, as in every
// console tool: at a terminal, where a later read would wait again, Ctrl-D
// after a partial line hands that line over and a second one ends the input.
TokenStatus in_token(Reader& r, std::string& token);

// Drops every byte of input already typed ahead: what the reader holds and
// what waits in the terminal's queue. Called at a terminal after a message,
// so that the person retypes from where the mistake was and nothing pasted
// after it lands somewhere else. It is no reset: the input has started, and
// a byte-order mark typed now is part of a token like any other character,
// and an input that has ended stays ended.
void in_discard_typed_ahead(Reader& r);

// Notes that output has been written, after what was read, to the terminal
// the person types at: the line their typing left open is no longer the last
// thing there (`r.line_open` is cleared until the next read).
void in_line_covered(Reader& r);
