/*
 * Picks GBK or UTF-8 for an output stream: named_locale finds the locale's name in the
 * environment, and choose_encoding judges by it, reading the name's own codeset only when no
 * installed one is given.
 */
#include "text/encoding.h"

#include <cstdlib>

namespace {

// ASCII only, so unlike tolower it does not depend on the C locale in force.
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

// The character set part of a locale name, language[_territory][.codeset][@modifier];
// empty when there is none ("C", "POSIX", "en_US").
std::string_view codeset_in_name(std::string_view locale) {
    const std::size_t dot = locale.find('.');
    if (dot == std::string_view::npos)
        return {};
    const std::string_view rest = locale.substr(dot + 1);
    // For "zh_CN.utf8@euro" `rest` is "utf8@euro" and the result "utf8"; without an '@', find
    // gives npos and all of `rest` stays.
    return rest.substr(0, rest.find('@'));
}

} // namespace

std::string_view named_locale(const char* category) {
    for (const char* variable : {"LC_ALL", category, "LANG"}) {
        const char* value = std::getenv(variable);
        // The view returned points into the environment's storage, so a later setenv of that
        // variable can invalidate it.
        if (value != nullptr && *value != '\0')
            return value;
    }
    return {};
}

Encoding choose_encoding(bool to_terminal, std::string_view locale,
                         std::optional<std::string_view> installed_codeset) {
    if (!to_terminal)
        return ENCODING_GBK;
    if (locale.empty() || locale == "C" || locale == "POSIX")
        return ENCODING_UTF8;
    const std::string_view codeset =
        installed_codeset ? *installed_codeset : codeset_in_name(locale);
    return names_utf8(codeset) ? ENCODING_UTF8 : ENCODING_GBK;
}
