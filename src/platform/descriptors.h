// The standard streams as numbered descriptors with read, write and poll, as
// POSIX systems and WASI runtimes both give them: shared by platform/posix.cpp
// and platform/wasi.cpp.
#pragma once

#include "platform/platform.h"

#include <cstddef>

// Writes all `size` bytes to `fd`, making a write again after an
// interruption or a short write, and waiting while a non-blocking `fd` has
// no room.
WriteStatus write_all(int fd, const char* bytes, std::size_t size);

// Reads up to `size` bytes from `fd` into `bytes` and sets `count`, as
// platform_read does: an interrupted read is made again, and a non-blocking
// `fd` with nothing to give is waited for like a blocking one.
ReadStatus read_some(int fd, char* bytes, std::size_t size, std::size_t& count);
