// What counts as a dimension and as an entry: whole tokens, no locale.
#include "numbers/nearest_double.h"
#include "numbers/numread.h"
#include "recode.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

namespace {

// The token's value in single precision, when it is an entry.
bool parse_entry(const std::string& token, float& value) {
    EntryText entry;
    if (parse_entry(token, entry) != ENTRY_NUMBER)
        return false;
    value = entry_value(entry);
    return true;
}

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

TEST(ParseEntry, FractionsRoundedOnceToDoubleThenToFloat) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        std::string token;
        float value;
    } cases[] = {
        {"1/3", static_cast<float>(1.0 / 3.0)},
        {"-2/5", -0.4f},
        {"+7/4", 1.75f},
        {"0014/0028", 0.5f}, // leading zeros are no octal mark
        {"6/3", 2.0f},
        // Just above the midpoint of 1 and the next float, but its nearest
        // double is the midpoint itself, which goes to the even float.
        {"1208925891672223212634113/1208925819614629174706176", 1.0f},
        {"1" + std::string(400, '0') + "/3", inf},
        {"-1" + std::string(400, '0') + "/3", -inf},
        {"1/1" + std::string(400, '0'), 0.0f},
    };
    for (const auto& c : cases) {
        float value = 99;
        EXPECT_TRUE(parse_entry(c.token, value)) << c.token;
        EXPECT_EQ(value, c.value) << c.token;
    }
    float negative_zero = 1;
    EXPECT_TRUE(parse_entry("-0/7", negative_zero));
    EXPECT_TRUE(std::signbit(negative_zero));
}

// `digits` doubled `times` times, in decimal digits.
std::string doubled(std::string digits, int times) {
    for (int t = 0; t < times; ++t) {
        int carry = 0;
        for (auto d = digits.rbegin(); d != digits.rend(); ++d) {
            const int twice = 2 * (*d - '0') + carry;
            *d = static_cast<char>('0' + twice % 10);
            carry = twice / 10;
        }
        if (carry != 0)
            digits.insert(digits.begin(), static_cast<char>('0' + carry));
    }
    return digits;
}

TEST(NearestDouble, RoundsTheQuotientOnceTiesToEven) {
    const struct {
        std::string numerator;
        std::string denominator;
        double value;
    } cases[] = {
        {"1", "3", 0x1.5555555555555p-2},
        {"1", "10", 0.1},
        {"1", doubled("1", 1074), 0x1p-1074},    // the least subnormal
        {"3", doubled("1", 1076), 0x1p-1074},    // 3/4 of it
        {"1", doubled("1", 1075), 0.0},          // half of it: to the even 0
        {"5", doubled("1", 1075), 0x1p-1073},    // 2.5 of it: to the even 2
        {"1", doubled("3", 1075), 0.0},          // below half of it
        {doubled("18014398509481983", 970), "1", // midway between the largest and 2^1024
         std::numeric_limits<double>::infinity()},
        {doubled("36028797018963965", 969), "1", DBL_MAX}, // just below that midpoint
        {"0", "5", 0.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nearest_double(c.numerator, c.denominator), c.value)
            << c.numerator << "/" << c.denominator;
}

TEST(ParseEntry, TellsTheFractionFormsThatAreNone) {
    const struct {
        const char* token;
        EntryStatus status;
    } cases[] = {
        {"1/0", ENTRY_ZERO_DENOMINATOR},
        {"-3/000", ENTRY_ZERO_DENOMINATOR},
        {"1/", ENTRY_NO_DENOMINATOR},
        {"-2.5/", ENTRY_NO_DENOMINATOR},
        {"/3", ENTRY_NO_NUMERATOR},
        {"-/3", ENTRY_NO_NUMERATOR},
        {"1/2/3", ENTRY_SLASHES},
        {"//", ENTRY_SLASHES},
        {"1/-3", ENTRY_SIGNED_DENOMINATOR},
        {"1/+3", ENTRY_SIGNED_DENOMINATOR},
        {"1.5/2", ENTRY_FRACTION_NOT_INTEGERS},
        {"1/2.5", ENTRY_FRACTION_NOT_INTEGERS},
        {"1e3/2", ENTRY_FRACTION_NOT_INTEGERS},
        {"3./2", ENTRY_FRACTION_NOT_INTEGERS},
        {"/", ENTRY_NOT_NUMBER},
        {"a/3", ENTRY_NOT_NUMBER},
        {"1/x", ENTRY_NOT_NUMBER},
        {"1 /3", ENTRY_NOT_NUMBER},
        {"1/-x", ENTRY_NOT_NUMBER},
    };
    for (const auto& c : cases) {
        EntryText entry;
        EXPECT_EQ(parse_entry(c.token, entry), c.status) << c.token;
    }
}

// The full-width forms, each case in UTF-8 as written here and in GBK: a
// token is judged as its ASCII twin and gives exactly the twin's number.
TEST(FullWidthForms, StandForTheirAsciiTwinsInBothEncodings) {
    const struct {
        const char* token;
        const char* twin;
    } cases[] = {
        {"０１２３４５６７８９", "0123456789"},
        {"－２．５", "-2.5"},
        {"＋３", "+3"},
        {"１ｅ３", "1e3"},
        {"２Ｅ－１", "2E-1"},
        {"．５", ".5"},
        {"１2．5", "12.5"},                     // full-width and ASCII mixed
        {"-１e＋0２", "-1e+02"},                // every character either way
        {"２１４７４８３６４８", "2147483648"}, // beyond a dimension, as its twin
        {"１／３", "1/3"},
        {"－２／５", "-2/5"},
        {"0.1", "0.1"},
    };
    for (const auto& c : cases) {
        for (const std::string& token : {std::string(c.token), to_gbk(c.token)}) {
            float value, twin_value;
            ASSERT_TRUE(parse_entry(token, value)) << c.token;
            ASSERT_TRUE(parse_entry(c.twin, twin_value)) << c.twin;
            EXPECT_EQ(std::memcmp(&value, &twin_value, sizeof value), 0) << c.token;
            std::int32_t n = 0, twin_n = 0;
            EXPECT_EQ(parse_dimension(token, n), parse_dimension(c.twin, twin_n)) << c.token;
            EXPECT_EQ(n, twin_n) << c.token;
        }
    }
}

// The minus signs of pasted text: U+2212, U+2011 and U+2012 in UTF-8 only;
// U+FE63, the hyphen U+2010 and the en dash U+2013 in UTF-8 and in GBK (A9 81,
// A9 5C, A8 43). A token gives what its ASCII twin gives, a number or none.
TEST(MinusSigns, StandForTheAsciiMinusAsTheTwinDoes) {
    const struct {
        std::string token;
        const char* twin;
    } cases[] = {
        {"\u22122.5", "-2.5"},     {"1e\u22123", "1e-3"},
        {"\u22127", "-7"},         {"\uFE632", "-2"},
        {to_gbk("\uFE632"), "-2"}, {to_gbk("\uFE63１ｅ\uFE63１"), "-1e-1"},
        {"\u2212\u22121", "--1"}, // two signs are no number either way
        {"1\u22122", "1-2"},       {"\u2212", "-"},
        {"\u20101", "-1"},         {"\u20112", "-2"},
        {"\u20123", "-3"},         {"\u20134e\u20131", "-4e-1"},
        {to_gbk("\u20105"), "-5"}, {to_gbk("\u20136e\u20101"), "-6e-1"},
        {"5\u20133", "5-3"},       {"\u20145", "\u20145"}, // the em dash means no minus
    };
    ASSERT_EQ(to_gbk("\uFE63"), "\xA9\x81");
    ASSERT_EQ(to_gbk("\u2010\u2013"), "\xA9\x5C\xA8\x43");
    for (const auto& c : cases) {
        float value = 0, twin_value = 0;
        EXPECT_EQ(parse_entry(c.token, value), parse_entry(c.twin, twin_value)) << c.twin;
        EXPECT_EQ(std::memcmp(&value, &twin_value, sizeof value), 0) << c.twin;
        std::int32_t n = 0, twin_n = 0;
        EXPECT_EQ(parse_dimension(c.token, n), parse_dimension(c.twin, twin_n)) << c.twin;
        EXPECT_EQ(n, twin_n) << c.twin;
    }
}

TEST(FullWidthForms, NothingElseChangesMeaning) {
    for (const char* token : {
             "1，5", // the full-width comma is no decimal point
             "１，５",
             "１e", // a full-width digit does not complete a number
             "１ｅ",
             "ｉｎｆ", // only e and E among the letters
             "０ｘ１０",
             "＋－１", // two signs, as "+-1"
             "１。５", // the ideographic full stop
             "一",     // a Chinese numeral
         }) {
        for (const std::string& form : {std::string(token), to_gbk(token)}) {
            float value;
            std::int32_t n;
            EXPECT_FALSE(parse_entry(form, value)) << token;
            EXPECT_FALSE(parse_dimension(form, n)) << token;
        }
    }
    // One token is one encoding: ０ in UTF-8 followed by １ in GBK is not 01.
    float value;
    EXPECT_FALSE(parse_entry("\xEF\xBC\x90\xA3\xB1", value));
}

// The vulgar fractions of a worksheet, each the whole token after an optional
// sign (any that the reader takes), read as the fraction the character
// shows: its numerator and denominator are the parts the exact value is
// taken from, and its value is their quotient rounded once. GBK has none of
// them, so they are UTF-8 only.
TEST(VulgarFractions, AWholeTokenReadsAsTheFractionItShows) {
    const struct {
        const char* token;
        bool negative;
        const char* numerator;
        const char* denominator;
    } cases[] = {
        {"¼", false, "1", "4"},  {"½", false, "1", "2"},   {"¾", false, "3", "4"},
        {"⅐", false, "1", "7"},  {"⅑", false, "1", "9"},   {"⅒", false, "1", "10"},
        {"⅓", false, "1", "3"},  {"⅔", false, "2", "3"},   {"⅕", false, "1", "5"},
        {"⅖", false, "2", "5"},  {"⅗", false, "3", "5"},   {"⅘", false, "4", "5"},
        {"⅙", false, "1", "6"},  {"⅚", false, "5", "6"},   {"⅛", false, "1", "8"},
        {"⅜", false, "3", "8"},  {"⅝", false, "5", "8"},   {"⅞", false, "7", "8"},
        {"-½", true, "1", "2"},  {"+¼", false, "1", "4"},  {"\u2212¾", true, "3", "4"},
        {"－⅜", true, "3", "8"}, {"＋⅞", false, "7", "8"}, {"\u2010⅝", true, "5", "8"},
    };
    ASSERT_EQ(recode_or_empty("½", "UTF-8", "GBK"), "");
    ASSERT_EQ(recode_or_empty("⅓", "UTF-8", "GBK"), "");
    for (const auto& c : cases) {
        EntryText entry;
        ASSERT_EQ(parse_entry(c.token, entry), ENTRY_NUMBER) << c.token;
        EXPECT_TRUE(entry.fraction) << c.token;
        EXPECT_EQ(entry.negative, c.negative) << c.token;
        EXPECT_EQ(entry_part(entry, entry.whole), c.numerator) << c.token;
        EXPECT_EQ(entry_part(entry, entry.denominator), c.denominator) << c.token;
        const double quotient = std::atof(c.numerator) / std::atof(c.denominator);
        EXPECT_EQ(entry_value(entry), static_cast<float>(c.negative ? -quotient : quotient))
            << c.token;
        std::int32_t n;
        EXPECT_FALSE(parse_dimension(c.token, n)) << c.token;
    }
}

// Anything but a whole token of one vulgar fraction and its sign stays no
// number, with the message of any token that is none: a mixed number (1½
// would otherwise read as 11/2), a fraction with a digit after it, two of
// them, one in a fraction or a decimal, and the 0/3 of U+2189, which no
// worksheet needs.
TEST(VulgarFractions, WithinOtherCharactersNoNumber) {
    for (const char* token : {"1½", "-1½", "１½", "½3", "½½", "½/2", "1/½", "½⁄2", "1⁄½", "½e3",
                              ".½", "½.", "--½", "+-½", "½-", "½\u2212", "\u2189"}) {
        EntryText entry;
        EXPECT_EQ(parse_entry(token, entry), ENTRY_NOT_NUMBER) << token;
        std::int32_t n;
        EXPECT_FALSE(parse_dimension(token, n)) << token;
    }
}

// The fraction slash U+2044 (UTF-8 only) and the division slash U+2215 (also
// GBK's A8 4D) stand for '/', so a token gives what its ASCII twin gives: a
// fraction, or the same reason why it is none.
TEST(FractionSlashes, StandForTheAsciiSlashAsTheTwinDoes) {
    const struct {
        std::string token;
        const char* twin;
    } cases[] = {
        {"1⁄2", "1/2"},        {"3∕4", "3/4"},   {to_gbk("3∕4"), "3/4"}, {to_gbk("－1∕3"), "-1/3"},
        {"\u22121⁄3", "-1/3"}, {"１⁄２", "1/2"}, {"1⁄0", "1/0"},         {to_gbk("1∕0"), "1/0"},
        {"1⁄", "1/"},          {"∕3", "/3"},     {"1⁄2∕3", "1/2/3"},     {"1⁄\u22123", "1/-3"},
        {"1.5∕2", "1.5/2"},    {"x⁄2", "x/2"},
    };
    ASSERT_EQ(to_gbk("∕"), "\xA8\x4D");
    ASSERT_EQ(recode_or_empty("⁄", "UTF-8", "GBK"), "");
    for (const auto& c : cases) {
        EntryText entry, twin;
        const EntryStatus status = parse_entry(c.token, entry);
        EXPECT_EQ(status, parse_entry(c.twin, twin)) << c.twin;
        if (status == ENTRY_NUMBER) {
            EXPECT_EQ(entry_value(entry), entry_value(twin)) << c.twin;
        }
        std::int32_t n;
        EXPECT_FALSE(parse_dimension(c.token, n)) << c.twin;
    }
}

} // namespace
