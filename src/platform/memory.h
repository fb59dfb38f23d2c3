// The platform seam over memory, for the fuzz targets and the unit tests:
// standard input is a byte string given beforehand, standard output and
// standard error are kept for inspection, and the memory room is a figure
// of the caller's. platform/memory.cpp implements platform.h this way.
#pragma once

#include "platform/platform.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct MemoryPlatform {
    std::string_view input;    // what standard input gives, read front to back
    bool terminal;             // the three standard streams count as one terminal: each
                               // read gives at most one line, as a terminal's does, ended
                               // by a line end or by Ctrl-D (04), which it drops; a Ctrl-D
                               // at the start of a line gives no bytes
    std::size_t read_most;     // the most bytes one read gives (at least 1)
    bool read_fails;           // at the end of `input` a read fails, rather than end
    std::size_t write_room;    // bytes standard output takes before its writes fail
    WriteStatus write_failure; // how they fail then: WRITE_CLOSED or WRITE_FAILED
    std::uint64_t memory_room; // what platform_memory_room gives
};

// Makes the platform functions work on `setup` from now on, with empty
// standard output and standard error.
void memory_platform_load(const MemoryPlatform& setup);

// What the program has written to standard output and to standard error.
const std::string& memory_platform_output();
const std::string& memory_platform_error();
