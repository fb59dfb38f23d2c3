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

// What the console has given through its wide-character interface so far: a
// high surrogate waiting for its low one, and whether Ctrl+Z has ended the
// input.
struct ConsoleInput {
    char16_t high; // 0 when none waits
    bool ended;
};

// The most units whose UTF-8 fits in `size` bytes: three bytes each, and
// room for one more character, a surrogate that waited.
constexpr std::size_t console_units_fitting(std::size_t size) {
    return size < 4 ? 0 : (size - 4) / 3;
}

// Turns `count` UTF-16 units that the console read into the UTF-8 bytes the
// reader takes, in `out` (room for console_units_fitting), and returns how many there are. A
// surrogate without its partner becomes U+FFFD; a high surrogate at the end waits in `input` for
// the next call. Ctrl+Z (U+001A) ends the input, as it does at any Windows
// console: the units before it are taken, and `input.ended` is set.
std::size_t console_input_to_utf8(ConsoleInput& input, const char16_t* units, std::size_t count,
                                  char* out);
