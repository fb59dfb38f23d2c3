// The few operating-system calls the program needs, kept in one place:
// platform/posix.cpp implements them for Linux and other POSIX systems,
// platform/windows.cpp for Windows, platform/wasi.cpp for a WebAssembly
// module under a WASI runtime.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Prepares the process once at start-up, before anything is computed or
// written: a write to a closed pipe is to fail with WRITE_CLOSED rather than
// kill the program; on Windows the x87 unit gets the 64-bit significand the
// arithmetic needs, and each of standard output and standard error is set to
// reach its console, if it is one, in characters that read right.
void platform_start();

enum WriteStatus {
    WRITE_DONE,   // every byte written
    WRITE_CLOSED, // the reader has gone (a closed pipe)
    WRITE_FAILED, // any other failure, a full disk for one
};

// Writes all `size` bytes to standard output.
WriteStatus platform_write(const char* bytes, std::size_t size);

// Writes all `size` bytes to standard error, as far as it can.
void platform_write_error(const char* bytes, std::size_t size);

// Reads up to `size` bytes from standard input; returns the count read, 0 at
// the end of input (a read error counts as the end).
std::size_t platform_read(char* bytes, std::size_t size);

// True when standard input is a terminal: a person is typing.
bool platform_input_is_terminal();

// The machine's physical memory in bytes; the largest value when it cannot
// be told.
std::uint64_t platform_physical_memory();

// True when standard output, or standard error, is a terminal rather than a
// pipe or a file.
bool platform_output_is_terminal();
bool platform_error_is_terminal();

// The character set of the user's locale as the environment sets it (LC_ALL,
// LC_CTYPE, LANG), e.g. "UTF-8"; the "C" locale's when the locale named there
// is not installed. The program's own locale stays "C" throughout. On Windows
// it is "GBK": the platform writes the GBK texts to a console in characters
// that read right whatever its code page, so they are never to be UTF-8.
std::string platform_locale_codeset();
