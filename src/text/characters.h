// The characters of typed input, told apart without a locale. Input comes in
// two encodings: UTF-8 (a UTF-8 terminal, a UTF-8 file, the Windows console
// as the platform reads it) and GBK (a GBK terminal, a file saved under a
// Chinese Windows). ASCII is the same in both.
//
// A token's encoding is told from the token alone: it is UTF-8 when its bytes
// are valid UTF-8 and GBK otherwise. GBK text that happens to be valid UTF-8
// is rare, since most GBK trail bytes are not UTF-8 continuation bytes: the
// full-width forms (A3 B0 for ０) and the ideographic space (A1 A1) never are.
#pragma once

#include "text/encoding.h"

#include <cstddef>
#include <string_view>

// The most bytes of one character: a four-byte UTF-8 sequence.
inline constexpr std::size_t character_max = 4;

// The length of the valid UTF-8 sequence at the start of `bytes`, or 0 when
// there is none (an invalid or cut sequence, or `bytes` is empty).
std::size_t utf8_length(std::string_view bytes);

// True for a byte that leads a two-byte GBK character: 81-FE.
bool is_gbk_lead(unsigned char c);

// The length of the GBK character at the start of `bytes` (not empty): 2 for a
// lead byte followed by a trail byte 40-7E or 80-FE, otherwise 1.
std::size_t gbk_length(std::string_view bytes);

// The length of the character at the start of `bytes` (not empty) in a stream
// whose encoding is not yet known: a valid UTF-8 sequence, else a GBK pair,
// else one byte. The reader walks its input with it, so that a separator is
// only found where a character starts: 衡 in UTF-8, E8 A1 A1, holds the GBK
// ideographic space's bytes. The walk can miss a GBK ideographic space only
// after a GBK character that reads as the start of a UTF-8 sequence, and
// such a character is no part of a number, so its token is refused either
// way.
std::size_t character_length(std::string_view bytes);

// True when `bytes`, the start of a character, may go on with a further byte
// of the same character. The reader takes the next byte only then: a line
// typed at a terminal ends with an ASCII line end, so a read never waits for
// a byte past it.
bool character_continues(std::string_view bytes);

// True for a whole character that separates tokens: ASCII white space, every
// Unicode space separator in UTF-8 (U+00A0, U+1680, U+2000-200A, U+202F,
// U+205F, U+3000) and the ideographic space in GBK, the only one of them GBK
// has. C2 A0, the no-break space, is also GBK's pair for 聽; the reader takes
// UTF-8 first, so in GBK input 聽 parts a token as a blank would, where it
// would otherwise have made the token no number.
bool is_separator(std::string_view character);

// True for the UTF-8 byte-order mark U+FEFF, which editors put at the start
// of a file.
bool is_byte_order_mark(std::string_view character);

// The encoding of `token` as told above. An ASCII token is UTF-8.
Encoding token_encoding(std::string_view token);

// The signs that mean minus where a sign stands although they are no '-':
// the minus sign U+2212 and the small hyphen-minus U+FE63, and the dashes
// that a word processor or a PDF puts in place of a typed '-': the hyphen
// U+2010, the non-breaking hyphen U+2011, the figure dash U+2012 and the en
// dash U+2013.
bool is_minus_sign(char32_t code);

// The slashes that a word processor or a PDF writes a fraction with in place
// of '/': the fraction slash U+2044 and the division slash U+2215.
bool is_fraction_slash(char32_t code);

// The code point of GBK pair `lead` `trail` when it is one of the characters
// above that GBK has, all of which lie outside GB2312's area (U+FE63 A9 81,
// U+2010 A9 5C, U+2013 A8 43, U+2215 A8 4D); 0 for any other pair.
char32_t gbk_pasted_character(unsigned char lead, unsigned char trail);

// The code point of the valid UTF-8 sequence `sequence`.
char32_t utf8_decode(std::string_view sequence);

// Stores the UTF-8 sequence of `code` (a Unicode scalar value) in `out`, which
// has room for character_max bytes, and returns its length.
std::size_t utf8_encode(char32_t code, char* out);
