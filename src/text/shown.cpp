#include "text/shown.h"

#include "text/characters.h"
#include "text/gb2312.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace {

bool is_printable_ascii(char32_t code) {
    return code > ' ' && code < 0x7F;
}

// Characters that a message writes as their code although a terminal would
// show them: Unicode's format characters (general category Cf) and those it
// marks as default-ignorable, all invisible and some of them reordering the
// text around them; the space separators, which would pass for the message's
// own blanks; and the separators of lines and paragraphs.
constexpr struct {
    char32_t first, last;
} unseen[] = {
    {0x00A0, 0x00A0},   {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x0600, 0x0605},
    {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},
    {0x08E2, 0x08E2},   {0x115F, 0x1160},   {0x1680, 0x1680},   {0x17B4, 0x17B5},
    {0x180B, 0x180F},   {0x2000, 0x200F},   {0x2028, 0x202F},   {0x205F, 0x206F},
    {0x3000, 0x3000},   {0x3164, 0x3164},   {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},
    {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
    {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};

// Characters that look like the ASCII hyphen-minus, so that a person who sees
// one in a message cannot tell what to delete: the minus signs the reader
// takes (characters.h), and the dashes that mean no minus: the em dash and
// the horizontal bar, the two- and three-em dashes and the small em dash.
bool looks_like_minus(char32_t code) {
    constexpr char32_t other_dashes[] = {0x2014, 0x2015, 0x2E3A, 0x2E3B, 0xFE58};
    return is_minus_sign(code) || std::find(std::begin(other_dashes), std::end(other_dashes),
                                            code) != std::end(other_dashes);
}

bool is_shown_as_itself(char32_t code) {
    if (code < 0xA0) // C0 controls, the blank, DEL and C1 controls
        return is_printable_ascii(code);
    for (const auto& range : unseen)
        if (code >= range.first && code <= range.last)
            return false;
    if (looks_like_minus(code))
        return false;
    const bool noncharacter = (code >= 0xFDD0 && code <= 0xFDEF) || (code & 0xFFFE) == 0xFFFE;
    return !noncharacter;
}

// Appends `value` in upper-case hexadecimal, with at least `digits` digits.
void show_hex(std::string& out, std::uint32_t value, int digits) {
    char reversed[8];
    int count = 0;
    do {
        reversed[count++] = "0123456789ABCDEF"[value & 0xF];
        value >>= 4;
    } while (value != 0 || count < digits);
    while (count > 0)
        out.push_back(reversed[--count]);
}

// A character as its Unicode code: <U+200B>.
void show_code(std::string& out, char32_t code) {
    out += "<U+";
    show_hex(out, code, 4);
    out.push_back('>');
}

// Bytes as they are, in one pair of angle brackets: <80>, <8140>.
void show_bytes(std::string& out, std::string_view bytes) {
    out.push_back('<');
    for (const char byte : bytes)
        show_hex(out, static_cast<unsigned char>(byte), 2);
    out.push_back('>');
}

// One character of a UTF-8 token, for a stream in `stream`.
void show_utf8(std::string& out, std::string_view character, Encoding stream) {
    const char32_t code = utf8_decode(character);
    unsigned char pair[2];
    if (is_printable_ascii(code))
        out.push_back(static_cast<char>(code));
    else if (!is_shown_as_itself(code))
        show_code(out, code);
    else if (stream == ENCODING_UTF8)
        out.append(character);
    else if (unicode_to_gb2312(code, pair))
        out.append(reinterpret_cast<const char*>(pair), 2);
    else
        show_code(out, code);
}

// One character of a GBK token, or one byte that is none, for a stream in
// `stream`.
void show_gbk(std::string& out, std::string_view character, Encoding stream) {
    const auto lead = static_cast<unsigned char>(character[0]);
    if (character.size() == 1) {
        if (is_printable_ascii(lead))
            out.push_back(static_cast<char>(lead));
        else if (lead < 0x80) // a control or a blank: ASCII in both encodings
            show_code(out, lead);
        else
            show_bytes(out, character);
        return;
    }
    const auto trail = static_cast<unsigned char>(character[1]);
    // The characters outside GB2312's area that the reader takes (the minus
    // signs, the division slash) are shown as what they are: as themselves
    // on a UTF-8 stream, and as their code on a GBK one, which shows no pair
    // outside the area.
    const char32_t pasted = gbk_pasted_character(lead, trail);
    const char32_t code = pasted != 0 ? pasted : gb2312_to_unicode(lead, trail);
    char sequence[character_max];
    if (code == 0)
        show_bytes(out, character);
    else if (!is_shown_as_itself(code))
        show_code(out, code);
    else if (stream == ENCODING_UTF8)
        out.append(sequence, utf8_encode(code, sequence));
    else if (pasted == 0)
        out.append(character);
    else
        show_code(out, code);
}

} // namespace

std::string shown_token(std::string_view token, Encoding stream) {
    const bool utf8 = token_encoding(token) == ENCODING_UTF8;
    std::string out;
    std::size_t i = 0;
    while (i < token.size()) {
        const std::string_view rest = token.substr(i);
        const std::size_t length = utf8 ? utf8_length(rest) : gbk_length(rest);
        if (i + length > shown_token_max)
            break;
        if (utf8)
            show_utf8(out, rest.substr(0, length), stream);
        else
            show_gbk(out, rest.substr(0, length), stream);
        i += length;
    }
    if (i < token.size())
        out += "...";
    return out;
}
