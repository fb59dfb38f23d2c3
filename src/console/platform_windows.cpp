#include "platform.h"

#include "windows_console.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <io.h>
#include <iterator>
#include <limits>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

// The row addition and the quotients are formed in long double, which must be
// the x87 format with its 64-bit significand.
static_assert(std::numeric_limits<long double>::digits == 64);

namespace {

ConsoleWrite stdout_write; // how standard output is written, decided at start-up
char carried_lead;         // a GBK lead byte waiting for its trail byte; 0 if none

// Windows' own default for the x87 precision control is a 53-bit significand;
// whether it is raised to 64 bits depends on the runtime that started the
// program. Set it here so the sums and quotients round as they do on Linux.
void set_extended_precision() {
    unsigned short control;
    __asm__ volatile("fnstcw %0" : "=m"(control));
    control |= 0x0300; // precision control, bits 8 and 9: both set is 64 bits
    __asm__ volatile("fldcw %0" : : "m"(control));
}

bool is_console(DWORD std_handle) {
    DWORD mode;
    return GetConsoleMode(GetStdHandle(std_handle), &mode) != 0;
}

// Writes through the C runtime's text mode, which turns each LF into CR LF.
// Its count is of our bytes, not of the CRs it adds.
void write_bytes(const char* bytes, std::size_t size) {
    while (size > 0) {
        const int written =
            _write(1, bytes, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
        if (written <= 0)
            std::_Exit(1);
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
}

void write_console(const wchar_t* text, DWORD count) {
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    while (count > 0) {
        DWORD written;
        if (!WriteConsoleW(out, text, count, &written, nullptr) || written == 0)
            std::_Exit(1);
        text += written;
        count -= written;
    }
}

// Hands the GBK bytes to the console as UTF-16, each LF as CR LF, so that the
// Chinese reads right whatever code page the console shows. A lead byte at
// the end waits for its trail byte in the next write.
void write_wide(const char* bytes, std::size_t size) {
    constexpr std::size_t chunk = 4096;
    char gbk[1 + 2 * chunk]; // the carried lead byte, then each byte or CR LF
    wchar_t wide[sizeof gbk];
    while (size > 0) {
        std::size_t length = 0;
        if (carried_lead != 0)
            gbk[length++] = carried_lead;
        carried_lead = 0;
        const std::size_t take = std::min(size, chunk);
        for (std::size_t i = 0; i < take; ++i) {
            if (bytes[i] == '\n')
                gbk[length++] = '\r';
            gbk[length++] = bytes[i];
        }
        bytes += take;
        size -= take;
        const std::size_t whole = whole_gbk_length(gbk, length);
        if (whole < length)
            carried_lead = gbk[whole];
        if (whole == 0)
            continue;
        const int count = MultiByteToWideChar(gbk_code_page, 0, gbk, static_cast<int>(whole), wide,
                                              static_cast<int>(std::size(wide)));
        if (count <= 0)
            std::_Exit(1);
        write_console(wide, static_cast<DWORD>(count));
    }
}

} // namespace

void platform_start() {
    set_extended_precision();
    const bool console = is_console(STD_OUTPUT_HANDLE);
    stdout_write = choose_console_write(console, console ? GetConsoleOutputCP() : 0);
}

void platform_write(const char* bytes, std::size_t size) {
    if (stdout_write == CONSOLE_WRITE_WIDE)
        write_wide(bytes, size);
    else
        write_bytes(bytes, size);
}

// Reads through the C runtime's text mode: CR LF comes in as LF, and Ctrl+Z
// ends the input, as Windows users expect of a console program.
std::size_t platform_read(char* bytes, std::size_t size) {
    const int got = _read(0, bytes, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
    return got > 0 ? static_cast<std::size_t>(got) : 0;
}
