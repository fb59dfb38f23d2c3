#include "windows_console.h"

ConsoleWrite choose_console_write(bool is_console, unsigned output_code_page) {
    if (is_console && output_code_page != gbk_code_page)
        return CONSOLE_WRITE_WIDE;
    return CONSOLE_WRITE_BYTES;
}

std::size_t whole_gbk_length(const char* bytes, std::size_t size) {
    std::size_t i = 0;
    while (i < size) {
        // 0x81 to 0xFE lead a two-byte character; its trail byte may be
        // anything from 0x40 up, so only walking from the start finds the
        // character boundaries.
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        const std::size_t length = c >= 0x81 && c <= 0xFE ? 2 : 1;
        if (i + length > size)
            return i;
        i += length;
    }
    return i;
}
