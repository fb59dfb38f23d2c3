// The platform for Windows: standard output and standard error written with
// each LF as CR LF, through WriteFile or, to a console that does not show code
// page 936, as UTF-16; a console read as characters, files and pipes as bytes
// through the C runtime's text mode; and the memory room told from the
// machine and the process's job.
#include "platform/platform.h"

#include "platform/windows_console.h"

#include <algorithm>
#include <climits>
#include <io.h>
#include <iterator>
#include <string>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace {

// ---- Start-up ----

bool is_console(DWORD std_handle) {
    DWORD mode;
    return GetConsoleMode(GetStdHandle(std_handle), &mode) != 0;
}

// ---- Output ----

// Standard output and standard error, each written in the way chosen for it
// at start-up.
enum Stream { STREAM_OUTPUT, STREAM_ERROR };
constexpr DWORD std_handles[] = {STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};

// What the platform keeps of the standard streams. The seam's calls take no
// state of the caller's, as the system calls they stand for take none, so
// it is kept here, in one place: how each output stream is written, set once
// at start-up like a handle, and a character that a console stream carries
// from one call to the next because the call before ended inside it.
struct Consoles {
    ConsoleWrite write[2]; // how standard output and standard error are written, by Stream
    char carried_lead[2];  // a GBK lead byte waiting for its trail byte; 0 if none
    ConsoleInput input;    // a high surrogate waiting for its low one; Ctrl+Z seen
};
Consoles consoles;

// The most bytes of the program's output converted at a time, and room for
// them with each LF as CR LF and a carried lead byte before them.
constexpr std::size_t chunk = 8192;
constexpr std::size_t crlf_room = 1 + 2 * chunk;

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

// The errors of a write to a pipe whose reader has gone: Windows gives the
// first two, Wine the third.
bool reader_has_gone(DWORD error) {
    return error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE ||
           error == ERROR_PIPE_NOT_CONNECTED;
}

// WriteFile rather than the C runtime's write, which under some runtimes
// converts what goes to a console from the ANSI code page: a console showing
// code page 936 must get the GBK bytes unaltered.
WriteStatus write_file(Stream stream, const char* bytes, std::size_t size) {
    const HANDLE handle = GetStdHandle(std_handles[stream]);
    while (size > 0) {
        DWORD written;
        if (!WriteFile(handle, bytes, static_cast<DWORD>(size), &written, nullptr))
            return reader_has_gone(GetLastError()) ? WRITE_CLOSED : WRITE_FAILED;
        // A pipe in non-blocking mode takes nothing while it is full: wait
        // for the reader rather than give up.
        if (written == 0)
            Sleep(1);
        bytes += written;
        size -= written;
    }
    return WRITE_DONE;
}

WriteStatus write_console(Stream stream, const wchar_t* chars, DWORD count) {
    const HANDLE handle = GetStdHandle(std_handles[stream]);
    while (count > 0) {
        DWORD written;
        if (!WriteConsoleW(handle, chars, count, &written, nullptr) || written == 0)
            return WRITE_FAILED;
        chars += written;
        count -= written;
    }
    return WRITE_DONE;
}

// Hands the GBK bytes to the console as UTF-16, so that the Chinese reads
// right whatever code page the console shows. A lead byte at the end waits
// for its trail byte in the next write.
WriteStatus write_wide(Stream stream, const char* bytes, std::size_t size) {
    char crlf_bytes[crlf_room];
    wchar_t wide_chars[crlf_room];
    // A waiting lead byte goes first. The first byte is stored either way,
    // and written over when none waits, so that the compiler sees the
    // buffer filled from its start.
    char& carried_lead = consoles.carried_lead[stream];
    crlf_bytes[0] = carried_lead;
    std::size_t length = carried_lead != 0 ? 1 : 0;
    length += copy_with_crlf(bytes, size, crlf_bytes + length);
    const std::size_t whole = whole_gbk_length(crlf_bytes, length);
    carried_lead = whole < length ? crlf_bytes[whole] : 0;
    if (whole == 0)
        return WRITE_DONE;
    const int count = MultiByteToWideChar(gbk_code_page, 0, crlf_bytes, static_cast<int>(whole),
                                          wide_chars, static_cast<int>(std::size(wide_chars)));
    if (count <= 0)
        return WRITE_FAILED;
    return write_console(stream, wide_chars, static_cast<DWORD>(count));
}

// The GBK bytes with each LF as CR LF, through WriteFile.
WriteStatus write_bytes(Stream stream, const char* bytes, std::size_t size) {
    char crlf_bytes[crlf_room];
    return write_file(stream, crlf_bytes, copy_with_crlf(bytes, size, crlf_bytes));
}

WriteStatus write_stream(Stream stream, const char* bytes, std::size_t size) {
    while (size > 0) {
        const std::size_t take = std::min(size, chunk);
        const WriteStatus status = consoles.write[stream] == CONSOLE_WRITE_WIDE
                                       ? write_wide(stream, bytes, take)
                                       : write_bytes(stream, bytes, take);
        if (status != WRITE_DONE)
            return status;
        bytes += take;
        size -= take;
    }
    return WRITE_DONE;
}

} // namespace

void platform_start() {
    for (const Stream stream : {STREAM_OUTPUT, STREAM_ERROR}) {
        const bool console = is_console(std_handles[stream]);
        consoles.write[stream] = choose_console_write(console, console ? GetConsoleOutputCP() : 0);
    }
}

WriteStatus platform_write(const char* bytes, std::size_t size) {
    return write_stream(STREAM_OUTPUT, bytes, size);
}

void platform_write_error(const char* bytes, std::size_t size) {
    write_stream(STREAM_ERROR, bytes, size);
}

namespace {

// ---- Files ----

// `path` as UTF-16: read as UTF-8 when its bytes are valid UTF-8, else in the
// ANSI code page, in which the C runtime hands main its arguments; empty
// when neither reads it.
std::wstring wide_path(const char* path) {
    for (const UINT code_page : {UINT{CP_UTF8}, UINT{CP_ACP}}) {
        const DWORD flags = code_page == CP_UTF8 ? MB_ERR_INVALID_CHARS : 0;
        const int count = MultiByteToWideChar(code_page, flags, path, -1, nullptr, 0);
        if (count <= 0)
            continue;
        std::wstring wide(static_cast<std::size_t>(count), L'\0');
        if (MultiByteToWideChar(code_page, flags, path, -1, wide.data(), count) == count) {
            wide.pop_back(); // the terminating zero, which the string keeps itself
            return wide;
        }
    }
    return {};
}

} // namespace

// The bytes go as they are, LF line ends and all: a document reads the same
// on every system.
bool platform_write_file(const char* path, const char* bytes, std::size_t size) {
    const std::wstring wide = wide_path(path);
    if (wide.empty())
        return false;
    const HANDLE file = CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bool written = true;
    while (written && size > 0) {
        const DWORD take = static_cast<DWORD>(std::min<std::size_t>(size, 1 << 30));
        DWORD done = 0;
        written = WriteFile(file, bytes, take, &done, nullptr) && done > 0;
        bytes += done;
        size -= done;
    }
    return CloseHandle(file) && written;
}

namespace {

// ---- Input ----

// Reads a console through its wide-character interface, so that what the
// person types arrives whole whatever the console's code page: the
// full-width forms and Chinese that code page 437 has no bytes for. The
// reader gets it as UTF-8, which holds every character typed, and tells it
// from GBK itself (characters.h).
ReadStatus read_console(char* bytes, std::size_t size, std::size_t& count) {
    char16_t units[4096];
    const std::size_t room = std::min(std::size(units), console_units_fitting(size));
    while (!consoles.input.ended) {
        DWORD got;
        if (!ReadConsoleW(GetStdHandle(STD_INPUT_HANDLE), units, static_cast<DWORD>(room), &got,
                          nullptr))
            return READ_FAILED;
        if (got == 0)
            return READ_END;
        count = console_input_to_utf8(consoles.input, units, got, bytes);
        if (count > 0)
            return READ_DONE;
        // Only a high surrogate came, or Ctrl+Z: read on, or end.
    }
    return READ_END;
}

} // namespace

// A console is read as characters (see read_console). Files and pipes are
// read as bytes through the C runtime's text mode: CR LF comes in as LF, and
// Ctrl+Z ends the input.
ReadStatus platform_read(char* bytes, std::size_t size, std::size_t& count) {
    count = 0;
    if (platform_input_is_terminal())
        return read_console(bytes, size, count);
    for (;;) {
        SetLastError(ERROR_SUCCESS);
        const int got =
            _read(0, bytes, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
        if (got > 0) {
            count = static_cast<std::size_t>(got);
            return READ_DONE;
        }
        if (got == 0)
            return READ_END;
        // An empty pipe in non-blocking mode: wait for the writer.
        if (GetLastError() != ERROR_NO_DATA)
            return READ_FAILED;
        Sleep(1);
    }
}

// A surrogate waiting for its partner was typed ahead too.
void platform_discard_input() {
    FlushConsoleInputBuffer(GetStdHandle(STD_INPUT_HANDLE));
    consoles.input.high = 0;
}

bool platform_input_is_terminal() {
    return is_console(STD_INPUT_HANDLE);
}

bool platform_output_is_terminal() {
    return is_console(STD_OUTPUT_HANDLE);
}

// A console hands the program a line only when Enter is pressed, Ctrl+Z and
// all, and Enter's echo has ended that line on the screen: nothing the
// program writes can follow the typing on its line.
SharedTerminal platform_shared_terminal() {
    return {false, false};
}

// The least of the physical memory, the address space left, and the memory
// limits of the job the process runs in, if any.
std::uint64_t platform_memory_room() {
    std::uint64_t room = UINT64_MAX;
    MEMORYSTATUSEX status;
    status.dwLength = sizeof status;
    if (GlobalMemoryStatusEx(&status))
        room = std::min<std::uint64_t>(status.ullTotalPhys, status.ullAvailVirtual);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION job;
    if (QueryInformationJobObject(nullptr, JobObjectExtendedLimitInformation, &job, sizeof job,
                                  nullptr)) {
        const DWORD flags = job.BasicLimitInformation.LimitFlags;
        if (flags & JOB_OBJECT_LIMIT_PROCESS_MEMORY)
            room = std::min<std::uint64_t>(room, job.ProcessMemoryLimit);
        if (flags & JOB_OBJECT_LIMIT_JOB_MEMORY)
            room = std::min<std::uint64_t>(room, job.JobMemoryLimit);
    }
    return room;
}

StreamEncodings platform_stream_encodings(bool utf8_everywhere) {
    const auto encoding = [utf8_everywhere](Stream stream) {
        return utf8_everywhere && !is_console(std_handles[stream]) ? ENCODING_UTF8 : ENCODING_GBK;
    };
    return {encoding(STREAM_OUTPUT), encoding(STREAM_ERROR)};
}

// The language Windows shows its own texts in for this user, whatever the
// console's code page.
Language platform_language() {
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_CHINESE ? LANGUAGE_CHINESE
                                                                     : LANGUAGE_ENGLISH;
}
