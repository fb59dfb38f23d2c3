// The resets of the reader, the writer and the dialogue, which a fuzz
// target relies on to run many inputs in one process: an input run after
// others gives the bytes and the outcome it gives alone. Each case leaves
// something behind that a missed field would carry into the next run. And
// two edges: a token of token_max bytes and one a byte longer; the largest
// dimension at the edge of the memory room, the one a refusal names taken,
// one more refused.
#include "harness.h"
#include "streams/input.h"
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
    bool terminal;             // all three streams on one terminal, else none
    bool read_fails;           // the end of input is a read error
    std::size_t write_room;    // standard output's bytes before its writes fail
    WriteStatus write_failure; // how they fail then
    Outcome outcome;           // what ends a run of it alone
    std::string error;         // and its standard error: UTF-8 at a terminal, else GBK
};

MemoryPlatform setup_of(const Case& c) {
    return {.input = c.input,
            .terminal = c.terminal ? every_stream : MemoryTerminals{},
            .read_most = 3,
            .read_fails = c.read_fails,
            .write_room = c.write_room,
            .write_failure = c.write_failure,
            .memory_room = memory_room};
}

const std::string bom = "\xEF\xBB\xBF";
const std::string long_token(5000, '1');
const std::size_t all = SIZE_MAX;

// The reader's buffer is read 3 bytes at a time, so a run leaves bytes in it.
const std::vector<Case> cases = {
    // The byte-order mark is skipped at the start of the input only.
    {"byte-order mark in a file", bom + "1 4 0", false, false, all, WRITE_FAILED,
     OUTCOME_DIMENSION_ENDS, ""},
    {"byte-order mark at a terminal", bom + "1\n4\n0\n", true, false, all, WRITE_FAILED,
     OUTCOME_DIMENSION_ENDS, ""},
    {"byte-order mark after a typo at a terminal", "x\n" + bom + "1\n0\n", true, false, all,
     WRITE_FAILED, OUTCOME_DIMENSION_ENDS,
     " 不是有效的维数（应为整数）： x\n 不是有效的维数（应为整数）： <U+FEFF>1\n"},
    // " 维数太长（超过 4096 字节） "
    {"token cut in a file", long_token + " 1 2", false, false, all, WRITE_FAILED,
     OUTCOME_UNUSABLE_INPUT,
     " \xCE\xAC\xCA\xFD\xCC\xAB\xB3\xA4\xA3\xA8\xB3\xAC\xB9\xFD 4096 \xD7\xD6\xBD\xDA\xA3\xA9 \n"},
    // The rest of the long token is the next, a dimension too large.
    {"token cut at a terminal", long_token + "\n1\n2\n0\n", true, false, all, WRITE_FAILED,
     OUTCOME_DIMENSION_ENDS, "\n 维数太长（超过 4096 字节） \n 维数太大，内存最多容纳维数 5\n"},
    // " 第 2 行第 2 个数不是有效的数字： x"
    {"typo in a row in a file", "2 1 2 3 x 4 0", false, false, all, WRITE_FAILED,
     OUTCOME_UNUSABLE_INPUT,
     " \xB5\xDA 2 \xD0\xD0\xB5\xDA 2 "
     "\xB8\xF6\xCA\xFD\xB2\xBB\xCA\xC7\xD3\xD0\xD0\xA7\xB5\xC4\xCA\xFD"
     "\xD7\xD6\xA3\xBA x\n"},
    // " 输入已结束，第 2 行不完整 "
    {"input ends in a matrix", "2 1 2 3", false, false, all, WRITE_FAILED, OUTCOME_END_IN_MATRIX,
     " \xCA\xE4\xC8\xEB\xD2\xD1\xBD\xE1\xCA\xF8\xA3\xAC\xB5\xDA 2 \xD0\xD0\xB2\xBB\xCD\xEA\xD5\xFB "
     "\n"},
    {"read fails in a matrix", "2 1 2", false, true, all, WRITE_FAILED, OUTCOME_READ_FAILED, ""},
    {"reader of standard output goes", "2 1 2 3 4 0", false, false, 200, WRITE_CLOSED,
     OUTCOME_READER_GONE, ""},
    {"standard output fails", "2 1 2 3 4 0", false, false, 100, WRITE_FAILED, OUTCOME_WRITE_FAILED,
     ""},
    {"dimension too large at a terminal", "7\n1\n4\n0\n", true, false, all, WRITE_FAILED,
     OUTCOME_DIMENSION_ENDS, " 维数太大，内存最多容纳维数 5\n"},
    // Ctrl-D hands over "1", a second one ends the input: what follows is
    // never read. The message starts a line of its own after the "1" left
    // open on the screen.
    {"Ctrl-D at a terminal", "2\n1\x04\x04 2\n3 4\n0\n", true, false, all, WRITE_FAILED,
     OUTCOME_END_IN_MATRIX, "\n 输入已结束，第 1 行不完整 \n"},
};

void expect_same(const SessionRun& run, const SessionRun& alone, const char* name) {
    EXPECT_EQ(run.outcome, alone.outcome) << name;
    EXPECT_EQ(run.output, alone.output) << name;
    EXPECT_EQ(run.error, alone.error) << name;
}

TEST(Reset, RunAfterOthersGivesTheBytesOfARunAlone) {
    std::vector<SessionRun> alone;
    for (const Case& c : cases) {
        alone.push_back(run_session(*std::make_unique<Session>(), setup_of(c)));
        EXPECT_EQ(alone.back().outcome, c.outcome) << c.name;
        EXPECT_EQ(alone.back().error, c.error) << c.name;
    }

    const auto shared = std::make_unique<Session>();
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t k = 0; k < cases.size(); ++k) {
            const std::size_t i = pass == 0 ? k : cases.size() - 1 - k;
            expect_same(run_session(*shared, setup_of(cases[i])), alone[i], cases[i].name);
        }
}

// A token of token_max bytes is read whole; one byte more and it is cut,
// and refused. From a file, with the texts in GBK.
TEST(TokenMax, ATokenOfThatManyBytesIsTakenOneMoreIsRefused) {
    const std::string dimension_of = std::string(token_max - 1, '0');
    const std::string entry_of = "1." + std::string(token_max - 2, '0');
    const struct {
        const char* name;
        std::string input;
        Outcome outcome;
    } cases[] = {
        {"dimension of token_max bytes", dimension_of + "1 1 0", OUTCOME_DIMENSION_ENDS},
        {"dimension of a byte more", dimension_of + "01 1 0", OUTCOME_UNUSABLE_INPUT},
        {"entry of token_max bytes", "1 " + entry_of + " 0", OUTCOME_DIMENSION_ENDS},
        {"entry of a byte more", "1 " + entry_of + "0 0", OUTCOME_UNUSABLE_INPUT},
    };
    for (const auto& c : cases) {
        const SessionRun run = run_session(*std::make_unique<Session>(),
                                           {.input = c.input, .read_most = 3, .memory_room = 1000});
        EXPECT_EQ(run.outcome, c.outcome) << c.name;
        EXPECT_EQ(run.error.find(std::to_string(token_max)) != std::string::npos,
                  c.outcome == OUTCOME_UNUSABLE_INPUT)
            << c.name;
    }
}

// The least memory room whose figures hold the state for dimension `n`.
std::uint64_t memory_for(std::int32_t n) {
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
        {"one more than the room holds", memory_for(5), "6", 5},
        {"far more than the room holds", memory_for(5), "2000000000", 5},
        {"a byte short of the room for 5", memory_for(5) - 1, "5", 4},
        {"no room for any", memory_for(1) - 1, "1", 0},
    };
    for (const EdgeCase& c : cases) {
        const std::string input = c.asked + "\n" + std::to_string(c.named) + "\n" +
                                  identity(c.named) + (c.named > 0 ? "0\n" : "");
        const SessionRun run = run_session(
            *std::make_unique<Session>(),
            {.input = input, .terminal = every_stream, .read_most = 3, .memory_room = c.room});
        EXPECT_EQ(run.error, too_large + std::to_string(c.named) + "\n") << c.name;
        EXPECT_EQ(run.outcome, OUTCOME_DIMENSION_ENDS) << c.name;
        const std::string last_row = std::string(text_in(TEXT_ROW_OPEN, ENCODING_UTF8)) +
                                     std::to_string(c.named) +
                                     std::string(text_in(TEXT_ROW_CLOSE, ENCODING_UTF8));
        EXPECT_EQ(run.output.find(last_row) != std::string::npos, c.named > 0) << c.name;
    }
}

} // namespace
