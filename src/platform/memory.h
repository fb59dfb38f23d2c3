// The platform seam over memory, for the fuzz targets and the tests: standard
// input is a byte string given beforehand, standard output and standard error
// are kept for inspection, and the memory room is a figure of the caller's.
// platform/memory.cpp implements platform.h this way, under the same read and
// write loops as POSIX and WASI (descriptors.h). Any read, write or
// allocation can be made to fail, and a read or a write to be interrupted or
// not ready, so that a test can try every failing call of a session.
#pragma once

#include "platform/platform.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Which standard streams are terminals. Those that are show on one terminal,
// the one standard input is typed at when it is one, as in a shell; a
// terminal here is a UTF-8 one, as most are.
struct MemoryTerminals {
    bool input = false;  // each read gives at most one line, as a terminal's does, ended
                         // by a line end or by Ctrl-D (04), which it drops; a Ctrl-D at
                         // the start of a line gives no bytes
    bool output = false; // standard output
    bool error = false;  // standard error
};

// All three standard streams on one terminal: a person at a shell.
inline constexpr MemoryTerminals every_stream = {.input = true, .output = true, .error = true};

// What the platform gives. A field left out takes the value it has for a
// program run from a script with its input from a file: no stream a
// terminal, nothing that fails, no limit.
struct MemoryPlatform {
    std::string_view input = {};              // what standard input gives, read front to back
    MemoryTerminals terminal = {};            // which streams are terminals
    std::size_t read_most = 1 << 16;          // the most bytes one read gives (at least 1)
    bool read_fails = false;                  // at the end of `input` a read fails, rather than end
    std::size_t write_room = SIZE_MAX;        // bytes standard output takes before its writes fail
    WriteStatus write_failure = WRITE_FAILED; // how they fail then: WRITE_CLOSED or WRITE_FAILED
    std::uint64_t memory_room = UINT64_MAX;   // what platform_memory_room gives
    bool output_kept = true; // standard output's bytes are kept; false: only counted, for a
                             // run whose output is too large to hold
};

// The kinds of call that are counted, and that can be made to fail.
enum MemoryCall {
    MEMORY_READ,       // a read of standard input
    MEMORY_WRITE,      // a write to standard output or standard error
    MEMORY_ALLOCATION, // a probe of platform.h, or an allocation counted through
                       // memory_platform_allocation_fails
    MEMORY_FILE,       // a whole file written (platform_write_file)
    MEMORY_CALL_COUNT, // not a kind: the number of kinds
};

// One call to fail: the `number`-th of kind `call`, and with `lasting` every
// later one of that kind too. A read or a write fails with `error` as its
// errno: EINTR or EAGAIN make it interrupted or not ready, which the loops
// try again (never lasting, or they would try for ever); any other error is
// a failure of the stream (EPIPE: its reader has gone). A file's write
// fails whatever the error, and leaves the file empty.
struct MemoryFault {
    MemoryCall call;
    std::size_t number; // counting from 1; 0 makes no call fail
    int error;          // unused for an allocation
    bool lasting;
};

// Makes the platform functions work on `setup` from now on, afresh: empty
// standard output and standard error, no call counted and none to fail.
void memory_platform_load(const MemoryPlatform& setup);

// Makes `fault` the call to fail from now on, in place of any before; the
// counts go on from where they are.
void memory_platform_inject(const MemoryFault& fault);

// How many calls of kind `call` have been made since the load.
std::size_t memory_platform_calls(MemoryCall call);

// Counts one allocation and tells whether it is to fail: the probes of
// platform.h count through it, and so may a test's own operator new.
bool memory_platform_allocation_fails();

// How many bytes standard output has taken since the load, kept or not.
std::size_t memory_platform_output_size();

// What the program has written to standard output and to standard error.
const std::string& memory_platform_output();
const std::string& memory_platform_error();

// The path and the bytes of the last file written since the load (a failed
// write leaves the path and no bytes); both empty when none was.
const std::string& memory_platform_file_path();
const std::string& memory_platform_file();
