// The platform for a WebAssembly module under a WASI runtime (preview1):
// standard streams through wasi-libc, no signals, and a 32-bit address space.
#include "platform/descriptors.h"
#include "platform/platform.h"

#include <cstdint>
#include <fcntl.h>
#include <unistd.h>

// A runtime sends no signals into the module, a write to a closed pipe comes
// back as EPIPE, and the module opens no file that could take the place of a
// standard stream left closed: there is nothing to prepare.
void platform_start() {}

WriteStatus platform_write(const char* bytes, std::size_t size) {
    return write_all(system_calls, STDOUT_FILENO, bytes, size);
}

void platform_write_error(const char* bytes, std::size_t size) {
    write_all(system_calls, STDERR_FILENO, bytes, size);
}

ReadStatus platform_read(char* bytes, std::size_t size, std::size_t& count) {
    return read_some(system_calls, STDIN_FILENO, bytes, size, count);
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

// Where the memory the working state may take ends. A wasm32 module
// addresses at most 4 GiB, its static data, its stack and what the C++
// library has allocated so far among them; the host's memory and the limits
// put on the runtime's process are out of its sight. The web page's module is
// built with an end of its own (MATINV_STATE_MEMORY_END), below the maximum
// of the memory the page gives it: a dimension whose listing no browser tab
// could show is refused at once, and what lies beyond that end is left to the
// exact part's numbers.
#ifdef MATINV_STATE_MEMORY_END
constexpr std::uint64_t state_memory_end = MATINV_STATE_MEMORY_END;
#else
constexpr std::uint64_t state_memory_end = std::uint64_t{1} << 32;
#endif

// Of the memory up to that end, the allocator takes its memory in whole pages
// and keeps records of its own at the ends of what it takes: 256 KiB is left
// to it.
std::uint64_t platform_memory_room() {
    constexpr std::uint64_t page_size = 65536; // a WebAssembly page
    constexpr std::uint64_t allocator_pad = 256 << 10;
    const std::uint64_t taken = __builtin_wasm_memory_size(0) * page_size + allocator_pad;
    return state_memory_end > taken ? state_memory_end - taken : 0;
}

// wasi-libc has no locales to set (it counts every name but "C" and "POSIX"
// as UTF-8), so the name the person gave decides: "C.UTF-8" is UTF-8,
// "zh_CN.GBK" GBK, as for a locale not installed on a POSIX system.
StreamEncodings platform_stream_encodings(bool utf8_everywhere) {
    if (utf8_everywhere)
        return {ENCODING_UTF8, ENCODING_UTF8};
    return descriptor_stream_encodings(std::nullopt);
}

// Debian's compiler runtime for WebAssembly was built with the stack
// protector, so its 128-bit division and remainder (which the big integers
// of the exact part call) want the guard and the handler that a C library
// otherwise provides and wasi-libc does not. The guard's value matters to
// nobody: the module's stack cannot be reached from outside it.
extern "C" {
std::uintptr_t __stack_chk_guard = 0x2f8e7a13;
[[noreturn]] void __stack_chk_fail() {
    __builtin_trap();
}
}
