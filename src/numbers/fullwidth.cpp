#include "numbers/fullwidth.h"

#include "text/characters.h"

#include <algorithm>

namespace {

// Unicode's full-width forms U+FF01-FF5E are ASCII 21-7E moved up by FEE0;
// GBK puts the same forms at A3 A1-A3 FE, ASCII moved up by 80 in the trail
// byte.
constexpr char32_t fullwidth_offset = 0xFEE0;
constexpr unsigned char gbk_fullwidth_lead = 0xA3;
constexpr unsigned char gbk_fullwidth_offset = 0x80;

// The ASCII character that `ascii`, the twin of a full-width form, is when it
// is one that a number may hold; 0 otherwise.
char number_character(unsigned ascii) {
    for (const char c : std::string_view("0123456789+-.eE/"))
        if (static_cast<unsigned char>(c) == ascii)
            return c;
    return 0;
}

// The ASCII twin of a pasted minus sign or fraction slash; 0 for any other
// character.
char pasted_twin(char32_t code) {
    if (is_minus_sign(code))
        return '-';
    return is_fraction_slash(code) ? '/' : 0;
}

char utf8_twin(std::string_view character) {
    const char32_t code = utf8_decode(character);
    const char pasted = pasted_twin(code);
    if (pasted != 0)
        return pasted;
    return code > fullwidth_offset ? number_character(code - fullwidth_offset) : 0;
}

char gbk_twin(std::string_view character) {
    const auto lead = static_cast<unsigned char>(character[0]);
    const auto trail = static_cast<unsigned char>(character[1]);
    const char32_t pasted = gbk_pasted_character(lead, trail);
    if (pasted != 0)
        return pasted_twin(pasted);
    return lead == gbk_fullwidth_lead && trail > gbk_fullwidth_offset
               ? number_character(trail - gbk_fullwidth_offset)
               : 0;
}

// The text of the fraction that the UTF-8 `character` shows, "3/8" for ⅜;
// empty for any other character. The codes are Unicode's own, whose names
// give each fraction: VULGAR FRACTION THREE EIGHTHS.
std::string_view vulgar_fraction(std::string_view character) {
    constexpr struct {
        char32_t code;
        std::string_view text;
    } fractions[] = {
        {0x00BC, "1/4"},  {0x00BD, "1/2"}, {0x00BE, "3/4"}, {0x2150, "1/7"}, {0x2151, "1/9"},
        {0x2152, "1/10"}, {0x2153, "1/3"}, {0x2154, "2/3"}, {0x2155, "1/5"}, {0x2156, "2/5"},
        {0x2157, "3/5"},  {0x2158, "4/5"}, {0x2159, "1/6"}, {0x215A, "5/6"}, {0x215B, "1/8"},
        {0x215C, "3/8"},  {0x215D, "5/8"}, {0x215E, "7/8"},
    };
    const char32_t code = utf8_decode(character);
    for (const auto& fraction : fractions)
        if (fraction.code == code)
            return fraction.text;
    return {};
}

// Appends the twin of `character` to `twin`, which holds the twin of the
// characters before it in a token of one encoding, UTF-8 when `utf8`; `last`
// when the character ends the token, where a vulgar fraction after nothing
// but a sign is replaced by its text.
void append_twin(std::string& twin, std::string_view character, bool utf8, bool last) {
    if (character.size() == 1) {
        twin.append(character);
        return;
    }
    const bool after_sign = twin.empty() || twin == "+" || twin == "-";
    const std::string_view fraction =
        utf8 && last && after_sign ? vulgar_fraction(character) : std::string_view();
    const char ascii = utf8 ? utf8_twin(character) : gbk_twin(character);
    if (!fraction.empty())
        twin.append(fraction);
    else if (ascii != 0)
        twin.push_back(ascii);
    else
        twin.append(character);
}

} // namespace

std::string ascii_twin(std::string_view token) {
    const auto is_ascii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
    if (std::all_of(token.begin(), token.end(), is_ascii))
        return std::string(token);
    const bool utf8 = token_encoding(token) == ENCODING_UTF8;
    std::string twin;
    twin.reserve(token.size());
    for (std::size_t i = 0; i < token.size();) {
        const std::string_view rest = token.substr(i);
        const std::size_t length = utf8 ? utf8_length(rest) : gbk_length(rest);
        append_twin(twin, rest.substr(0, length), utf8, i + length == token.size());
        i += length;
    }
    return twin;
}
