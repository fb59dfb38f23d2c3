// Contracts of the row addition and the zero threshold that a transcript
// shows only indirectly.
#include "engine/engine.h"
#include "engine/room.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

TEST(LineAdd, FactorOneAddsBothHalvesColumnByColumn) {
    Matrix m = {{1, 2, 1, 0}, {3, -4.5f, 0, 1}};
    line_add(m, 0, 1, 1.0f);
    EXPECT_EQ(m[0], (Row{4, -2.5f, 1, 1}));
    EXPECT_EQ(m[1], (Row{3, -4.5f, 0, 1}));
}

TEST(LineAdd, InfiniteFactorGivesNanOverZerosAndInfinityElsewhere) {
    Matrix m = {{1, 0, -2, 0}, {2, 0, 0, -1}};
    line_add(m, 0, 1, inf);
    EXPECT_EQ(m[0][0], inf);
    EXPECT_TRUE(std::isnan(m[0][1]));
    EXPECT_TRUE(std::isnan(m[0][2]));
    EXPECT_EQ(m[0][3], -inf);
}

TEST(LineAdd, WalksTheLengthOfRowZero) {
    Matrix m = {{0, 0}, {1, 1, 9}, {2, 2, 2}};
    line_add(m, 1, 2, 1.0f);
    EXPECT_EQ(m[1], (Row{3, 3, 9}));
}

struct ThresholdCase {
    float value;
    bool tiny;
    bool clearly_nonzero;
};

TEST(ZeroThreshold, SidesOfTheDoubleConstant) {
    const float below = 9.99999997e-7f; // the float nearest to 1e-6, below it
    const float above = std::nextafter(below, 1.0f);
    const ThresholdCase cases[] = {
        {below, true, false},  {-below, true, false}, {above, false, true},
        {-above, false, true}, {0.0f, true, false},   {-0.0f, true, false},
        {inf, false, true},    {-inf, false, true},   {nan, false, false},
    };
    for (const ThresholdCase& c : cases) {
        EXPECT_EQ(is_tiny(c.value), c.tiny) << c.value;
        EXPECT_EQ(is_clearly_nonzero(c.value), c.clearly_nonzero) << c.value;
    }
}

// makeunit runs after the state is reserved, and the memory that reserve
// found must be the memory it uses: a row copied into new room would be an
// allocation the dimension's check never made.
constexpr MemoryProbes always = {[](std::size_t) { return true; },
                                 [](std::uint64_t) { return true; }};

// The engine's program-wide state for dimension 2, given back afterwards.
struct Makeunit : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(reserve_state(2, always));
        nSize = 2;
    }
    void TearDown() override {
        reserve_state(0, always);
        nSize = 0;
    }
};

TEST_F(Makeunit, DividesEachRowInTheRoomReserved) {
    matrix[0].assign({2, 4, 1, 0});
    matrix[1].assign({1e-7f, -2, 0, 1});
    const float* const rows[] = {matrix[0].data(), matrix[1].data(), mat[0].data(), mat[1].data()};
    makeunit(matrix);
    EXPECT_EQ(matrix[0], (Row{1, 2, 0.5f, 0}));
    EXPECT_EQ(matrix[1], (Row{0, 1, 0, -0.5f}));
    EXPECT_FALSE(std::signbit(matrix[1][0])); // tiny results become +0
    EXPECT_FALSE(std::signbit(matrix[1][2]));
    const float* const after[] = {matrix[0].data(), matrix[1].data(), mat[0].data(), mat[1].data()};
    EXPECT_TRUE(std::equal(std::begin(rows), std::end(rows), std::begin(after)));
}

} // namespace
