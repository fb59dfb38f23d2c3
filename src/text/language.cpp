/*
 * Cuts a locale name to its language and matches "zh" exactly, case included.
 */
#include "text/language.h"

Language locale_language(std::string_view locale) {
    const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
    return language == "zh" ? LANGUAGE_CHINESE : LANGUAGE_ENGLISH;
}
