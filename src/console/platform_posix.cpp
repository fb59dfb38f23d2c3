#include "platform.h"

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <langinfo.h>
#include <unistd.h>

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

bool platform_stdout_is_terminal() {
    return isatty(STDOUT_FILENO) == 1;
}

std::string platform_locale_codeset() {
    // The user's locale is taken up only long enough to read its character
    // set and then dropped again, so that reading and writing numbers, and
    // everything else, stays the same under every locale.
    std::setlocale(LC_CTYPE, "");
    std::string codeset = nl_langinfo(CODESET);
    std::setlocale(LC_CTYPE, "C");
    return codeset;
}
