// The standard streams as numbered descriptors with read, write and poll, as
// POSIX systems and WASI runtimes both give them: shared by platform/posix.cpp
// and platform/wasi.cpp, and by platform/memory.cpp, whose calls work on
// memory, so that the tests try the very loops the program runs.
#pragma once

#include "platform/platform.h"

#include <cstddef>
#include <optional>
#include <poll.h>
#include <string_view>
#include <sys/types.h>

// The calls on descriptors that the loops below are made of, each as POSIX
// defines it: on failure -1, with errno saying why.
struct DescriptorCalls {
    ssize_t (*read)(int fd, void* bytes, std::size_t size);
    ssize_t (*write)(int fd, const void* bytes, std::size_t size);
    int (*poll)(pollfd* fds, nfds_t count, int timeout);
};

// The operating system's own calls.
extern const DescriptorCalls system_calls;

// Writes all `size` bytes to `fd`, making a write again after an
// interruption or a short write, and waiting while a non-blocking `fd` has
// no room.
WriteStatus write_all(const DescriptorCalls& calls, int fd, const char* bytes, std::size_t size);

// Reads up to `size` bytes from `fd` into `bytes` and sets `count`, as
// platform_read does: an interrupted read is made again, and a non-blocking
// `fd` with nothing to give is waited for like a blocking one.
ReadStatus read_some(const DescriptorCalls& calls, int fd, char* bytes, std::size_t size,
                     std::size_t& count);

// True when `fd` is a terminal and the same one as standard input: the same
// device file, as far as the system or the runtime tells.
bool shares_input_terminal(int fd);

// True when `fd` is a terminal. wasi-libc's isatty asks the runtime for the
// descriptor's type and rights: a terminal is a character device that cannot
// seek, which tells it from /dev/null and /dev/zero.
bool is_terminal(int fd);

// The encodings of standard output and standard error (see
// platform_stream_encodings): choose_encoding's answer for the locale the
// person named, by whether each stream is a terminal; `installed_codeset` is
// the character set of that locale as choose_encoding takes it.
StreamEncodings descriptor_stream_encodings(std::optional<std::string_view> installed_codeset);
