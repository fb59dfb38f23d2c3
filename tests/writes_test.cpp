// How standard output is cut into writes. In a file a listing goes out in
// whole blocks, and only the prompts that the program waits after go out
// early; at a terminal each line goes out as soon as it is whole. Standard
// output's own terminal decides, not standard input's. Runs the dialogue on
// the platform seam over memory.
#include "harness.h"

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

// Runs one cycle of dimension n on a session of its own, with the streams
// `terminal` names as terminals, standard output kept unless `kept` is false.
Outcome run_cycle(int n, MemoryTerminals terminal, bool kept = true) {
    const std::string input = one_cycle(n); // read in place by the platform
    return run_session(*std::make_unique<Session>(),
                       {.input = input, .terminal = terminal, .output_kept = kept})
        .outcome;
}

// Whether the run just made wrote standard output in whole blocks, apart from
// the prompts of a cycle of dimension n, each of which the program waits
// after: the dimension's, one for each row, and the dimension's again.
testing::AssertionResult in_whole_blocks(int n) {
    const std::size_t size = memory_platform_output_size();
    const std::size_t blocks = (size + out_block_size - 1) / out_block_size;
    const std::size_t writes = memory_platform_calls(MEMORY_WRITE);
    if (writes <= blocks + static_cast<std::size_t>(n) + 2)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << writes << " writes for " << size << " bytes";
}

// Whether the run just made wrote each line of standard output as soon as it
// was whole. Each row's prompt ends its line, the dimension's is typed after
// on its own line: a write for every line, and for each of the two dimension
// prompts.
testing::AssertionResult line_by_line() {
    const auto lines = static_cast<std::size_t>(std::ranges::count(memory_platform_output(), '\n'));
    const std::size_t writes = memory_platform_calls(MEMORY_WRITE);
    if (writes == lines + 2)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << writes << " writes for " << lines << " lines";
}

TEST(Writes, InAFileWholeBlocksApartFromThePrompts) {
    constexpr int n = 200;
    EXPECT_EQ(run_cycle(n, {}, false), OUTCOME_DIMENSION_ENDS); // 274 MB, not kept
    EXPECT_GT(memory_platform_output_size(), std::size_t{250} << 20);
    EXPECT_TRUE(in_whole_blocks(n));
}

TEST(Writes, AtATerminalOneForEachLine) {
    EXPECT_EQ(run_cycle(40, every_stream), OUTCOME_DIMENSION_ENDS);
    EXPECT_TRUE(line_by_line());
}

// matinv < matrix.txt at a terminal shows each line as it comes; matinv >
// inverse.txt typed at one writes its file in blocks. A listing of n = 40 is
// some 2 MB, 32 blocks.
TEST(Writes, StandardOutputsTerminalDecidesNotStandardInputs) {
    EXPECT_EQ(run_cycle(40, {.output = true, .error = true}), OUTCOME_DIMENSION_ENDS);
    EXPECT_TRUE(line_by_line()) << "input from a file, output to a terminal";
    EXPECT_EQ(run_cycle(40, {.input = true, .error = true}), OUTCOME_DIMENSION_ENDS);
    EXPECT_TRUE(in_whole_blocks(40)) << "input at a terminal, output to a file";
}

} // namespace
