// Compares the number text with printf("%.6g") of the widened value for all
// 2^32 float bit patterns, on every core, and reports the differences.
// Run by hand (minutes): build/tools/numtext_check
#include "numbers/numtext.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// 64-bit because 2^32 itself must be representable: it is the end of the last chunk and the value
// that stops the workers.
constexpr std::uint64_t pattern_count = std::uint64_t{1} << 32;
constexpr std::uint64_t chunk_size = std::uint64_t{1} << 20;
constexpr int examples_shown = 10;

std::atomic<std::uint64_t> next_chunk;
std::atomic<std::uint64_t> difference_count;
std::mutex report_lock;
// Plain int, so it is touched only while report_lock is held.
int examples_reported;

void report(std::uint32_t bits, const char* expected, const std::string& actual) {
    const std::lock_guard lock(report_lock);
    if (examples_reported++ < examples_shown)
        std::printf("0x%08x: printf \"%s\", number_text \"%s\"\n", static_cast<unsigned>(bits),
                    expected, actual.c_str());
}

void check_chunks() {
    for (;;) {
        // The atomic increment hands each chunk to one thread only. Ticket 4095 starts at
        // 0xfff00000 and is the last with work; ticket 4096 gives 2^32, and the thread returns.
        const std::uint64_t first = chunk_size * next_chunk++;
        if (first >= pattern_count)
            return;
        for (std::uint64_t pattern = first; pattern < first + chunk_size; ++pattern) {
            const auto bits = static_cast<std::uint32_t>(pattern);
            float value;
            // Copies the bits instead of casting the pointer, which would break the aliasing
            // rules.
            std::memcpy(&value, &bits, sizeof value);
            char expected[32];
            std::snprintf(expected, sizeof expected, "%.6g", static_cast<double>(value));
            char actual[number_text_max];
            const std::size_t length = number_text(value, actual);
            // Lengths are compared first, so memcmp stays within both texts; actual is used by its
            // length, not by a terminator.
            if (std::strlen(expected) != length || std::memcmp(expected, actual, length) != 0) {
                ++difference_count;
                report(bits, expected, std::string(actual, length));
            }
        }
    }
}

} // namespace

int main() {
    // hardware_concurrency() may return 0 when the count is unknown; at least one worker must run.
    const unsigned thread_count = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < thread_count; ++i)
        threads.emplace_back(check_chunks);
    // Joining makes the count final before it is printed, and destroying a joinable thread would
    // terminate the program.
    for (std::thread& thread : threads)
        thread.join();
    std::printf("%llu differences in %llu float bit patterns (%u threads)\n",
                static_cast<unsigned long long>(difference_count.load()),
                static_cast<unsigned long long>(pattern_count), thread_count);
    return difference_count == 0 ? 0 : 1;
}
