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
    if (platform.terminal) {
        const std::size_t line_end = platform.input.find('\n');
        if (line_end != std::string_view::npos)
            count = std::min(count, line_end + 1);
    }
    std::copy_n(platform.input.data(), count, bytes);
    platform.input.remove_prefix(count);
    if (count > 0)
        return READ_DONE;
    return platform.read_fails ? READ_FAILED : READ_END;
}

// The lines not yet read count as typed after the prompt that follows: a
// person who reads each message before typing on.
void platform_discard_input() {}

bool platform_input_is_terminal() {
    return platform.terminal;
}

std::uint64_t platform_memory_room() {
    return platform.memory_room;
}

// A terminal here is a UTF-8 one, as most are.
StreamEncodings platform_stream_encodings() {
    const Encoding encoding = platform.terminal ? ENCODING_UTF8 : ENCODING_GBK;
    return {encoding, encoding};
}

// A person here reads Chinese, the dialogue's language.
Language platform_language() {
    return LANGUAGE_CHINESE;
}
