#include "platform.h"

#include <cerrno>
#include <cstdlib>
#include <unistd.h>

// The x87 unit starts with a 64-bit significand on Linux, and the bytes go
// out as they are: nothing to ready.
void platform_start() {}

void platform_write(const char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t written = write(STDOUT_FILENO, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            std::_Exit(1);
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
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
