#include "text/shown.h"

#include "text/characters.h"
#include "text/gb2312.h"

namespace {

constexpr char unshown = '?';

bool is_printable_ascii(char32_t code) {
    return code > ' ' && code < 0x7F;
}

// Unicode's format characters (general category Cf) and the two separators
// of lines and paragraphs: invisible, and some of them reorder the text
// around them on the screen.
constexpr struct {
    char32_t first, last;
} invisible[] = {
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},
    {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},
    {0x200B, 0x200F},   {0x2028, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},
    {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
    {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
};

bool is_printable(char32_t code) {
    if (code < 0xA0) // C0 controls, DEL and C1 controls
        return is_printable_ascii(code);
    for (const auto& range : invisible)
        if (code >= range.first && code <= range.last)
            return false;
    const bool noncharacter = (code >= 0xFDD0 && code <= 0xFDEF) || (code & 0xFFFE) == 0xFFFE;
    return !noncharacter;
}

// One character of a UTF-8 token, for a stream in `stream`.
void show_utf8(std::string& out, std::string_view character, Encoding stream) {
    const char32_t code = utf8_decode(character);
    unsigned char pair[2];
    if (is_printable_ascii(code))
        out.push_back(static_cast<char>(code));
    else if (stream == ENCODING_UTF8 && is_printable(code))
        out.append(character);
    else if (stream == ENCODING_GBK && unicode_to_gb2312(code, pair))
        out.append(reinterpret_cast<const char*>(pair), 2);
    else
        out.push_back(unshown);
}

// One character of a GBK token, for a stream in `stream`.
void show_gbk(std::string& out, std::string_view character, Encoding stream) {
    const auto lead = static_cast<unsigned char>(character[0]);
    if (character.size() == 1) {
        out.push_back(is_printable_ascii(lead) ? static_cast<char>(lead) : unshown);
        return;
    }
    const auto trail = static_cast<unsigned char>(character[1]);
    const char32_t code = gb2312_to_unicode(lead, trail);
    char sequence[character_max];
    if (stream == ENCODING_GBK && in_gb2312_area(lead, trail))
        out.append(character);
    else if (stream == ENCODING_UTF8 && code != 0)
        out.append(sequence, utf8_encode(code, sequence));
    else
        out.push_back(unshown);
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
