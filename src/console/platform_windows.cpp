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

// The most bytes of the program's output converted at a time, and room for
// them with each LF as CR LF and a carried lead byte before them.
constexpr std::size_t chunk = 8192;
char crlf_bytes[1 + 2 * chunk];
wchar_t wide_chars[sizeof crlf_bytes];

// Copies `size` bytes to `out`, each LF as CR LF, the line end of Windows'
// text mode; returns the count copied. `out` has room for twice `size`.
std::size_t copy_with_crlf(const char* bytes, std::size_t size, char* out) {
    std::size_t length = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (bytes[i] == '\n')
            out[length++] = '\r';
        out[length++] = bytes[i];
    }
    return length;
}

// WriteFile rather than the C runtime's write, which under some runtimes
// converts what goes to a console from the ANSI code page: a console showing
// code page 936 must get the GBK bytes unaltered.
void write_file(const char* bytes, std::size_t size) {
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    while (size > 0) {
        DWORD written;
        if (!WriteFile(out, bytes, static_cast<DWORD>(size), &written, nullptr) || written == 0)
            std::_Exit(1);
        bytes += written;
        size -= written;
    }
}

void write_bytes(const char* bytes, std::size_t size) {
    write_file(crlf_bytes, copy_with_crlf(bytes, size, crlf_bytes));
}

void write_console(const wchar_t* chars, DWORD count) {
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    while (count > 0) {
        DWORD written;
        if (!WriteConsoleW(out, chars, count, &written, nullptr) || written == 0)
            std::_Exit(1);
        chars += written;
        count -= written;
    }
}

// Hands the GBK bytes to the console as UTF-16, so that the Chinese reads
// right whatever code page the console shows. A lead byte at the end waits
// for its trail byte in the next write.
void write_wide(const char* bytes, std::size_t size) {
    std::size_t length = 0;
    if (carried_lead != 0)
        crlf_bytes[length++] = carried_lead;
    length += copy_with_crlf(bytes, size, crlf_bytes + length);
    const std::size_t whole = whole_gbk_length(crlf_bytes, length);
    carried_lead = whole < length ? crlf_bytes[whole] : 0;
    if (whole == 0)
        return;
    const int count = MultiByteToWideChar(gbk_code_page, 0, crlf_bytes, static_cast<int>(whole),
                                          wide_chars, static_cast<int>(std::size(wide_chars)));
    if (count <= 0)
        std::_Exit(1);
    write_console(wide_chars, static_cast<DWORD>(count));
}

} // namespace

void platform_start() {
    set_extended_precision();
    const bool console = is_console(STD_OUTPUT_HANDLE);
    stdout_write = choose_console_write(console, console ? GetConsoleOutputCP() : 0);
}

void platform_write(const char* bytes, std::size_t size) {
    while (size > 0) {
        const std::size_t take = std::min(size, chunk);
        if (stdout_write == CONSOLE_WRITE_WIDE)
            write_wide(bytes, take);
        else
            write_bytes(bytes, take);
        bytes += take;
        size -= take;
    }
}

// Reads through the C runtime's text mode: CR LF comes in as LF, and Ctrl+Z
// ends the input, as Windows users expect of a console program.
std::size_t platform_read(char* bytes, std::size_t size) {
    const int got = _read(0, bytes, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
    return got > 0 ? static_cast<std::size_t>(got) : 0;
}
