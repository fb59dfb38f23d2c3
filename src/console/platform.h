// The few operating-system calls the program needs, kept in one place:
// platform/posix.cpp implements them for Linux and other POSIX systems,
// platform/windows.cpp for Windows.
#pragma once

#include "encoding.h"

#include <cstddef>
#include <cstdint>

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

// The encodings of the fixed texts on standard output and on standard error.
struct StreamEncodings {
    Encoding output;
    Encoding error;
};

// Which encoding each of standard output and standard error gets, decided
// once at start-up. On POSIX systems choose_encoding's answer for the locale
// the person named, by whether the stream is a terminal; the program's own
// locale stays "C" throughout, so numbers read and write the same under every
// locale. On Windows GBK for both: the platform hands a console the
// characters in a form that reads right whatever its code page.
StreamEncodings platform_stream_encodings();
