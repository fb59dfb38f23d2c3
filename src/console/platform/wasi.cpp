// The platform for a WebAssembly module under a WASI runtime (preview1):
// standard streams through wasi-libc, no signals, and a 32-bit address space.
#include "../platform.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <unistd.h>

namespace {

// Writes all bytes to `fd`, retrying after interruptions and short writes.
WriteStatus write_all(int fd, const char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t written = write(fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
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

// The value of the first of the locale variables that is set and not empty,
// in the order of their precedence.
std::string_view locale_name() {
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0')
            return value;
    }
    return "";
}

} // namespace

// A runtime sends no signals into the module, and a write to a closed pipe
// comes back as EPIPE: there is nothing to prepare.
void platform_start() {}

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
    return is_terminal(STDIN_FILENO);
}

// A wasm32 module addresses at most 4 GiB, its static data, its stack and
// what the C++ library has allocated so far among them; the host's memory
// is out of its sight.
std::uint64_t platform_physical_memory() {
    constexpr std::uint64_t address_space = std::uint64_t{1} << 32;
    constexpr std::uint64_t page_size = 65536; // a WebAssembly page
    return address_space - __builtin_wasm_memory_size(0) * page_size;
}

bool platform_output_is_terminal() {
    return is_terminal(STDOUT_FILENO);
}

bool platform_error_is_terminal() {
    return is_terminal(STDERR_FILENO);
}

// wasi-libc counts every locale but "C" and "POSIX" as UTF-8 and has no
// others installed, so the character set is read from the locale's name
// itself: "zh_CN.GBK" names GBK, "C.UTF-8@euro" UTF-8, "C" none.
std::string platform_locale_codeset() {
    const std::string_view name = locale_name();
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos)
        return "";
    const std::string_view codeset = name.substr(dot + 1);
    return std::string(codeset.substr(0, codeset.find('@')));
}
