// The few operating-system calls the program needs, kept in one place:
// platform/posix.cpp implements them for Linux and other POSIX systems,
// platform/windows.cpp for Windows, platform/wasi.cpp for a WebAssembly
// module under a WASI runtime, and platform/memory.cpp over memory for the
// fuzz targets and the tests; platform/allocation.cpp holds the allocation
// probes of the first three, platform/posix_wasi.cpp what POSIX and WASI
// answer alike: the terminal questions and the person's language.
#pragma once

#include "text/encoding.h"
#include "text/language.h"

#include <cstddef>
#include <cstdint>

// Prepares the process once at start-up, before anything is computed, read
// or written: a write to a closed pipe is to fail with WRITE_CLOSED rather
// than kill the program; where streams are numbered descriptors, a standard
// stream that the caller left closed is remembered as such (its reads and
// writes fail) and its number taken, so that no file the program opens can
// become it; on Windows each of standard output and standard error is set to
// reach its console, if it is one, in characters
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

// Writes the file at `path` (UTF-8; relative to the working directory) to
// hold exactly the `size` bytes, creating it or emptying it first, and
// closes it; true when all of that went well. A failure leaves whatever the
// system left of the file.
bool platform_write_file(const char* path, const char* bytes, std::size_t size);

enum ReadStatus {
    READ_DONE,   // at least one byte read
    READ_END,    // the end of input
    READ_FAILED, // standard input cannot be read (closed, a directory, ...)
};

// Reads up to `size` bytes (`size` at least 1) from standard input into
// `bytes` and sets `count` to how many came. A read that would block waits for
// input, and one interrupted by a signal is made again: neither is the end.
ReadStatus platform_read(char* bytes, std::size_t size, std::size_t& count);

// Drops what is waiting unread in the terminal's input queue: the lines a
// person typed or pasted ahead. Called after a message when standard input
// is a terminal; anywhere else it may do nothing.
void platform_discard_input();

// True when standard input is a terminal: a person is typing.
bool platform_input_is_terminal();

// True when standard output is a terminal (on Windows, a console): someone
// may be reading it line by line as it comes.
bool platform_output_is_terminal();

// Whether each of standard output and standard error shows on the terminal
// that standard input is typed at, so that what it writes follows the
// person's typing on the screen.
struct SharedTerminal {
    bool output;
    bool error;
};

// Which streams share standard input's terminal; neither when standard input
// is no terminal. On Windows neither, as far as the typing goes: a console
// hands a line over only at Enter, whose echo has ended it.
SharedTerminal platform_shared_terminal();

// The bytes of memory this process may still take: the least of the
// machine's physical memory and the limits put on the process (its address
// space and data limits, the memory limit of its control group on Linux, of
// its job on Windows); the largest value when none can be told.
std::uint64_t platform_memory_room();

// True when one block of `bytes` can be had from the allocator now; the
// block goes back at once. The answer is asked of the allocator without
// operator new, which would end the program through its new-handler rather
// than answer no.
bool platform_allocatable(std::size_t bytes);

// True when `bytes` in all can be had from the allocator now, for memory that
// is then taken in many blocks; all of it goes back at once.
bool platform_allocatable_in_blocks(std::uint64_t bytes);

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
// With `utf8_everywhere` (--utf8) UTF-8 for both, but for a Windows console,
// which shows the characters right either way and is written from GBK.
StreamEncodings platform_stream_encodings(bool utf8_everywhere);

// The person's language, which the usage is written in: on POSIX systems and
// under WASI that of the locale named for messages (LC_ALL, LC_MESSAGES,
// LANG), on Windows the user's interface language.
Language platform_language();
