// The memory of the state: the figures, a refusal within them that names the
// largest dimension the allocator gives and holds its state, that dimension
// taken next without asking the allocator again and let go once taken, and
// the memo's share of what the figures allow beside the state.
#include "engine/engine.h"
#include "engine/room.h"
#include "streams/output.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Two n x 2n float matrices with their row headers, and the row buffer, on
// a 64-bit machine, and two words beside each of the 2n + 3 blocks:
// 16n^2 + 88n + 48 bytes; 247 is the last n within a million.
TEST(LargestDimension, FitsTheStateIntoMemory) {
    EXPECT_EQ(largest_dimension(1000000), 247);
    EXPECT_EQ(largest_dimension(16 + 88 + 48), 1);
    EXPECT_EQ(largest_dimension(16 + 88 + 48 - 1), 0);
}

// The least memory whose figures hold the state for dimension `n`.
std::uint64_t memory_for(std::int32_t n) {
    return static_cast<std::uint64_t>(state_bytes(n));
}

// What the allocator gives: at most this many bytes in all, and in one block.
std::uint64_t allocator_gives;

constexpr MemoryProbes probes = {
    [](std::size_t bytes) { return bytes <= allocator_gives; },
    [](std::uint64_t bytes) { return bytes <= allocator_gives; },
};

// A room whose figures allow dimension 50, and a writer for its memo.
struct RoomTest : ::testing::Test {
    Room room;
    std::unique_ptr<Writer> out = std::make_unique<Writer>();

    void SetUp() override {
        ASSERT_EQ(largest_dimension(memory_for(50)), 50);
        room_reset(room, memory_for(50), probes);
        out_reset(*out, {ENCODING_UTF8, ENCODING_UTF8}, false);
        allocator_gives = memory_for(50);
    }
    void TearDown() override {
        reserve_state(0, probes);
    }
};

TEST_F(RoomTest, TheHeldDimensionIsTakenNextAndLetGoOnceTaken) {
    allocator_gives = memory_for(20); // less than the figures allow
    const RoomAnswer refused = room_for(room, *out, 30);
    EXPECT_FALSE(refused.reserved);
    EXPECT_EQ(refused.largest, 20);
    EXPECT_EQ(matrix.size(), 20u); // its state held
    allocator_gives = 0;           // the named one needs nothing more
    const RoomAnswer taken = room_for(room, *out, 20);
    EXPECT_TRUE(taken.reserved);
    EXPECT_EQ(matrix.size(), 20u);
    EXPECT_EQ(mat.size(), 20u);
    EXPECT_EQ(line.capacity(), 40u);
    // Taken, it is held no longer: asked again, the allocator decides.
    const RoomAnswer again = room_for(room, *out, 20);
    EXPECT_FALSE(again.reserved);
    EXPECT_EQ(again.largest, 0);
}

TEST_F(RoomTest, PastTheFiguresTheirLargestIsNamedWithoutAskingTheAllocator) {
    allocator_gives = UINT64_MAX;
    const RoomAnswer refused = room_for(room, *out, 51);
    EXPECT_FALSE(refused.reserved);
    EXPECT_EQ(refused.largest, 50);
    EXPECT_TRUE(room_for(room, *out, 50).reserved);
}

TEST_F(RoomTest, TheMemoMayTakeWhatTheFiguresAllowBesideTheState) {
    ASSERT_TRUE(room_for(room, *out, 49).reserved);
    EXPECT_EQ(out->memo.allowed, memory_for(50) - memory_for(49));
    ASSERT_TRUE(room_for(room, *out, 50).reserved);
    EXPECT_EQ(out->memo.allowed, 0u);
    ASSERT_TRUE(room_for(room, *out, 1).reserved);
    allocator_gives = memory_for(1);
    EXPECT_FALSE(room_for(room, *out, 2).reserved);
    EXPECT_EQ(out->memo.allowed, 0u); // a refusal leaves the memo nothing
}

} // namespace
