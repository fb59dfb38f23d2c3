#include "text/characters.h"

namespace {

unsigned char byte_at(std::string_view bytes, std::size_t i) {
    return static_cast<unsigned char>(bytes[i]);
}

bool is_continuation(unsigned char c) {
    return c >= 0x80 && c <= 0xBF;
}

// The bytes a well-formed UTF-8 sequence has after `lead` (0 for a byte that
// leads none), and the range of its second byte, which rules out overlong
// forms, surrogates and code points past U+10FFFF.
struct Utf8Lead {
    std::size_t length;
    unsigned char second_min, second_max;
};

Utf8Lead utf8_lead(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF)
        return {2, 0x80, 0xBF};
    if (lead == 0xE0)
        return {3, 0xA0, 0xBF};
    if (lead == 0xED)
        return {3, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF)
        return {3, 0x80, 0xBF};
    if (lead == 0xF0)
        return {4, 0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3)
        return {4, 0x80, 0xBF};
    if (lead == 0xF4)
        return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

// How many bytes at the start of `bytes` agree with a well-formed UTF-8
// sequence, up to the sequence's length; `lead` is utf8_lead of the first.
std::size_t utf8_agreeing(std::string_view bytes, Utf8Lead lead) {
    std::size_t i = 1;
    while (i < bytes.size() && i < lead.length) {
        const unsigned char c = byte_at(bytes, i);
        const bool fits =
            i == 1 ? c >= lead.second_min && c <= lead.second_max : is_continuation(c);
        if (!fits)
            break;
        ++i;
    }
    return i;
}

bool is_gbk_trail(unsigned char c) {
    return c >= 0x40 && c <= 0xFE && c != 0x7F;
}

// Unicode's space separators beyond the ASCII blank: the no-break space and
// its narrow twin, the typographic spaces of U+2000-200A, the medium
// mathematical space, the Ogham space mark and the ideographic space. Text
// copied from a web page, a PDF or a word processor brings them between
// numbers.
bool is_unicode_space(char32_t code) {
    return code == 0x00A0 || code == 0x1680 || (code >= 0x2000 && code <= 0x200A) ||
           code == 0x202F || code == 0x205F || code == 0x3000;
}

} // namespace

bool is_gbk_lead(unsigned char c) {
    return c >= 0x81 && c <= 0xFE;
}

std::size_t utf8_length(std::string_view bytes) {
    if (bytes.empty())
        return 0;
    if (byte_at(bytes, 0) < 0x80)
        return 1;
    const Utf8Lead lead = utf8_lead(byte_at(bytes, 0));
    if (lead.length == 0 || utf8_agreeing(bytes, lead) != lead.length)
        return 0;
    return lead.length;
}

std::size_t gbk_length(std::string_view bytes) {
    return bytes.size() >= 2 && is_gbk_lead(byte_at(bytes, 0)) && is_gbk_trail(byte_at(bytes, 1))
               ? 2
               : 1;
}

std::size_t character_length(std::string_view bytes) {
    const std::size_t utf8 = utf8_length(bytes);
    return utf8 != 0 ? utf8 : gbk_length(bytes);
}

bool character_continues(std::string_view bytes) {
    const unsigned char first = byte_at(bytes, 0);
    if (bytes.size() == 1)
        return is_gbk_lead(first); // every UTF-8 lead byte is one too
    const Utf8Lead lead = utf8_lead(first);
    return bytes.size() < lead.length && utf8_agreeing(bytes, lead) == bytes.size();
}

bool is_separator(std::string_view character) {
    if (character.size() == 1) {
        const char c = character[0];
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    }
    if (character == "\xA1\xA1") // the ideographic space in GBK
        return true;
    return utf8_length(character) == character.size() && is_unicode_space(utf8_decode(character));
}

bool is_byte_order_mark(std::string_view character) {
    return character == "\xEF\xBB\xBF";
}

Encoding token_encoding(std::string_view token) {
    for (std::size_t i = 0; i < token.size();) {
        const std::size_t length = utf8_length(token.substr(i));
        if (length == 0)
            return ENCODING_GBK;
        i += length;
    }
    return ENCODING_UTF8;
}

char32_t utf8_decode(std::string_view sequence) {
    const unsigned char lead = byte_at(sequence, 0);
    if (sequence.size() == 1)
        return lead;
    // The lead byte keeps 7 - length bits, each continuation byte 6.
    char32_t code = lead & (0x7F >> sequence.size());
    for (std::size_t i = 1; i < sequence.size(); ++i)
        code = code << 6 | (byte_at(sequence, i) & 0x3F);
    return code;
}

std::size_t utf8_encode(char32_t code, char* out) {
    const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
    if (code < 0x80) {
        out[0] = byte(code);
        return 1;
    }
    if (code < 0x800) {
        out[0] = byte(0xC0 | code >> 6);
        out[1] = byte(0x80 | (code & 0x3F));
        return 2;
    }
    if (code < 0x10000) {
        out[0] = byte(0xE0 | code >> 12);
        out[1] = byte(0x80 | (code >> 6 & 0x3F));
        out[2] = byte(0x80 | (code & 0x3F));
        return 3;
    }
    out[0] = byte(0xF0 | code >> 18);
    out[1] = byte(0x80 | (code >> 12 & 0x3F));
    out[2] = byte(0x80 | (code >> 6 & 0x3F));
    out[3] = byte(0x80 | (code & 0x3F));
    return 4;
}

bool is_minus_sign(char32_t code) {
    return code == 0x2212 || code == 0xFE63 || (code >= 0x2010 && code <= 0x2013);
}

bool is_fraction_slash(char32_t code) {
    return code == 0x2044 || code == 0x2215;
}

char32_t gbk_pasted_character(unsigned char lead, unsigned char trail) {
    constexpr struct {
        unsigned char lead, trail;
        char32_t code;
    } pairs[] = {
        {0xA9, 0x81, 0xFE63}, {0xA9, 0x5C, 0x2010}, {0xA8, 0x43, 0x2013}, {0xA8, 0x4D, 0x2215}};
    for (const auto& pair : pairs)
        if (pair.lead == lead && pair.trail == trail)
            return pair.code;
    return 0;
}
