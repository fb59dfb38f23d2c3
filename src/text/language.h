// Which language the usage is written in. The dialogue and its messages are
// Chinese for everyone; the usage is what a person who asks the program what
// it is reads first, so one whose language is not Chinese gets it in
// English, as from a program not translated into theirs.
#pragma once

#include <string_view>

enum Language {
    LANGUAGE_CHINESE,
    LANGUAGE_ENGLISH,
};

// The language of the locale named `locale`,
// language[_territory][.codeset][@modifier]: Chinese for "zh" ("zh_CN.UTF-8",
// "zh_TW.Big5", "zh"), English for every other, "C", "POSIX" and no name at
// all among them.
Language locale_language(std::string_view locale);
