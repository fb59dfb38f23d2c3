// How the Windows build writes to its standard output: the choice between
// GBK bytes and the console's wide characters, and the character boundary
// that a write to the wide console may not split.
#include "console/platform/windows_console.h"

#include <cstring>
#include <gtest/gtest.h>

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

} // namespace
