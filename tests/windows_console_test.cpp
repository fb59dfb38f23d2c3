// How the Windows build writes to its standard output: the choice between
// GBK bytes and the console's wide characters, and the character boundary
// that a write to the wide console may not split; and how it turns what a
// console reads as wide characters into the reader's UTF-8.
#include "platform/windows_console.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(ChooseConsoleWrite, OnlyAConsoleShowingAnotherCodePageGetsWideCharacters) {
    const struct {
        bool is_console;
        unsigned code_page;
        ConsoleWrite write;
    } cases[] = {
        {false, 0, CONSOLE_WRITE_BYTES},   // a pipe or a file
        {false, 437, CONSOLE_WRITE_BYTES}, // whatever the console would show
        {true, 936, CONSOLE_WRITE_BYTES},  // a Chinese console reads GBK itself
        {true, 437, CONSOLE_WRITE_WIDE},   // an English console
        {true, 65001, CONSOLE_WRITE_WIDE}, // a UTF-8 console
        {true, 0, CONSOLE_WRITE_WIDE},     // a code page that could not be read
    };
    for (const auto& c : cases)
        EXPECT_EQ(choose_console_write(c.is_console, c.code_page), c.write)
            << c.is_console << " " << c.code_page;
}

TEST(WholeGbkLength, HoldsBackOnlyALeadByteWithoutItsTrail) {
    const struct {
        const char* bytes;
        std::size_t whole;
    } cases[] = {
        {"", 0},
        {"1 2\n", 4},
        {"\xBE\xD8\xD5\xF3", 4}, // 矩阵
        {"\xBE\xD8\xD5", 2},     // 矩 and the lead byte of 阵
        {" \xB5", 1},            // a blank and the lead byte of 第
        {"\xB5\xDA", 2},         // 第, whose trail byte is in the lead range
        {"\xB5\xDA\xB5", 2},     // 第 and a lead byte alone
        {"\xCA\xE4\xC8\xEB"
         "0",
         5}, // 输入 then an ASCII digit
    };
    for (const auto& c : cases)
        EXPECT_EQ(whole_gbk_length(c.bytes, std::strlen(c.bytes)), c.whole) << c.bytes;
}

// Each case is the units of one or more reads, one after another.
TEST(ConsoleInputToUtf8, EveryCharacterTypedWholeUntilCtrlZ) {
    const struct {
        const char* name;
        std::vector<std::u16string> reads;
        std::string bytes;
        bool ended;
    } cases[] = {
        {"a line", {u"1 2\r\n"}, "1 2\r\n", false},
        {"full-width forms and U+3000",
         {u"\uFF11\u3000\uFF0D\uFF12\uFF0E\uFF15"},
         "\xEF\xBC\x91\xE3\x80\x80\xEF\xBC\x8D\xEF\xBC\x92\xEF\xBC\x8E\xEF\xBC\x95",
         false},
        {"Chinese", {u"\u77E9"}, "\xE7\x9F\xA9", false},
        {"a surrogate pair", {u"\xD83D\xDE00"}, "\xF0\x9F\x98\x80", false},
        {"a pair split between reads", {u"1\xD83D", u"\xDE00"}, "1\xF0\x9F\x98\x80", false},
        {"a high surrogate alone",
         {u"\xD83D"
          u"1"},
         "\xEF\xBF\xBD"
         "1",
         false},
        {"a low surrogate alone", {u"\xDE00"}, "\xEF\xBF\xBD", false},
        {"Ctrl+Z and Enter", {u"\x1A\r\n"}, "", true},
        {"Ctrl+Z after a number", {u"12\x1A\r\n"}, "12", true},
        {"nothing after Ctrl+Z", {u"\x1A", u"3\r\n"}, "", true},
    };
    for (const auto& c : cases) {
        ConsoleInput input{};
        std::string bytes;
        for (const std::u16string& units : c.reads) {
            std::string out(3 * units.size() + 4, '\0'); // as console_units_fitting allows
            out.resize(console_input_to_utf8(input, units.data(), units.size(), out.data()));
            bytes += out;
        }
        EXPECT_EQ(bytes, c.bytes) << c.name;
        EXPECT_EQ(input.ended, c.ended) << c.name;
    }
}

} // namespace
