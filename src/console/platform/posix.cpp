/*
 * Moves bytes through the standard descriptors and reports on the terminal, physical memory and
 * character set. Both writers share one loop, which can return WRITE_CLOSED for a closed pipe only
 * once platform_start has run, since SIGPIPE would otherwise kill the process. Reads and writes
 * interrupted by a signal are repeated.
 */
#include "../platform.h"

#include <cerrno>
#include <clocale>
#include <csignal>
#include <langinfo.h>
#include <optional>
#include <string>
#include <unistd.h>

void platform_start() {
    std::signal(SIGPIPE, SIG_IGN);
}

// Writes all bytes to `fd`, retrying after interruptions and short writes.
static WriteStatus write_all(int fd, const char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t written = write(fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && errno == EPIPE)
            return WRITE_CLOSED;
        if (written <= 0)
            return WRITE_FAILED;
        // After a short write only the rest is offered: of 10 bytes with 4 taken, the last 6.
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return WRITE_DONE;
}

WriteStatus platform_write(const char* bytes, std::size_t size) {
    return write_all(STDOUT_FILENO, bytes, size);
}

void platform_write_error(const char* bytes, std::size_t size) {
    write_all(STDERR_FILENO, bytes, size);
}

std::size_t platform_read(char* bytes, std::size_t size) {
    for (;;) {
        const ssize_t got = read(STDIN_FILENO, bytes, size);
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno != EINTR)
            return 0;
    }
}

bool platform_input_is_terminal() {
    return isatty(STDIN_FILENO) == 1;
}

std::uint64_t platform_physical_memory() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long page_size = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || page_size <= 0)
        return UINT64_MAX;
    // Widened before multiplying: a 32-bit long would overflow at 1048576 pages of 4096 bytes, 4
    // GiB.
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(page_size);
}

StreamEncodings platform_stream_encodings() {
    // The person's locale is taken up only long enough to read its character
    // set, and dropped again.
    std::optional<std::string> codeset;
    // Stays empty when the locale cannot be set; otherwise the name is copied, as a later
    // setlocale may overwrite nl_langinfo's buffer.
    if (std::setlocale(LC_CTYPE, "") != nullptr)
        codeset = nl_langinfo(CODESET);
    std::setlocale(LC_CTYPE, "C");
    const std::string_view locale = named_locale();
    return {choose_encoding(isatty(STDOUT_FILENO) == 1, locale, codeset),
            choose_encoding(isatty(STDERR_FILENO) == 1, locale, codeset)};
}
