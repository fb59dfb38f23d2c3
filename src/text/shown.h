// A token as a message shows it: what the person typed, with whatever they
// could not see or the stream cannot hold written as its code, so that they
// see what to delete; and nothing that could drive a terminal, however the
// bytes are read later. A GBK message is often piped on to a UTF-8 terminal,
// where the valid GBK pair C2 9B would be the control CSI; no byte of a GBK
// pair in A1-FE is ever part of a UTF-8 control, and a code is printable
// ASCII.
#pragma once

#include "text/encoding.h"

#include <cstddef>
#include <string>
#include <string_view>

// The bytes of a token shown in full; a longer one is cut before the first
// character that would pass them and "..." follows. The cut counts the bytes
// as typed, so it never falls inside a code.
inline constexpr std::size_t shown_token_max = 40;

// `token`, read in its own encoding (see characters.h), written for a stream
// in `stream`:
// - printable ASCII as it is;
// - in UTF-8 every other printable character, in GBK those that GB2312's
//   area holds (pairs whose two bytes both lie in A1-FE), converted from the
//   token's encoding where it is the other one;
// - a character that cannot be seen or is no printable one (a control, a
//   blank of any kind, an invisible format character such as U+200B, U+00AD
//   or a bidirectional mark, a noncharacter), one that passes for the ASCII
//   '-' (a hyphen, a dash or a minus sign), and one that the stream cannot
//   hold (an emoji in GBK), as its Unicode code: <U+200B>, <U+2013>;
// - a GBK pair outside GB2312's area, whose character the program has no
//   table for, or one the area leaves empty, as its two bytes: <8140>; but
//   one that the reader takes (characters.h) as the character it is: the
//   division slash A8 4D as itself on a UTF-8 stream and as <U+2215> on a
//   GBK one, the minus signs as their codes;
// - a byte that is no character in the token's encoding as itself: <80>.
std::string shown_token(std::string_view token, Encoding stream);
