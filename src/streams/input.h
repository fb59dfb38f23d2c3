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

enum TokenStatus {
    TOKEN_READ,        // a whole token of at most token_max bytes
    TOKEN_TOO_LONG,    // a token longer than token_max: its first characters are kept
    TOKEN_END,         // the input ended before a token began
    TOKEN_READ_FAILED, // standard input could not be read
};

// Reads the next token into `token`. Pending output is flushed first, so a
// prompt is on the screen while the program waits. A token longer than
// token_max is not read to its end: `token` holds as many of its first
// characters as fit in token_max bytes, enough to show it. On TOKEN_END and TOKEN_READ_FAILED
// `token` is empty.
TokenStatus in_token(std::string& token);

// Drops every byte of input already typed ahead: what the reader holds and
// what waits in the terminal's queue. Called at a terminal after a message,
// so that the person retypes from where the mistake was and nothing pasted
// after it lands somewhere else.
void in_discard_typed_ahead();
