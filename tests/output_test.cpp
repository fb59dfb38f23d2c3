// The output buffer: what it writes and when (each line end, out_flush, a
// line longer than the buffer in pieces), and the failure that sticks. Runs
// on the platform seam over memory.
#include "platform/memory.h"
#include "streams/output.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Standard output takes `room` bytes, then fails with `failure`.
void start(std::size_t room = SIZE_MAX, WriteStatus failure = WRITE_FAILED) {
    out_reset();
    memory_platform_load({{}, false, 1, false, room, failure, UINT64_MAX});
}

TEST(Output, WritesAtEachLineEndAndFlush) {
    start();
    out_text(" step ");
    out_int(-12);
    out_number(0.5f);
    out_number(0.0f);
    EXPECT_EQ(memory_platform_output(), "");
    out_line_end();
    out_line_end();
    EXPECT_EQ(memory_platform_output(), " step -120.50\n\n");
    out_text("prompt: ");
    out_flush();
    out_flush();
    EXPECT_EQ(memory_platform_output(), " step -120.50\n\nprompt: ");
    EXPECT_EQ(out_status(), WRITE_DONE);
}

TEST(Output, LineLongerThanTheBufferGoesOutWhole) {
    start();
    const std::vector<float> values(20000, -1.5f);
    out_text("x");
    out_listing_values(values.data(), values.data() + values.size());
    out_text(std::string(3 * out_buffer_size, 'y'));
    out_line_end();
    std::string line = "x";
    for (std::size_t i = 0; i < values.size(); ++i)
        line += "-1.5   ";
    line += std::string(3 * out_buffer_size, 'y') + "\n";
    EXPECT_EQ(memory_platform_output(), line);
}

TEST(Output, FirstFailureSticksAndLaterOutputIsDropped) {
    for (const WriteStatus failure : {WRITE_CLOSED, WRITE_FAILED}) {
        start(8, failure);
        out_text("1234");
        out_line_end();
        EXPECT_EQ(out_status(), WRITE_DONE);
        out_text("5678");
        out_line_end();
        EXPECT_EQ(out_status(), failure);
        out_text("more");
        out_line_end();
        out_flush();
        EXPECT_EQ(out_status(), failure);
        EXPECT_EQ(memory_platform_output(), "1234\n567");
        out_reset();
        EXPECT_EQ(out_status(), WRITE_DONE);
    }
}

} // namespace
