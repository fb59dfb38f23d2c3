// What POSIX systems and WASI runtimes answer alike, their streams being
// numbered descriptors whose isatty tells a terminal and their locale named
// by the environment: which standard streams are terminals, and the
// person's language (the memory platform answers from its setup instead),
// and a whole file written.
#include "platform/descriptors.h"
#include "platform/platform.h"
#include "text/encoding.h"

#include <fcntl.h>
#include <unistd.h>

bool platform_input_is_terminal() {
    return is_terminal(STDIN_FILENO);
}

bool platform_output_is_terminal() {
    return is_terminal(STDOUT_FILENO);
}

SharedTerminal platform_shared_terminal() {
    return {shares_input_terminal(STDOUT_FILENO), shares_input_terminal(STDERR_FILENO)};
}

Language platform_language() {
    return locale_language(named_locale("LC_MESSAGES"));
}

// The descriptor is closed on exec, as every descriptor the program opens
// should be, and a write is made again as platform_write makes them; close
// reports a write the system had delayed (NFS), so its answer counts too.
bool platform_write_file(const char* path, const char* bytes, std::size_t size) {
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    const bool written = write_all(system_calls, fd, bytes, size) == WRITE_DONE;
    return close(fd) == 0 && written;
}
