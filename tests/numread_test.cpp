// What counts as a dimension and as an entry: whole tokens, no locale.
#include "console/numread.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(ParseDimension, AcceptsSignedDecimalIntegersClampedToTheInt32Range) {
    const struct {
        const char* token;
        std::int32_t value;
    } cases[] = {
        {"3", 3},
        {"+3", 3},
        {"-1", -1},
        {"0", 0},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-0", 0},
        {"-2147483648", -2147483647 - 1},
        // Beyond the range, the nearer end: still negative, still too large.
        {"2147483648", 2147483647},
        {"-2147483649", -2147483647 - 1},
        {"000000000000000000000000000012", 12},
        {"99999999999999999999999999999999999999", 2147483647},
        {"-99999999999999999999999999999999999999", -2147483647 - 1},
    };
    for (const auto& c : cases) {
        std::int32_t value = 99;
        EXPECT_TRUE(parse_dimension(c.token, value)) << c.token;
        EXPECT_EQ(value, c.value) << c.token;
    }
}

TEST(ParseDimension, RejectsEverythingElse) {
    for (const char* token :
         {"", "+", "-", "2.5", "2e1", "12abc", "0x10", "--1", "+-1", "-+1", "1,5", " 1", "1 "}) {
        std::int32_t value;
        EXPECT_FALSE(parse_dimension(token, value)) << token;
    }
}

TEST(ParseEntry, AcceptsDecimalNumbersRoundedThroughDouble) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* token;
        float value;
    } cases[] = {
        {"1", 1.0f},
        {"-2.5", -2.5f},
        {"+.5", 0.5f},
        {"5.", 5.0f},
        {"1e3", 1000.0f},
        {"1E-3", 0.001f},
        {"2.5e+1", 25.0f},
        {"1e39", inf},
        {"-1e400", -inf},
        {"1e-400", 0.0f},
        {"0.1", 0.1f},
        // Just above the midpoint of 1 and the next float, but its nearest
        // double is the midpoint itself, which goes to the even float.
        {"1.00000005960464477550", 1.0f},
    };
    for (const auto& c : cases) {
        float value = 99;
        EXPECT_TRUE(parse_entry(c.token, value)) << c.token;
        EXPECT_EQ(value, c.value) << c.token;
    }
    float negative_zero = 1;
    EXPECT_TRUE(parse_entry("-0", negative_zero));
    EXPECT_TRUE(std::signbit(negative_zero));
}

TEST(ParseEntry, RejectsEverythingElse) {
    for (const char* token : {"", "+", "-", ".", "-.", "abc", "1,5", "12abc", "0x10", "inf", "nan",
                              "1e", "1e+", "e5", "--1", "1..2", "1.2.3", ".e1"}) {
        float value;
        EXPECT_FALSE(parse_entry(token, value)) << token;
    }
}

} // namespace
