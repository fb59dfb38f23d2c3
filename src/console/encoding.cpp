/*
 * Picks the encoding by comparing the codeset name, ASCII case folded, with two spellings of
 * UTF-8; whatever else it meets, an empty name included, gives GBK.
 */
#include "encoding.h"

namespace {

// Only A to Z change, whatever the locale.
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

// Codeset names are case-insensitive, and some C libraries drop the hyphen.
bool names_utf8(std::string_view codeset) {
    return equal_ignoring_case(codeset, "utf-8") || equal_ignoring_case(codeset, "utf8");
}

} // namespace

Encoding choose_encoding(bool to_terminal, std::string_view codeset) {
    return to_terminal && names_utf8(codeset) ? ENCODING_UTF8 : ENCODING_GBK;
}
