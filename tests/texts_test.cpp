// The encoding rule, the usage's language, and the two columns of the text
// table: the same characters in both, and the banner's asterisks aligned in
// both.
#include "recode.h"
#include "text/encoding.h"
#include "text/language.h"
#include "text/texts.h"

#include <clocale>
#include <cwchar>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

// A terminal under no locale, "C" or "POSIX" decodes UTF-8. Under any other
// locale, where it is installed the C library's character set decides; where
// it cannot be set, the character set in the name the person gave.
struct Choice {
    bool to_terminal;
    const char* locale;                        // as named in LC_ALL, LC_CTYPE or LANG
    std::optional<std::string_view> installed; // nullopt: the locale cannot be set
    Encoding expected;
};

TEST(ChooseEncoding, Utf8OnlyForATerminalUnderAUtf8LocaleOrNone) {
    const std::nullopt_t uninstalled = std::nullopt;
    const Choice cases[] = {
        {true, "C.UTF-8", "UTF-8", ENCODING_UTF8},
        {true, "en_US.UTF-8", "UTF-8", ENCODING_UTF8},
        {true, "en_US.UTF-8", uninstalled, ENCODING_UTF8},
        {true, "zh_CN.utf8@euro", uninstalled, ENCODING_UTF8},
        {true, "de_DE.Utf-8", uninstalled, ENCODING_UTF8},
        {false, "en_US.UTF-8", "UTF-8", ENCODING_GBK}, // a pipe or a file keeps the GBK bytes
        {false, "en_US.UTF-8", uninstalled, ENCODING_GBK},
        {true, "C", "ANSI_X3.4-1968", ENCODING_UTF8},
        {true, "", "ANSI_X3.4-1968", ENCODING_UTF8}, // nothing named: the "C" locale
        {true, "POSIX", "ANSI_X3.4-1968", ENCODING_UTF8},
        {true, "C", uninstalled, ENCODING_UTF8},
        {false, "C", "ANSI_X3.4-1968", ENCODING_GBK},
        {false, "", "ANSI_X3.4-1968", ENCODING_GBK},
        {true, "zh_CN.GBK", "GBK", ENCODING_GBK},
        {true, "zh_CN.GBK", uninstalled, ENCODING_GBK},
        {true, "zh_CN.GB18030", uninstalled, ENCODING_GBK},
        {true, "en_US", "ISO-8859-1", ENCODING_GBK},      // installed: its character set decides
        {true, "en_US", uninstalled, ENCODING_GBK},       // no character set in the name
        {true, "sr_RS@latin", uninstalled, ENCODING_GBK}, // a modifier, no character set
        {true, "en_US.UTF-16", uninstalled, ENCODING_GBK},
        {true, "en_US.", uninstalled, ENCODING_GBK},
    };
    for (const Choice& c : cases)
        EXPECT_EQ(choose_encoding(c.to_terminal, c.locale, c.installed), c.expected)
            << (c.to_terminal ? "terminal, " : "no terminal, ") << '"' << c.locale << "\", "
            << (c.installed ? *c.installed : "not installed");
}

// Any zh locale reads the Chinese usage; every other gets the English one.
TEST(LocaleLanguage, ChineseForEveryZhLocale) {
    const struct {
        const char* locale;
        Language expected;
    } cases[] = {
        {"zh_CN.UTF-8", LANGUAGE_CHINESE}, {"zh_CN.GBK", LANGUAGE_CHINESE},
        {"zh_TW.Big5", LANGUAGE_CHINESE},  {"zh_HK", LANGUAGE_CHINESE},
        {"zh", LANGUAGE_CHINESE},          {"zh.utf8", LANGUAGE_CHINESE},
        {"zh@pinyin", LANGUAGE_CHINESE},   {"", LANGUAGE_ENGLISH},
        {"C", LANGUAGE_ENGLISH},           {"POSIX", LANGUAGE_ENGLISH},
        {"C.UTF-8", LANGUAGE_ENGLISH},     {"en_US.UTF-8", LANGUAGE_ENGLISH},
        {"zu_ZA.UTF-8", LANGUAGE_ENGLISH}, {"zha_CN", LANGUAGE_ENGLISH},
    };
    for (const auto& c : cases)
        EXPECT_EQ(locale_language(c.locale), c.expected) << '"' << c.locale << '"';
}

TEST(Texts, BothColumnsHoldTheSameCharacters) {
    for (int id = 0; id < TEXT_COUNT; ++id)
        EXPECT_EQ(text_in(Text(id), ENCODING_UTF8),
                  recode(text_in(Text(id), ENCODING_GBK), "GBK", "UTF-8"))
            << "text " << id;
}

// Screen columns of UTF-8 text as a terminal counts them (a Chinese character
// takes two).
int utf8_columns(std::string_view utf8) {
    const std::string saved = std::setlocale(LC_CTYPE, nullptr);
    EXPECT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    std::mbstate_t state{};
    int columns = 0;
    const char* next = utf8.data();
    const char* end = next + utf8.size();
    while (next < end) {
        wchar_t c;
        const std::size_t length = std::mbrtowc(&c, next, end - next, &state);
        EXPECT_LE(length, static_cast<std::size_t>(end - next)) << utf8;
        if (length > static_cast<std::size_t>(end - next))
            break;
        columns += wcwidth(c);
        next += length;
    }
    std::setlocale(LC_CTYPE, saved.c_str());
    return columns;
}

// In GBK every character takes as many columns as bytes; the title's four
// Chinese characters and its blank fill the nine columns of the name below it.
TEST(Texts, BannerAsterisksStandOneAboveTheOther) {
    EXPECT_EQ(text_in(TEXT_BANNER_TITLE, ENCODING_GBK).size(), 29u);
    EXPECT_EQ(text_in(TEXT_BANNER_AUTHOR, ENCODING_GBK).size(), 29u);
    EXPECT_EQ(utf8_columns(text_in(TEXT_BANNER_TITLE, ENCODING_UTF8)), 29);
    EXPECT_EQ(utf8_columns(text_in(TEXT_BANNER_AUTHOR, ENCODING_UTF8)), 29);
}

// Each usage is to fit on one screen of 80 columns and 24 lines with the
// shell's prompt; in GBK every character takes as many columns as bytes.
TEST(Texts, UsageFitsOnAScreen) {
    for (const Text id : {TEXT_HELP, TEXT_HELP_ENGLISH}) {
        const std::string_view usage = text_in(id, ENCODING_GBK);
        int lines = 1;
        for (std::size_t start = 0;; ++lines) {
            const std::size_t end = usage.find('\n', start);
            EXPECT_LE(usage.substr(start, end - start).size(), 79u)
                << "text " << id << ", line " << lines;
            if (end == std::string_view::npos)
                break;
            start = end + 1;
        }
        EXPECT_LE(lines, 22) << "text " << id;
    }
}

} // namespace
