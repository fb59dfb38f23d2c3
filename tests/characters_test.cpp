// How the reader tells characters, separators and a token's encoding apart
// in input that may be UTF-8 or GBK.
#include "text/characters.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(CharacterLength, WholeUtf8SequencesFirstThenGbkPairs) {
    const struct {
        const char* bytes;
        std::size_t length;
    } cases[] = {
        {"1", 1},
        {"\xE3\x80\x80", 3},     // the ideographic space in UTF-8
        {"\xA1\xA1", 2},         // ... and in GBK
        {"\xE8\xA1\xA1 ", 3},    // 衡 in UTF-8: its last two bytes are no GBK space
        {"\xA3\xB1\xA1\xA1", 2}, // １ in GBK
        {"\xF0\x9F\x98\x80", 4}, // an emoji
        {"\xC0\xAF", 2},         // an overlong UTF-8 form is no UTF-8: a GBK pair
        {"\xED\xA0\x80", 2},     // a UTF-16 surrogate is no UTF-8: a GBK pair
        {"\x81\x7F", 1},         // 7F is no GBK trail byte
        {"\xE3\x80\n", 2},       // a cut sequence: a GBK pair
        {"\xFF", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(character_length(c.bytes), c.length) << c.bytes;
}

// The reader asks for a further byte only while these say so; a line end
// never continues a character, so a read at a terminal never waits past it.
TEST(CharacterContinues, OnlyWhileTheBytesCanStillGrow) {
    for (const char* bytes : {"\xE3", "\xE3\x80", "\xF0\x9F\x98", "\xA3", "\xC2"})
        EXPECT_TRUE(character_continues(bytes)) << bytes;
    for (const char* bytes :
         {"1", "\n", "\x80", "\xFF", "\xC2\x9B", "\xE3\x80\x80", "\xE3\n", "\xA3\xB1", "\xE0\x80"})
        EXPECT_FALSE(character_continues(bytes)) << bytes;
}

// Every Unicode space separator in UTF-8, at the edges of its ranges, and the
// one that GBK has; not the invisible characters that are no space.
TEST(Separators, AsciiWhiteSpaceAndEveryUnicodeSpace) {
    for (const char* c : {" ", "\t", "\n", "\r", "\v", "\f",
                          "\xC2\xA0",     // U+00A0 no-break space
                          "\xE1\x9A\x80", // U+1680 Ogham space mark
                          "\xE2\x80\x80", // U+2000 en quad
                          "\xE2\x80\x8A", // U+200A hair space
                          "\xE2\x80\xAF", // U+202F narrow no-break space
                          "\xE2\x81\x9F", // U+205F medium mathematical space
                          "\xE3\x80\x80", // U+3000 ideographic space
                          "\xA1\xA1"})    // ... in GBK
        EXPECT_TRUE(is_separator(c)) << c;
    for (const char* c : {"1", "\xEF\xBC\x8C", "\xA3\xAC",
                          "\xE2\x80\x8B", // U+200B zero width space, a format character
                          "\xE2\x81\xA0", // U+2060 word joiner
                          "\xE1\xA0\x8E", // U+180E Mongolian vowel separator, no space now
                          "\xEF\xBB\xBF", "\xC2\xA1", "\xE2\x80\x8C"})
        EXPECT_FALSE(is_separator(c)) << c;
}

TEST(TokenEncoding, ValidUtf8OrElseGbk) {
    const struct {
        const char* token;
        Encoding encoding;
    } cases[] = {
        {"1.5", ENCODING_UTF8},
        {"\xEF\xBC\x91", ENCODING_UTF8},        // １
        {"1\xC2\x9B", ENCODING_UTF8},           // the C1 control CSI
        {"\xA3\xB1", ENCODING_GBK},             // １
        {"\xEF\xBC\x91\xA3\xB2", ENCODING_GBK}, // one form in each encoding
        {"\xE3\x80", ENCODING_GBK},             // a cut sequence
        {"\xFF", ENCODING_GBK},
    };
    for (const auto& c : cases)
        EXPECT_EQ(token_encoding(c.token), c.encoding) << c.token;
}

// The first and last code point of each length, and what utf8_length and
// utf8_decode make of the bytes again.
TEST(Utf8Encode, EachLengthToItsEdges) {
    const struct {
        char32_t code;
        const char* bytes;
    } cases[] = {
        {0x01, "\x01"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0xFFFD, "\xEF\xBF\xBD"}, // the replacement character
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"}, // the last code point
    };
    for (const auto& c : cases) {
        char out[character_max];
        const std::string bytes(out, utf8_encode(c.code, out));
        EXPECT_EQ(bytes, c.bytes) << c.bytes;
        EXPECT_EQ(utf8_length(bytes), bytes.size()) << c.bytes;
        EXPECT_EQ(utf8_decode(bytes), c.code) << c.bytes;
    }
}

} // namespace
