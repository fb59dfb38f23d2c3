// The number text against printf("%.6g") of the widened value: the forms of
// the text, the boundaries of the rounding, and a sample of random floats.
// tools/numtext_check compares all 2^32 floats.
#include "numbers/numtext.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// The number text, checking that nothing is written past number_text_max.
std::string text_of(float value) {
    char text[number_text_max + 8];
    std::memset(text, '#', sizeof text);
    const std::size_t length = number_text(value, text);
    EXPECT_EQ(std::string(text + number_text_max, 8), "########") << value;
    return std::string(text, length);
}

std::string printf_text(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", static_cast<double>(value));
    return text;
}

// Reports the first few differences and their count.
void expect_printf_texts(const std::vector<float>& values) {
    int differences = 0;
    for (const float value : values) {
        const std::string expected = printf_text(value);
        const std::string actual = text_of(value);
        if (actual != expected && ++differences <= 10)
            ADD_FAILURE() << std::hexfloat << value << ": printf " << expected << ", number_text "
                          << actual;
    }
    EXPECT_EQ(differences, 0);
}

// `count` floats on each side of `value`, and the value itself.
void add_neighbours(std::vector<float>& values, float value, int count) {
    float below = value;
    float above = value;
    values.push_back(value);
    for (int i = 0; i < count; ++i) {
        below = std::nextafter(below, 0.0f);
        above = std::nextafter(above, std::numeric_limits<float>::infinity());
        values.push_back(below);
        values.push_back(above);
    }
}

TEST(NumberText, WritesEachForm) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {1, "1"},
        {-0.5f, "-0.5"},
        {1.0f / 3, "0.333333"},
        {123456, "123456"},
        {12345.67f, "12345.7"},
        {1234567, "1.23457e+06"},
        {1e7f, "1e+07"},
        {0.0001f, "0.0001"},
        {-0.000123457f, "-0.000123457"},
        {0.00001f, "1e-05"},
        {999999.5f, "1e+06"},      // a tie, rounded up to the next power of ten
        {999999.4375f, "999999"},  // just below that tie
        {9.9999997e-5f, "0.0001"}, // rounds up out of scientific notation
        {100000.5f, "100000"},     // ties go to the even digit
        {100001.5f, "100002"},
        {0x1p-9f, "0.00195312"}, // 0.001953125, a tie
        {FLT_MAX, "3.40282e+38"},
        {-FLT_MIN, "-1.17549e-38"},
        {FLT_TRUE_MIN, "1.4013e-45"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {inf, "inf"},
        {-inf, "-inf"},
        {nan, "nan"},
        {-nan, "-nan"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text_of(c.value), c.text) << c.text;
}

TEST(NumberText, ListingTextsFollowEachValueWithThreeBlanks) {
    const float values[] = {1, -0.0f, 0.0f, 1.0f / 3, -1e-38f, 123456};
    char text[6 * listing_text_max];
    char* const end = listing_texts(std::begin(values), std::end(values), text);
    EXPECT_EQ(std::string(text, end), "1   -0   0   0.333333   -1e-38   123456   ");
}

TEST(NumberText, AgreesWithPrintfAtTheRoundingBoundaries) {
    std::vector<float> values;
    for (int k = -45; k <= 38; ++k) {
        const double power = std::pow(10.0, k);
        add_neighbours(values, static_cast<float>(power), 8);
        add_neighbours(values, static_cast<float>(power * (1 - 5e-7)), 8); // 999999.5e(k-6)
    }
    for (int k = -149; k <= 127; ++k) // the negative powers of two end in ...5
        add_neighbours(values, std::ldexp(1.0f, k), 2);
    for (std::uint32_t n = 100000; n < 1000000; ++n) {
        values.push_back(n + 0.5f);      // ties at the sixth digit
        values.push_back(10.0f * n + 5); // ties at the seventh
    }
    for (std::uint32_t bits = 1; bits < 1000; ++bits) { // subnormals at both ends
        values.push_back(std::bit_cast<float>(bits));
        values.push_back(std::bit_cast<float>(0x800000 - bits));
    }
    add_neighbours(values, FLT_MAX, 8);
    add_neighbours(values, FLT_MIN, 8);
    const std::size_t positive_count = values.size();
    for (std::size_t i = 0; i < positive_count; ++i)
        values.push_back(-values[i]);
    expect_printf_texts(values);
}

TEST(NumberText, AgreesWithPrintfOnRandomFloats) {
    std::mt19937 random(2024);
    std::vector<float> values(1 << 22);
    for (float& value : values)
        value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    expect_printf_texts(values);
}

} // namespace
