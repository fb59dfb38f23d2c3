// The decisions of the Windows console writer, kept free of Windows calls so
// that they are tested on any host; platform/windows.cpp makes the calls.
#pragma once

#include <cstddef>

// The code page whose bytes the program's texts are.
inline constexpr unsigned gbk_code_page = 936;

enum ConsoleWrite {
    CONSOLE_WRITE_BYTES, // the GBK bytes, through the C runtime's text mode
    CONSOLE_WRITE_WIDE,  // UTF-16, through the console's wide-character interface
};

// A pipe, a file or a console that shows code page 936 gets the GBK bytes. A
// console with any other code page would show them as mojibake, so it gets
// the same characters as UTF-16.
ConsoleWrite choose_console_write(bool is_console, unsigned output_code_page);

// The length of the longest prefix of `bytes` that ends on a whole GBK
// character: `size`, or one less when the last byte is a lead byte whose
// trail byte has not come yet. `bytes` must begin on a character.
std::size_t whole_gbk_length(const char* bytes, std::size_t size);
