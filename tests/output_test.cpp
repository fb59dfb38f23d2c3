// The output buffer: what it writes and when (at a terminal each line end,
// elsewhere a full buffer; out_flush in both; a line longer than the buffer
// in pieces; before every message on standard error), and the failure that
// sticks. Runs on the platform seam over
// memory.
#include "platform/memory.h"
#include "streams/output.h"
#include "streams/report.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class Output : public testing::Test {
  protected:
    // Standard output takes `room` bytes, then fails with `failure`; it is
    // written line by line when `terminal`.
    void start(std::size_t room = SIZE_MAX, WriteStatus failure = WRITE_FAILED,
               bool terminal = true) {
        out_reset(w, {ENCODING_GBK, ENCODING_GBK}, terminal);
        memory_platform_load(
            {.terminal = {.output = terminal}, .write_room = room, .write_failure = failure});
    }

    Writer w;
};

TEST_F(Output, WritesAtEachLineEndAndFlush) {
    start();
    out_text(w, " step ");
    out_int(w, -12);
    out_number(w, 0.5f);
    out_number(w, 0.0f);
    EXPECT_EQ(memory_platform_output(), "");
    out_line_end(w);
    out_line_end(w);
    EXPECT_EQ(memory_platform_output(), " step -120.50\n\n");
    out_text(w, "prompt: ");
    out_flush(w);
    out_flush(w);
    EXPECT_EQ(memory_platform_output(), " step -120.50\n\nprompt: ");
    EXPECT_EQ(w.status, WRITE_DONE);
}

TEST_F(Output, ElsewhereWritesOnlyFullBuffersAndFlush) {
    start(SIZE_MAX, WRITE_FAILED, false);
    out_text(w, "line");
    out_line_end(w);
    EXPECT_EQ(memory_platform_calls(MEMORY_WRITE), 0u);
    // One byte more than a block: the block goes out, the byte waits.
    const std::string expected = "line\n" + std::string(out_block_size - 4, 'x');
    out_text(w, std::string_view(expected).substr(5));
    EXPECT_EQ(memory_platform_calls(MEMORY_WRITE), 1u);
    EXPECT_EQ(memory_platform_output().size(), out_block_size);
    out_line_end(w);
    out_flush(w);
    EXPECT_EQ(memory_platform_calls(MEMORY_WRITE), 2u);
    EXPECT_TRUE(memory_platform_output() == expected + "\n");
}

TEST_F(Output, LineLongerThanTheBufferGoesOutWhole) {
    start();
    const std::vector<float> values(20000, -1.5f);
    out_text(w, "x");
    out_listing_values(w, values.data(), values.data() + values.size());
    out_text(w, std::string(3 * out_block_size, 'y'));
    out_line_end(w);
    std::string line = "x";
    for (std::size_t i = 0; i < values.size(); ++i)
        line += "-1.5   ";
    line += std::string(3 * out_block_size, 'y') + "\n";
    EXPECT_EQ(memory_platform_output(), line);
}

TEST_F(Output, FirstFailureSticksAndLaterOutputIsDropped) {
    for (const WriteStatus failure : {WRITE_CLOSED, WRITE_FAILED}) {
        start(8, failure);
        out_text(w, "1234");
        out_line_end(w);
        EXPECT_EQ(w.status, WRITE_DONE);
        out_text(w, "5678");
        out_line_end(w);
        EXPECT_EQ(w.status, failure);
        out_text(w, "more");
        out_line_end(w);
        out_flush(w);
        EXPECT_EQ(w.status, failure);
        EXPECT_EQ(memory_platform_output(), "1234\n567");
        out_reset(w, {ENCODING_GBK, ENCODING_GBK}, true);
        EXPECT_EQ(w.status, WRITE_DONE);
    }
}

TEST_F(Output, ResetDropsWhatIsPending) {
    start();
    out_text(w, "dropped");
    start();
    out_line_end(w);
    EXPECT_EQ(memory_platform_output(), "\n");
}

// Standard output and standard error sent to one file (>log 2>&1) read in
// the order written only when what standard output holds goes out before
// each message.
TEST_F(Output, PendingOutputGoesOutBeforeEachMessage) {
    const struct {
        const char* name;
        void (*write)(Writer& w);
    } messages[] = {
        {"fixed text", [](Writer& w) { report(w, TEXT_OUT_OF_MEMORY); }},
        {"line end", [](Writer& w) { report_line_end(w); }},
        {"with a token", [](Writer& w) { report_bad_dimension(w, "x"); }},
        {"with a number", [](Writer& w) { report_too_large(w, 5); }},
    };
    for (const auto& m : messages) {
        start(SIZE_MAX, WRITE_FAILED, false);
        out_text(w, "pending");
        m.write(w);
        EXPECT_EQ(memory_platform_output(), "pending") << m.name;
        EXPECT_NE(memory_platform_error(), "") << m.name;
    }
}

} // namespace
