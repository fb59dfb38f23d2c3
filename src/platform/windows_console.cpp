#include "platform/windows_console.h"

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

namespace {

constexpr char16_t end_of_input_key = 0x1A; // Ctrl+Z
constexpr char32_t replacement = 0xFFFD;

bool is_high_surrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool is_low_surrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

std::size_t put_utf8(char32_t code, char* out) {
    const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
    if (code < 0x80) {
        out[0] = byte(code);
        return 1;
    }
    if (code < 0x800) {
        out[0] = byte(0xC0 | code >> 6);
        out[1] = byte(0x80 | (code & 0x3F));
        return 2;
    }
    if (code < 0x10000) {
        out[0] = byte(0xE0 | code >> 12);
        out[1] = byte(0x80 | (code >> 6 & 0x3F));
        out[2] = byte(0x80 | (code & 0x3F));
        return 3;
    }
    out[0] = byte(0xF0 | code >> 18);
    out[1] = byte(0x80 | (code >> 12 & 0x3F));
    out[2] = byte(0x80 | (code >> 6 & 0x3F));
    out[3] = byte(0x80 | (code & 0x3F));
    return 4;
}

} // namespace

std::size_t console_input_to_utf8(ConsoleInput& input, const char16_t* units, std::size_t count,
                                  char* out) {
    std::size_t length = 0;
    for (std::size_t i = 0; i < count && !input.ended; ++i) {
        const char16_t unit = units[i];
        if (input.high != 0) {
            const bool paired = is_low_surrogate(unit);
            const char32_t code =
                paired ? 0x10000 + ((input.high - 0xD800) << 10) + (unit - 0xDC00) : replacement;
            length += put_utf8(code, out + length);
            input.high = 0;
            if (paired)
                continue;
        }
        if (unit == end_of_input_key)
            input.ended = true;
        else if (is_high_surrogate(unit))
            input.high = unit;
        else
            length += put_utf8(is_low_surrogate(unit) ? replacement : unit, out + length);
    }
    return length;
}
