/*
 * Picks the form of console output, finds where GBK bytes may be cut, and turns console input into
 * UTF-8. Only the input side carries state between calls, in the caller's ConsoleInput.
 */
#include "platform/windows_console.h"

#include "text/characters.h"

ConsoleWrite choose_console_write(bool is_console, unsigned output_code_page) {
    if (is_console && output_code_page != gbk_code_page)
        return CONSOLE_WRITE_WIDE;
    return CONSOLE_WRITE_BYTES;
}

std::size_t whole_gbk_length(const char* bytes, std::size_t size) {
    std::size_t i = 0;
    while (i < size) {
        // A lead byte's trail byte may be anything from 0x40 up, so only
        // walking from the start finds the character boundaries.
        const std::size_t length = is_gbk_lead(static_cast<unsigned char>(bytes[i])) ? 2 : 1;
        // A character cut by the end stays out: for 0x41 0xC4, i is 1 and 1 + 2 > 2, so the result
        // is 1.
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

} // namespace

std::size_t console_input_to_utf8(ConsoleInput& input, const char16_t* units, std::size_t count,
                                  char* out) {
    std::size_t length = 0;
    // Once `ended` is set, later units are dropped and further calls return 0.
    for (std::size_t i = 0; i < count && !input.ended; ++i) {
        const char16_t unit = units[i];
        if (input.high != 0) {
            const bool paired = is_low_surrogate(unit);
            // 0xD83D then 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            const char32_t code =
                paired ? 0x10000 + ((input.high - 0xD800) << 10) + (unit - 0xDC00) : replacement;
            length += utf8_encode(code, out + length);
            input.high = 0;
            // An unpaired unit is still unread, so it goes on below: it may be Ctrl+Z or another
            // high surrogate.
            if (paired)
                continue;
        }
        if (unit == end_of_input_key)
            input.ended = true;
        else if (is_high_surrogate(unit))
            input.high = unit;
        else
            length += utf8_encode(is_low_surrogate(unit) ? replacement : unit, out + length);
    }
    return length;
}
