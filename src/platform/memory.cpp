#include "platform/memory.h"

#include <algorithm>

namespace {

MemoryPlatform platform = {{}, false, 1 << 16, false, SIZE_MAX, WRITE_FAILED, UINT64_MAX};
std::string output; // standard output so far
std::string error;  // standard error so far

} // namespace

void memory_platform_load(const MemoryPlatform& setup) {
    platform = setup;
    platform.read_most = std::max<std::size_t>(platform.read_most, 1);
    output.clear();
    error.clear();
}

const std::string& memory_platform_output() {
    return output;
}

const std::string& memory_platform_error() {
    return error;
}

void platform_start() {}

WriteStatus platform_write(const char* bytes, std::size_t size) {
    const std::size_t room = platform.write_room - std::min(platform.write_room, output.size());
    output.append(bytes, std::min(size, room));
    return size <= room ? WRITE_DONE : platform.write_failure;
}

void platform_write_error(const char* bytes, std::size_t size) {
    error.append(bytes, size);
}

ReadStatus platform_read(char* bytes, std::size_t size, std::size_t& count) {
    count = std::min({size, platform.read_most, platform.input.size()});
    std::size_t taken = count;
    bool end_key = false;
    if (platform.terminal) {
        // A Ctrl-D that the read reaches ends it and goes, as a terminal's
        // end-of-file key does.
        const std::size_t stop = platform.input.find_first_of(std::string_view("\n\x04", 2));
        if (stop != std::string_view::npos && stop <= count) {
            end_key = platform.input[stop] == '\x04';
            count = end_key ? stop : std::min(count, stop + 1);
            taken = end_key ? stop + 1 : count;
        }
    }
    std::copy_n(platform.input.data(), count, bytes);
    platform.input.remove_prefix(taken);
    if (count > 0)
        return READ_DONE;
    return platform.read_fails && !end_key ? READ_FAILED : READ_END;
}

// The lines not yet read count as typed after the prompt that follows: a
// person who reads each message before typing on.
void platform_discard_input() {}

bool platform_input_is_terminal() {
    return platform.terminal;
}

// A terminal here is the one all three streams show on, as in a shell.
SharedTerminal platform_shared_terminal() {
    return {platform.terminal, platform.terminal};
}

std::uint64_t platform_memory_room() {
    return platform.memory_room;
}

// A terminal here is a UTF-8 one, as most are.
StreamEncodings platform_stream_encodings() {
    const Encoding encoding = platform.terminal ? ENCODING_UTF8 : ENCODING_GBK;
    return {encoding, encoding};
}
