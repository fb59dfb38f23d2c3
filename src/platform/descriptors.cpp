/*
 * Turns single read and write calls, which may stop short, be interrupted or find the stream not
 * ready, into loops that return only on a final outcome. The loops reach the system through the
 * DescriptorCalls they are given and keep no state between calls. The terminal checks ask the
 * system directly instead.
 */
#include "platform/descriptors.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

const DescriptorCalls system_calls = {read, write, poll};

namespace {

// Waits until `fd` is ready for `events`: a non-blocking stream that has
// nothing to give, or no room to take, is waited for like a blocking one.
void wait_until_ready(const DescriptorCalls& calls, int fd, short events) {
    pollfd ready = {fd, events, 0};
    // `revents` is not examined: a hang-up or an error shows in the read or write the caller then
    // repeats.
    while (calls.poll(&ready, 1, -1) < 0 && errno == EINTR) {
    }
}

bool would_block(int error) {
    return error == EAGAIN || error == EWOULDBLOCK;
}

} // namespace

WriteStatus write_all(const DescriptorCalls& calls, int fd, const char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t written = calls.write(fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && would_block(errno)) {
            wait_until_ready(calls, fd, POLLOUT);
            continue;
        }
        if (written < 0 && errno == EPIPE)
            return WRITE_CLOSED;
        // As `size` is above 0 here, a result of 0 means no progress, and repeating it could loop
        // for ever.
        if (written <= 0)
            return WRITE_FAILED;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return WRITE_DONE;
}

ReadStatus read_some(const DescriptorCalls& calls, int fd, char* bytes, std::size_t size,
                     std::size_t& count) {
    count = 0;
    for (;;) {
        const ssize_t got = calls.read(fd, bytes, size);
        if (got > 0) {
            count = static_cast<std::size_t>(got);
            return READ_DONE;
        }
        // A `size` of 0 would end here too, looking like the end of input.
        if (got == 0)
            return READ_END;
        if (errno == EINTR)
            continue;
        if (!would_block(errno))
            return READ_FAILED;
        wait_until_ready(calls, fd, POLLIN);
    }
}

bool shares_input_terminal(int fd) {
    struct stat input, other;
    // Device and inode together identify a file; the terminal tests rule out two streams sharing
    // an ordinary file.
    return is_terminal(STDIN_FILENO) && is_terminal(fd) && fstat(STDIN_FILENO, &input) == 0 &&
           fstat(fd, &other) == 0 && input.st_dev == other.st_dev && input.st_ino == other.st_ino;
}

bool is_terminal(int fd) {
    return isatty(fd) == 1;
}

StreamEncodings descriptor_stream_encodings(std::optional<std::string_view> installed_codeset) {
    const std::string_view locale = named_locale("LC_CTYPE");
    return {choose_encoding(is_terminal(STDOUT_FILENO), locale, installed_codeset),
            choose_encoding(is_terminal(STDERR_FILENO), locale, installed_codeset)};
}
