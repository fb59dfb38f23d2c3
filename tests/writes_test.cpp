// How standard output is cut into writes. In a file a listing goes out in
// whole blocks, and only the prompts that the program waits after go out
// early; at a terminal each line goes out as soon as it is whole. Runs the
// dialogue on the platform seam over memory.
#include "platform/memory.h"
#include "session/session.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// One cycle of dimension n, rows of small integers and a unit diagonal that
// keeps every pivot clear of zero, then 0, one line each.
std::string one_cycle(int n) {
    std::string input = std::to_string(n) + "\n";
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j)
            input += std::to_string(i == j ? 2 * n : (i * 7 + j * 3) % 5 - 2) + " ";
        input += "\n";
    }
    return input + "0\n";
}

// The prompts of one cycle of dimension n and the end, each of which the
// program waits after: the dimension's, one for each row, and the
// dimension's again.
std::size_t prompts_of_a_cycle(int n) {
    return static_cast<std::size_t>(n) + 2;
}

// Runs the dialogue of `session`, started on the platform as loaded, and
// gives back the memory its writer's memo took: a session of main's lives as
// long as the process, one of a test does not.
Outcome run_and_release(Session& session) {
    session_start(session, {});
    const Outcome outcome = run_dialogue(session.dialogue, session.reader, session.writer);
    listing_memo_reset(session.writer.memo);
    return outcome;
}

TEST(Writes, InAFileWholeBlocksApartFromThePrompts) {
    constexpr int n = 200;
    const std::string input = one_cycle(n); // read in place by the platform
    const auto session = std::make_unique<Session>();
    memory_platform_load({input, false, 1 << 16, false, SIZE_MAX, WRITE_FAILED, UINT64_MAX});
    memory_platform_drop_output(); // 274 MB
    EXPECT_EQ(run_and_release(*session), OUTCOME_DIMENSION_ENDS);
    const std::size_t size = memory_platform_output_size();
    EXPECT_GT(size, std::size_t{250} << 20);
    const std::size_t blocks = (size + out_block_size - 1) / out_block_size;
    EXPECT_LE(memory_platform_calls(MEMORY_WRITE), blocks + prompts_of_a_cycle(n))
        << size << " bytes";
}

TEST(Writes, AtATerminalOneForEachLine) {
    constexpr int n = 40;
    const std::string input = one_cycle(n);
    const auto session = std::make_unique<Session>();
    memory_platform_load({input, true, 1 << 16, false, SIZE_MAX, WRITE_FAILED, UINT64_MAX});
    EXPECT_EQ(run_and_release(*session), OUTCOME_DIMENSION_ENDS);
    // Each row's prompt ends its line, the dimension's is typed after on its
    // own line: a write for every line, and for each of the two dimension
    // prompts.
    const auto lines = static_cast<std::size_t>(std::ranges::count(memory_platform_output(), '\n'));
    EXPECT_EQ(memory_platform_calls(MEMORY_WRITE), lines + 2);
}

} // namespace
