// A token as a message shows it: what the person typed, as far as the stream
// the message goes to can show it faithfully, and nothing that could drive a
// terminal, however the bytes are read later. A GBK message is often piped on
// to a UTF-8 terminal, where the valid GBK pair C2 9B would be the control
// CSI; no byte of a GBK pair in A1-FE is ever part of a UTF-8 control.
#pragma once

#include "text/encoding.h"

#include <cstddef>
#include <string>
#include <string_view>

// The bytes of a token shown in full; a longer one is cut before the first
// character that would pass them and "..." follows.
inline constexpr std::size_t shown_token_max = 40;

// `token`, read in its own encoding (see characters.h), written for a stream
// in `stream`: printable ASCII as it is; in GBK the pairs whose two bytes both
// lie in A1-FE; in UTF-8 every printable character (no C0 or C1 control, no
// invisible format character such as a bidirectional override). A character
// of the other encoding is converted where GBK's A1-FE area holds it, the
// full-width forms and the ideographic space among them. Every other
// character, and every byte that is no character, becomes one '?'.
std::string shown_token(std::string_view token, Encoding stream);
