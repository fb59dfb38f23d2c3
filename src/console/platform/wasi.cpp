// The platform for a WebAssembly module under a WASI runtime (preview1):
// standard streams through wasi-libc, no signals, and a 32-bit address space.
#include "../platform.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

// Waits until `fd` is ready for `events`: a non-blocking stream that has
// nothing to give, or no room to take, is waited for like a blocking one.
void wait_until_ready(int fd, short events) {
    pollfd ready = {fd, events, 0};
    while (poll(&ready, 1, -1) < 0 && errno == EINTR) {
    }
}

bool would_block(int error) {
    return error == EAGAIN || error == EWOULDBLOCK;
}

// Writes all bytes to `fd`, retrying after interruptions and short writes.
WriteStatus write_all(int fd, const char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t written = write(fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && would_block(errno)) {
            wait_until_ready(fd, POLLOUT);
            continue;
        }
        if (written < 0 && errno == EPIPE)
            return WRITE_CLOSED;
        if (written <= 0)
            return WRITE_FAILED;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return WRITE_DONE;
}

// wasi-libc's isatty asks the runtime for the descriptor's type and rights:
// a terminal is a character device that cannot seek, which tells it from
// /dev/null and /dev/zero.
bool is_terminal(int fd) {
    return isatty(fd) == 1;
}

} // namespace

// A runtime sends no signals into the module, a write to a closed pipe comes
// back as EPIPE, and the module opens no file that could take the place of a
// standard stream left closed: there is nothing to prepare.
void platform_start() {}

WriteStatus platform_write(const char* bytes, std::size_t size) {
    return write_all(STDOUT_FILENO, bytes, size);
}

void platform_write_error(const char* bytes, std::size_t size) {
    write_all(STDERR_FILENO, bytes, size);
}

ReadStatus platform_read(char* bytes, std::size_t size, std::size_t& count) {
    count = 0;
    for (;;) {
        const ssize_t got = read(STDIN_FILENO, bytes, size);
        if (got > 0) {
            count = static_cast<std::size_t>(got);
            return READ_DONE;
        }
        if (got == 0)
            return READ_END;
        if (errno == EINTR)
            continue;
        if (!would_block(errno))
            return READ_FAILED;
        wait_until_ready(STDIN_FILENO, POLLIN);
    }
}

// WASI has no call to flush a terminal's queue: what is ready to be read now
// is read and dropped instead, with standard input non-blocking for as long
// as that takes (a poll that may not wait is no help: Node's WASI answers it
// before it looks at the stream). A terminal gives whole lines, so a line
// still being typed, not yet entered, stays.
void platform_discard_input() {
    const int flags = fcntl(STDIN_FILENO, F_GETFL);
    if (flags < 0 || fcntl(STDIN_FILENO, F_SETFL, flags | O_NONBLOCK) < 0)
        return;
    char dropped[4096];
    while (read(STDIN_FILENO, dropped, sizeof dropped) > 0) {
    }
    fcntl(STDIN_FILENO, F_SETFL, flags);
}

bool platform_input_is_terminal() {
    return is_terminal(STDIN_FILENO);
}

// A wasm32 module addresses at most 4 GiB, its static data, its stack and
// what the C++ library has allocated so far among them; the host's memory
// and the limits put on the runtime's process are out of its sight.
std::uint64_t platform_memory_room() {
    constexpr std::uint64_t address_space = std::uint64_t{1} << 32;
    constexpr std::uint64_t page_size = 65536; // a WebAssembly page
    return address_space - __builtin_wasm_memory_size(0) * page_size;
}

// wasi-libc has no locales to set (it counts every name but "C" and "POSIX"
// as UTF-8), so the name the person gave decides: "C.UTF-8" is UTF-8,
// "zh_CN.GBK" or "C" GBK, as for a locale not installed on a POSIX system.
StreamEncodings platform_stream_encodings() {
    const std::string_view locale = named_locale();
    return {choose_encoding(is_terminal(STDOUT_FILENO), locale, std::nullopt),
            choose_encoding(is_terminal(STDERR_FILENO), locale, std::nullopt)};
}
