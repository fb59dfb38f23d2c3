// The output buffer's writes: one per line end, a line longer than the
// buffer in several, and out_flush for what is pending. Linked with a
// recording stand-in for the operating system's write, and one for the
// failure report that a failed write would make.
#include "console/output.h"
#include "console/platform.h"
#include "console/report.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::vector<std::string> writes;

class Output : public ::testing::Test {
  protected:
    void SetUp() override {
        out_flush();
        writes.clear();
    }
};

TEST_F(Output, WritesEachLineOnceAtItsEnd) {
    out_text(" step ");
    out_int(-12);
    out_number(0.5f);
    out_number(0.0f);
    EXPECT_TRUE(writes.empty());
    out_line_end();
    out_line_end();
    EXPECT_EQ(writes, (std::vector<std::string>{" step -120.50\n", "\n"}));
}

TEST_F(Output, FlushWritesWhatIsPending) {
    out_text("prompt: ");
    out_flush();
    out_flush();
    EXPECT_EQ(writes, std::vector<std::string>{"prompt: "});
}

TEST_F(Output, LineLongerThanTheBufferGoesOutInSeveralWrites) {
    const std::vector<float> values(20000, -1.5f);
    out_text("x");
    out_listing_values(values.data(), values.data() + values.size());
    out_text(std::string(3 * out_buffer_size, 'y'));
    out_line_end();
    std::string line = "x";
    for (std::size_t i = 0; i < values.size(); ++i)
        line += "-1.5   ";
    line += std::string(3 * out_buffer_size, 'y') + "\n";
    std::string written;
    for (const std::string& chunk : writes) {
        EXPECT_LE(chunk.size(), out_buffer_size);
        written += chunk;
    }
    EXPECT_GT(writes.size(), 4u);
    EXPECT_EQ(written, line);
}

} // namespace

WriteStatus platform_write(const char* bytes, std::size_t size) {
    writes.emplace_back(bytes, size);
    return WRITE_DONE;
}

void fail_write() {
    std::abort();
}
