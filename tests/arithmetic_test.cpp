// The row addition and the quotient value by value: a + x*b with the product
// exact, the sum rounded to a 64-bit significand and then to float, on both
// sides of float midpoints, at the edges of the float range, with zeros,
// infinities and NaNs. Every value is exact (hexadecimal floats, NaNs as bit
// patterns) and every result is compared bit for bit.
#include "engine/engine.h"

#include <bit>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

namespace {

constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float default_nan = std::bit_cast<float>(0xFFC00000u); // sign bit set
constexpr float positive_nan = std::bit_cast<float>(0x7FC00000u);

std::uint32_t bits(float v) {
    return std::bit_cast<std::uint32_t>(v);
}

float add_alone(float a, float x, float b) {
    Matrix m = {{a}, {b}};
    line_add(m, 0, 1, x);
    return m[0][0];
}

struct SumCase {
    const char* what;
    float a, x, b;
    float expected; // a + x*b
};

// Midpoints lie halfway between two floats at 1 + 41.5 * 2^-23 and its
// neighbours, where half a unit in the 64th bit of the sum is 2^-64. The
// products (2^20 + 1)(2^20 - 1) = 2^40 - 1 and 57337 * 9588151 = 2^39 - 1 put
// a tail of 2^-64 and 2^-63 below 2^-24.
const SumCase sum_cases[] = {
    {"tail 2^-70 below the midpoint: ties up to even", 0x1.000052p0f, 0x1.000002p-12f,
     0x1.fffffcp-13f, 0x1.000054p0f},
    {"tail 2^-58 below: stays below", 0x1.000052p0f, 0x1.00008p-12f, 0x1.ffffp-13f, 0x1.000052p0f},
    {"tail exactly half a 64-bit unit below: ties up", 0x1.000052p0f, 0x1.00001p-24f, 0x1.ffffep-1f,
     0x1.000054p0f},
    {"tail a whole 64-bit unit below: stays below", 0x1.000052p0f, 0x1.bff2p-28f, 0x1.249b6ep3f,
     0x1.000052p0f},
    {"tail a 64-bit unit above: leaves the even side", 0x1.000056p0f, 0x1.bff2p-28f, -0x1.249b6ep3f,
     0x1.000056p0f},
    {"on the midpoint: ties down to even", 0x1.000054p0f, 0x1p0f, 0x1p-24f, 0x1.000054p0f},
    {"on the midpoint: ties up to even", 0x1.000052p0f, 0x1p0f, 0x1p-24f, 0x1.000054p0f},
    {"negative, tail 2^-70: ties away from zero to even", -0x1.000052p0f, 0x1.000002p-12f,
     -0x1.fffffcp-13f, -0x1.000054p0f},
    {"negative, tail 2^-58: stays", -0x1.000052p0f, 0x1.00008p-12f, -0x1.ffffp-13f, -0x1.000052p0f},

    // The midpoint 2^128 - 2^103 above the largest float ties to infinity.
    {"on the midpoint above the largest float: infinity", 0x1.fffffep127f, 0x1p0f, 0x1p103f, inf},
    {"half a 64-bit unit below it: infinity", 0x1.fffffep127f, 0x1.00001p83f, 0x1.ffffep19f, inf},
    {"a 64-bit unit below it: the largest float", 0x1.fffffep127f, 0x1.bff2p79f, 0x1.249b6ep23f,
     0x1.fffffep127f},
    {"negative, a unit below: the negative largest float", -0x1.fffffep127f, -0x1.bff2p79f,
     0x1.249b6ep23f, -0x1.fffffep127f},
    {"product beyond the float range, sum back inside", -0x1.fffffep127f, 0x1p1f, 0x1.fffffep127f,
     0x1.fffffep127f},
    {"product beyond the float range: infinity", 0x1p0f, 0x1.fffffep127f, 0x1.fffffep127f, inf},

    // The subnormal grid, 2^-149 apart, with its midpoints.
    {"subnormal midpoint: ties up to even", 0x1p-149f, 0x1p-1f, 0x1p-149f, 0x1p-148f},
    {"subnormal midpoint: ties down to even", 0x1p-148f, 0x1p-1f, 0x1p-149f, 0x1p-148f},
    {"half the smallest subnormal: ties to +0", 0x1p-149f, -0x1p-1f, 0x1p-149f, 0.0f},
    {"half the smallest subnormal: ties to -0", -0x1p-149f, 0x1p-1f, 0x1p-149f, -0.0f},
    {"midpoint below the smallest normal: ties up to it", 0x1.fffffcp-127f, 0x1p-1f, 0x1p-149f,
     0x1p-126f},
    {"tail 2^-190 below that midpoint: stays below", 0x1.fffffcp-127f, 0x1.00001p-24f,
     0x1.ffffep-127f, 0x1.fffffcp-127f},
    {"just above a subnormal midpoint", 0x1p-148f, 0x1.00001p-20f, 0x1p-130f, 0x1.8p-148f},

    {"-0 + 1 * -0", -0.0f, 0x1p0f, -0.0f, -0.0f},
    {"-0 + 1 * +0", -0.0f, 0x1p0f, 0.0f, 0.0f},
    {"+0 + -1 * +0", 0.0f, -0x1p0f, 0.0f, 0.0f},
    {"exact cancellation", 0x1p0f, -0x1p0f, 0x1p0f, 0.0f},
    {"exact cancellation of negatives", -0x1p0f, -0x1p0f, -0x1p0f, 0.0f},

    {"infinite addend", inf, 0x1p1f, 0x1.8p1f, inf},
    {"infinite factor", 0x1p0f, inf, -0x1p1f, -inf},
    {"infinity plus infinity", -inf, 0x1p0f, -inf, -inf},

    // An invalid operation gives the default NaN, sign bit set; a NaN operand
    // passes through; of two, the larger significand wins, on a tie the
    // positive one; a signalling NaN comes out quiet.
    {"inf - inf", inf, 0x1p0f, -inf, default_nan},
    {"0 * inf", 0x1p0f, inf, 0.0f, default_nan},
    {"-inf + 0 * inf", -inf, 0.0f, inf, default_nan},
    {"a NaN addend", positive_nan, 0x1p0f, 0x1p0f, positive_nan},
    {"a NaN times -1 keeps its sign", 0x1p0f, -0x1p0f, positive_nan, positive_nan},
    {"-NaN + NaN", default_nan, 0x1p0f, positive_nan, positive_nan},
    {"NaN + -NaN", positive_nan, -0x1p0f, default_nan, positive_nan},
    {"-NaN + -NaN", default_nan, 0x1p0f, default_nan, default_nan},
    {"NaN + the NaN of 0 * inf", positive_nan, inf, 0.0f, positive_nan},
    {"the larger significand wins", std::bit_cast<float>(0x7FC00001u), 0x1p0f,
     std::bit_cast<float>(0xFFC00002u), std::bit_cast<float>(0xFFC00002u)},
    {"a signalling NaN is made quiet", std::bit_cast<float>(0x7F800001u), 0x1p0f, 0x1p0f,
     std::bit_cast<float>(0x7FC00001u)},
};

TEST(LineAdd, EachValueAlone) {
    for (const SumCase& c : sum_cases)
        EXPECT_EQ(bits(add_alone(c.a, c.x, c.b)), bits(c.expected)) << c.what;
}

// Among ordinary values in a row longer than a block, each case still comes
// out as it does alone, and the others as they do alone.
TEST(LineAdd, EachValueWithinARow) {
    constexpr std::size_t width = 150, position = 70;
    for (const SumCase& c : sum_cases) {
        Matrix m(2, Row(width));
        for (std::size_t k = 0; k < width; ++k) {
            m[0][k] = 0.25f * static_cast<float>(k);
            m[1][k] = 1.5f - static_cast<float>(k);
        }
        m[0][position] = c.a;
        m[1][position] = c.b;
        const Matrix before = m;
        line_add(m, 0, 1, c.x);
        EXPECT_EQ(bits(m[0][position]), bits(c.expected)) << c.what;
        for (std::size_t k = 0; k < width; ++k)
            EXPECT_EQ(bits(m[0][k]), bits(add_alone(before[0][k], c.x, before[1][k])))
                << c.what << ", value " << k;
    }
}

struct QuotientCase {
    const char* what;
    float numerator, denominator;
    float expected;
};

const QuotientCase quotient_cases[] = {
    {"1 / 3", 0x1p0f, 0x1.8p1f, 0x1.555556p-2f},
    {"-2 / 3", -0x1p1f, 0x1.8p1f, -0x1.555556p-1f},
    {"a subnormal midpoint: ties to even", 0x1.8p-148f, 0x1p1f, 0x1p-148f},
    {"subnormal quotient", 0x1p-126f, 0x1.8p1f, 0x1.555558p-128f},
    {"beyond the largest float", 0x1.fffffep127f, 0x1p-1f, inf},
    {"1 / -0", 0x1p0f, -0.0f, -inf},
    {"-0 / 5", -0.0f, 0x1.4p2f, -0.0f},
    {"5 / -inf", 0x1.4p2f, -inf, -0.0f},
    {"-inf / -0", -inf, -0.0f, inf},
    {"0 / 0", 0.0f, 0.0f, default_nan},
    {"inf / -inf", inf, -inf, default_nan},
    {"NaN / 0", positive_nan, 0.0f, positive_nan},
    {"1 / -NaN", 0x1p0f, default_nan, default_nan},
    {"-NaN / NaN", default_nan, positive_nan, positive_nan},
    {"NaN / -NaN", positive_nan, default_nan, positive_nan},
};

TEST(Quotient, Table) {
    for (const QuotientCase& c : quotient_cases)
        EXPECT_EQ(bits(quotient(c.numerator, c.denominator)), bits(c.expected)) << c.what;
}

} // namespace
