// The few operating-system calls the program needs, kept in one place:
// platform/posix.cpp implements them for Linux and other POSIX systems,
// platform/windows.cpp for Windows, platform/wasi.cpp for a WebAssembly
// module under a WASI runtime.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Prepares the process once at start-up, before anything is computed, read
// or written: a write to a closed pipe is to fail with WRITE_CLOSED rather
// than kill the program; a standard stream that the caller left closed is
// remembered as such (its reads and writes fail) and its descriptor taken, so
// that no file the program opens can become it; on Windows the x87 unit gets
// the 64-bit significand the arithmetic needs, and each of standard output
// and standard error is set to reach its console, if it is one, in characters
// that read right.
void platform_start();

enum WriteStatus {
    WRITE_DONE,   // every byte written
    WRITE_CLOSED, // the reader has gone (a closed pipe)
    WRITE_FAILED, // any other failure, a full disk for one
};

// Writes all `size` bytes to standard output. A write that would block (a
// non-blocking stream and a slow reader) waits until it can go on, and one
// interrupted by a signal is made again: neither is a failure.
WriteStatus platform_write(const char* bytes, std::size_t size);

// Writes all `size` bytes to standard error, as far as it can, in the same
// way.
void platform_write_error(const char* bytes, std::size_t size);

enum ReadStatus {
    READ_DONE,   // at least one byte read
    READ_END,    // the end of input
    READ_FAILED, // standard input cannot be read (closed, a directory, ...)
};

// Reads up to `size` bytes (at least 1) from standard input into `bytes`
// and sets `count` to how many came. A read that would block waits for
// input, and one interrupted by a signal is made again: neither is the end.
ReadStatus platform_read(char* bytes, std::size_t size, std::size_t& count);

// Drops what is waiting unread in the terminal's input queue: the lines a
// person typed or pasted ahead. Only called when standard input is a terminal.
void platform_discard_input();

// True when standard input is a terminal: a person is typing.
bool platform_input_is_terminal();

// The bytes of memory this process may still take: the least of the
// machine's physical memory and the limits put on the process (its address
// space and data limits, the memory limit of its control group on Linux, of
// its job on Windows); the largest value when none can be told.
std::uint64_t platform_memory_room();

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
