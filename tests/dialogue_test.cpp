// The resets of the reader, the writer and the dialogue, which a fuzz
// target relies on to run many inputs in one process: an input run after
// others gives the bytes and the outcome it gives alone. Each case leaves
// something behind that a missed field would carry into the next run. And
// the largest dimension at the edge of the memory room: the one a refusal
// names is taken, one more is refused.
#include "dialogue_session.h"
#include "text/texts.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Room for the state of a small matrix only, as in the fuzz target.
constexpr std::uint64_t memory_room = 1000;

struct Case {
    const char* name;
    std::string input;
    bool terminal;
    bool read_fails;           // the end of input is a read error
    std::size_t write_room;    // standard output's bytes before its writes fail
    WriteStatus write_failure; // how they fail then
};

MemoryPlatform setup_of(const Case& c) {
    return {c.input, c.terminal, 3, c.read_fails, c.write_room, c.write_failure, memory_room};
}

const std::string bom = "\xEF\xBB\xBF";
const std::string long_token(5000, '1');

// The reader's buffer is read 3 bytes at a time, so a run leaves bytes in it.
const std::vector<Case> cases = {
    {"byte-order mark in a file", bom + "1 4 0", false, false, SIZE_MAX, WRITE_FAILED},
    {"byte-order mark at a terminal", bom + "1\n4\n0\n", true, false, SIZE_MAX, WRITE_FAILED},
    {"byte-order mark after a typo at a terminal", "x\n" + bom + "1\n0\n", true, false, SIZE_MAX,
     WRITE_FAILED},
    {"token cut in a file", long_token + " 1 2", false, false, SIZE_MAX, WRITE_FAILED},
    {"token cut at a terminal", long_token + "\n1\n2\n0\n", true, false, SIZE_MAX, WRITE_FAILED},
    {"typo in a row in a file", "2 1 2 3 x 4 0", false, false, SIZE_MAX, WRITE_FAILED},
    {"input ends in a matrix", "2 1 2 3", false, false, SIZE_MAX, WRITE_FAILED},
    {"read fails in a matrix", "2 1 2", false, true, SIZE_MAX, WRITE_FAILED},
    {"reader of standard output goes", "2 1 2 3 4 0", false, false, 200, WRITE_CLOSED},
    {"standard output fails", "2 1 2 3 4 0", false, false, 100, WRITE_FAILED},
    {"dimension too large at a terminal", "7\n1\n4\n0\n", true, false, SIZE_MAX, WRITE_FAILED},
    // Ctrl-D hands over "1", a second one ends the input: what follows is never read.
    {"Ctrl-D at a terminal", "2\n1\x04\x04 2\n3 4\n0\n", true, false, SIZE_MAX, WRITE_FAILED},
};

void expect_same(const Result& run, const Result& alone, const char* name) {
    EXPECT_EQ(run.outcome, alone.outcome) << name;
    EXPECT_EQ(run.output, alone.output) << name;
    EXPECT_EQ(run.error, alone.error) << name;
}

TEST(Reset, RunAfterOthersGivesTheBytesOfARunAlone) {
    std::vector<Result> alone;
    for (const Case& c : cases)
        alone.push_back(run_session(*std::make_unique<Session>(), setup_of(c)));
    // The byte-order mark is skipped at the start of the input only.
    EXPECT_EQ(alone[0].outcome, OUTCOME_DIMENSION_ENDS);
    EXPECT_EQ(alone[0].error, "");
    EXPECT_NE(alone[2].error, "");
    // The message starts a line of its own after the "1" left open on the screen.
    EXPECT_EQ(alone.back().outcome, OUTCOME_END_IN_MATRIX);
    EXPECT_EQ(alone.back().error, "\n 输入已结束，第 1 行不完整 \n");

    const auto shared = std::make_unique<Session>();
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t k = 0; k < cases.size(); ++k) {
            const std::size_t i = pass == 0 ? k : cases.size() - 1 - k;
            expect_same(run_session(*shared, setup_of(cases[i])), alone[i], cases[i].name);
        }
}

// The least memory room whose figures hold the state for dimension `n`.
std::uint64_t room_for(std::int32_t n) {
    std::uint64_t low = 0;
    std::uint64_t high = std::uint64_t{1} << 40;
    while (low < high) {
        const std::uint64_t middle = low + (high - low) / 2;
        if (largest_dimension(middle) >= n)
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

// The n rows of the n x n identity, one a line.
std::string identity(int n) {
    std::string rows;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            rows += j == i ? (j + 1 < n ? "1 " : "1\n") : (j + 1 < n ? "0 " : "0\n");
    return rows;
}

struct EdgeCase {
    const char* name;
    std::uint64_t room; // memory room the figures are taken from
    std::string asked;  // the dimension asked first, refused
    std::int32_t named; // the largest dimension its message names, then taken
};

TEST(LargestDimension, TheOneNamedIsTakenAndOneMoreIsRefused) {
    const std::string too_large(text_in(TEXT_TOO_LARGE, ENCODING_UTF8));
    const EdgeCase cases[] = {
        {"one more than the room holds", room_for(5), "6", 5},
        {"far more than the room holds", room_for(5), "2000000000", 5},
        {"a byte short of the room for 5", room_for(5) - 1, "5", 4},
        {"no room for any", room_for(1) - 1, "1", 0},
    };
    for (const EdgeCase& c : cases) {
        const std::string input = c.asked + "\n" + std::to_string(c.named) + "\n" +
                                  identity(c.named) + (c.named > 0 ? "0\n" : "");
        const Result run = run_session(*std::make_unique<Session>(),
                                       {input, true, 3, false, SIZE_MAX, WRITE_FAILED, c.room});
        EXPECT_EQ(run.error, too_large + std::to_string(c.named) + "\n") << c.name;
        EXPECT_EQ(run.outcome, OUTCOME_DIMENSION_ENDS) << c.name;
        const std::string last_row = std::string(text_in(TEXT_ROW_OPEN, ENCODING_UTF8)) +
                                     std::to_string(c.named) +
                                     std::string(text_in(TEXT_ROW_CLOSE, ENCODING_UTF8));
        EXPECT_EQ(run.output.find(last_row) != std::string::npos, c.named > 0) << c.name;
    }
}

} // namespace
