// The platform for Linux and other POSIX systems: the standard streams as
// descriptors (descriptors.cpp, shared with WASI), SIGPIPE ignored so that a
// closed pipe is a failed write, and the memory room told from the machine,
// the process's resource limits and its control group.
#include "platform/descriptors.h"
#include "platform/platform.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <langinfo.h>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

namespace {

// ---- Start-up ----

// Standard input, output and error as the caller left them: true for one left
// closed. Set once at start-up, by platform_start, and only read after.
bool closed_at_start[3];

bool is_open(int fd) {
    return fcntl(fd, F_GETFD) != -1 || errno != EBADF;
}

// ---- Reading and writing ----

// Writes all bytes to `fd`, which fails at once if the caller left it closed.
WriteStatus write_stream(int fd, const char* bytes, std::size_t size) {
    return closed_at_start[fd] ? WRITE_FAILED : write_all(system_calls, fd, bytes, size);
}

// ---- Memory ----

std::uint64_t physical_memory() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long page_size = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || page_size <= 0)
        return UINT64_MAX;
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(page_size);
}

// The process's address space and its data (heap and stack), in bytes, as
// Linux counts them against the two limits; zero where it cannot be told.
void memory_in_use(std::uint64_t& address_space, std::uint64_t& data) {
    address_space = data = 0;
    std::FILE* const file = std::fopen("/proc/self/statm", "r");
    if (file == nullptr)
        return;
    unsigned long long size, resident, shared, text, library, data_pages;
    if (std::fscanf(file, "%llu %llu %llu %llu %llu %llu", &size, &resident, &shared, &text,
                    &library, &data_pages) == 6) {
        const std::uint64_t page = static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
        address_space = size * page;
        data = data_pages * page;
    }
    std::fclose(file);
}

// What the allocator takes under a limit beyond the blocks it hands out:
// glibc's malloc grows its heap by 128 KiB more than it is asked for
// (M_TOP_PAD), and by whole pages.
constexpr std::uint64_t allocator_pad = 256 << 10;

// The room left for the state under a resource limit of the process, of
// which `in_use` is taken already and the allocator takes its pad.
std::uint64_t limit_room(int resource, std::uint64_t in_use) {
    rlimit limit;
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return UINT64_MAX;
    const std::uint64_t taken = in_use + allocator_pad;
    return limit.rlim_cur > taken ? limit.rlim_cur - taken : 0;
}

// The number a control group's file holds; false for "max" or no such file.
bool read_number(const std::string& path, std::uint64_t& value) {
    std::FILE* const file = std::fopen(path.c_str(), "r");
    if (file == nullptr)
        return false;
    unsigned long long number;
    const bool read = std::fscanf(file, "%llu", &number) == 1;
    std::fclose(file);
    if (read)
        value = number;
    return read;
}

// The least room left under the memory limits of the control group folder
// `folder` and of every folder above it up to `root`: under a control group
// namespace the process's own path may not exist, and then its nearest
// existing ancestor is the namespace's own group.
std::uint64_t group_room(const std::string& root, std::string folder, const char* limit_file,
                         const char* usage_file) {
    std::uint64_t room = UINT64_MAX;
    for (;;) {
        std::uint64_t limit, usage;
        if (read_number(root + folder + "/" + limit_file, limit) &&
            read_number(root + folder + "/" + usage_file, usage))
            room = std::min(room, limit > usage ? limit - usage : 0);
        if (folder.empty() || folder == "/")
            return room;
        folder.erase(folder.rfind('/'));
    }
}

// The room left under the process's control group's memory limit, version 2
// or version 1. These files and /proc/self/statm are the only files the
// program opens; platform_start has made sure none can become a standard
// stream.
std::uint64_t control_group_room() {
    std::FILE* const file = std::fopen("/proc/self/cgroup", "r");
    if (file == nullptr)
        return UINT64_MAX;
    std::uint64_t room = UINT64_MAX;
    char line[4096];
    while (std::fgets(line, sizeof line, file) != nullptr) {
        // id:controllers:path, with an empty list of controllers in version 2
        std::string entry(line);
        if (!entry.empty() && entry.back() == '\n')
            entry.pop_back();
        const std::size_t first = entry.find(':');
        const std::size_t second = entry.find(':', first + 1);
        if (first == std::string::npos || second == std::string::npos)
            continue;
        const std::string controllers = entry.substr(first + 1, second - first - 1);
        const std::string path = entry.substr(second + 1);
        if (controllers.empty())
            room =
                std::min(room, group_room("/sys/fs/cgroup", path, "memory.max", "memory.current"));
        else if (("," + controllers + ",").find(",memory,") != std::string::npos)
            room = std::min(room, group_room("/sys/fs/cgroup/memory", path, "memory.limit_in_bytes",
                                             "memory.usage_in_bytes"));
    }
    std::fclose(file);
    return room;
}

} // namespace

void platform_start() {
    std::signal(SIGPIPE, SIG_IGN);
    for (int fd = 0; fd <= 2; ++fd) {
        if (is_open(fd))
            continue;
        closed_at_start[fd] = true;
        // The lowest free descriptor, which is `fd` itself: /dev/null holds
        // it from now on.
        open("/dev/null", O_RDWR);
    }
}

WriteStatus platform_write(const char* bytes, std::size_t size) {
    return write_stream(STDOUT_FILENO, bytes, size);
}

void platform_write_error(const char* bytes, std::size_t size) {
    write_stream(STDERR_FILENO, bytes, size);
}

ReadStatus platform_read(char* bytes, std::size_t size, std::size_t& count) {
    count = 0;
    if (closed_at_start[STDIN_FILENO])
        return READ_FAILED;
    return read_some(system_calls, STDIN_FILENO, bytes, size, count);
}

void platform_discard_input() {
    tcflush(STDIN_FILENO, TCIFLUSH);
}

std::uint64_t platform_memory_room() {
    std::uint64_t address_space, data;
    memory_in_use(address_space, data);
    return std::min({physical_memory(), limit_room(RLIMIT_AS, address_space),
                     limit_room(RLIMIT_DATA, data), control_group_room()});
}

StreamEncodings platform_stream_encodings(bool utf8_everywhere) {
    if (utf8_everywhere)
        return {ENCODING_UTF8, ENCODING_UTF8};
    // The person's locale is taken up only long enough to read its character
    // set, and dropped again.
    std::optional<std::string> codeset;
    if (std::setlocale(LC_CTYPE, "") != nullptr)
        codeset = nl_langinfo(CODESET);
    std::setlocale(LC_CTYPE, "C");
    return descriptor_stream_encodings(codeset);
}
