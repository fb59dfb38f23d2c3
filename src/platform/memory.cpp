#include "platform/memory.h"

#include "platform/descriptors.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace {

// Everything the memory platform holds; a value-initialised one is the state
// before any load.
struct MemoryState {
    MemoryPlatform setup = {}; // the streams and the room as loaded; `input` loses each byte read
    std::string output;        // standard output so far
    std::string error;         // standard error so far
    MemoryFault fault = {};    // the call to fail; number 0: none
    std::size_t calls[MEMORY_CALL_COUNT] = {}; // calls of each kind since the load
    bool keeping = false; // output or error is growing: the allocations are the platform's own
    std::size_t output_size = 0; // bytes written to standard output, kept or not
    std::string file_path;       // the last file written: its path
    std::string file;            // ... and its bytes
};

MemoryState state;

// Clears every field of `s`, fault and counts included.
void reset(MemoryState& s) {
    s = MemoryState();
}

// Counts one call of kind `call`; true when it is the one to fail, or comes
// after it and the fault is lasting.
bool fails(MemoryCall call) {
    const std::size_t number = ++state.calls[call];
    const MemoryFault& fault = state.fault;
    return fault.call == call && fault.number != 0 &&
           (number == fault.number || (fault.lasting && number > fault.number));
}

ssize_t failure(int error) {
    errno = error;
    return -1;
}

// Appends to `stream`, standard output or standard error. The memory it
// takes stands for the operating system's, not the program's: it is neither
// counted nor made to fail.
void keep(std::string& stream, const char* bytes, std::size_t size) {
    state.keeping = true;
    stream.append(bytes, size);
    state.keeping = false;
}

// read(2) over `setup.input`: at a terminal at most one line at a time, and
// a Ctrl-D (04) that the read reaches ends it and goes, as a terminal's
// end-of-file key does.
ssize_t read_input(int, void* bytes, std::size_t size) {
    if (fails(MEMORY_READ))
        return failure(state.fault.error);
    MemoryPlatform& setup = state.setup;
    std::size_t count = std::min({size, setup.read_most, setup.input.size()});
    std::size_t taken = count;
    bool end_key = false;
    if (setup.terminal.input) {
        const std::size_t stop = setup.input.find_first_of(std::string_view("\n\x04", 2));
        if (stop != std::string_view::npos && stop <= count) {
            end_key = setup.input[stop] == '\x04';
            count = end_key ? stop : std::min(count, stop + 1);
            taken = end_key ? stop + 1 : count;
        }
    }
    if (count == 0 && setup.read_fails && !end_key)
        return failure(EIO);
    std::copy_n(setup.input.data(), count, static_cast<char*>(bytes));
    setup.input.remove_prefix(taken);
    return static_cast<ssize_t>(count);
}

// write(2) to `output` or `error`. Standard output takes what fits in its
// room, and once full fails as a closed pipe or a full disk does.
ssize_t write_output(int fd, const void* bytes, std::size_t size) {
    if (fails(MEMORY_WRITE))
        return failure(state.fault.error);
    const char* const from = static_cast<const char*>(bytes);
    if (fd == STDERR_FILENO) {
        keep(state.error, from, size);
        return static_cast<ssize_t>(size);
    }
    const MemoryPlatform& setup = state.setup;
    const std::size_t room = setup.write_room - std::min(setup.write_room, state.output_size);
    if (room == 0)
        return failure(setup.write_failure == WRITE_CLOSED ? EPIPE : ENOSPC);
    const std::size_t taken = std::min(size, room);
    if (setup.output_kept)
        keep(state.output, from, taken);
    state.output_size += taken;
    return static_cast<ssize_t>(taken);
}

// poll(2): memory is always ready.
int poll_ready(pollfd* fds, nfds_t count, int) {
    for (nfds_t i = 0; i < count; ++i)
        fds[i].revents = fds[i].events;
    return static_cast<int>(count);
}

const DescriptorCalls memory_calls = {read_input, write_output, poll_ready};

} // namespace

void memory_platform_load(const MemoryPlatform& setup) {
    reset(state);
    state.setup = setup;
    state.setup.read_most = std::max<std::size_t>(setup.read_most, 1);
}

void memory_platform_inject(const MemoryFault& fault) {
    state.fault = fault;
}

std::size_t memory_platform_calls(MemoryCall call) {
    return state.calls[call];
}

bool memory_platform_allocation_fails() {
    return !state.keeping && fails(MEMORY_ALLOCATION);
}

std::size_t memory_platform_output_size() {
    return state.output_size;
}

const std::string& memory_platform_output() {
    return state.output;
}

const std::string& memory_platform_error() {
    return state.error;
}

const std::string& memory_platform_file_path() {
    return state.file_path;
}

const std::string& memory_platform_file() {
    return state.file;
}

void platform_start() {}

WriteStatus platform_write(const char* bytes, std::size_t size) {
    return write_all(memory_calls, STDOUT_FILENO, bytes, size);
}

void platform_write_error(const char* bytes, std::size_t size) {
    write_all(memory_calls, STDERR_FILENO, bytes, size);
}

// A file is kept like a stream: its memory stands for the system's.
bool platform_write_file(const char* path, const char* bytes, std::size_t size) {
    const bool failed = fails(MEMORY_FILE);
    state.keeping = true;
    state.file_path = path;
    state.file.assign(bytes, failed ? 0 : size);
    state.keeping = false;
    return !failed;
}

ReadStatus platform_read(char* bytes, std::size_t size, std::size_t& count) {
    return read_some(memory_calls, STDIN_FILENO, bytes, size, count);
}

// The lines not yet read count as typed after the prompt that follows: a
// person who reads each message before typing on.
void platform_discard_input() {}

bool platform_input_is_terminal() {
    return state.setup.terminal.input;
}

bool platform_output_is_terminal() {
    return state.setup.terminal.output;
}

// The terminals here are one: a stream that is a terminal shows on standard
// input's, when that is a terminal too.
SharedTerminal platform_shared_terminal() {
    const MemoryTerminals& terminal = state.setup.terminal;
    return {terminal.input && terminal.output, terminal.input && terminal.error};
}

std::uint64_t platform_memory_room() {
    return state.setup.memory_room;
}

// The memory room is all there is: a probe is answered from it, unless it is
// the allocation made to fail.
bool platform_allocatable(std::size_t bytes) {
    return !memory_platform_allocation_fails() && bytes <= state.setup.memory_room;
}

bool platform_allocatable_in_blocks(std::uint64_t bytes) {
    return !memory_platform_allocation_fails() && bytes <= state.setup.memory_room;
}

// A terminal here is a UTF-8 one, as most are; a file or a pipe gets GBK.
StreamEncodings platform_stream_encodings(bool utf8_everywhere) {
    const auto encoding = [&](bool terminal) {
        return utf8_everywhere || terminal ? ENCODING_UTF8 : ENCODING_GBK;
    };
    return {encoding(state.setup.terminal.output), encoding(state.setup.terminal.error)};
}

// A person here reads Chinese, the dialogue's language.
Language platform_language() {
    return LANGUAGE_CHINESE;
}
