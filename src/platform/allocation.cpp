// The allocation probes of platform.h for every platform whose C library has
// malloc: POSIX, WASI and Windows alike. The tactics are for WebAssembly and
// Node, and cost a native build nothing.
#include "platform/platform.h"

#include <algorithm>
#include <cstdlib>

// malloc answers with a null pointer where operator new would end the program
// (a WebAssembly build has no exceptions to catch). The volatile keeps the
// compiler from leaving out the pair of calls, as it may.
bool platform_allocatable(std::size_t bytes) {
    void* volatile block = std::malloc(bytes);
    void* const taken = block;
    std::free(taken);
    return taken != nullptr;
}

// Taken in blocks of at most 1 GiB: a WebAssembly allocator grows its heap by
// less than 2 GiB at a time, and a runtime grows memory for a large block in
// one step rather than in thousands, each of which costs Node 20 a garbage
// collection. Each block holds the address of the one taken before it.
bool platform_allocatable_in_blocks(std::uint64_t bytes) {
    constexpr std::size_t block_max = std::size_t{1} << 30;
    void* last = nullptr;
    bool enough = true;
    while (bytes > 0) {
        const std::size_t size =
            bytes < block_max ? static_cast<std::size_t>(bytes) + sizeof(void*) : block_max;
        void* const block = std::malloc(size);
        if (block == nullptr) {
            enough = false;
            break;
        }
        *static_cast<void**>(block) = last;
        last = block;
        bytes -= std::min<std::uint64_t>(bytes, block_max);
    }
    while (last != nullptr) {
        void* const before = *static_cast<void**>(last);
        std::free(last);
        last = before;
    }
    return enough;
}
