// A token as a message shows it, for a GBK and for a UTF-8 stream: what was
// typed where the stream can show it, '?' for whatever could drive a
// terminal, and a cut that never splits a character.
#include "recode.h"
#include "text/shown.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct Case {
    const char* name;
    std::string token;
    std::string for_gbk;  // shown on a GBK stream
    std::string for_utf8; // shown on a UTF-8 stream
};

TEST(ShownToken, KeepsWhatEachStreamCanShowFaithfully) {
    const Case cases[] = {
        {"ASCII", "1,5", "1,5", "1,5"},
        {"full-width comma, UTF-8", "1，5", to_gbk("1，5"), "1，5"},
        {"full-width comma, GBK", to_gbk("1，5"), to_gbk("1，5"), "1，5"},
        {"Chinese, UTF-8", "矩阵", to_gbk("矩阵"), "矩阵"},
        {"Chinese, GBK", to_gbk("矩阵"), to_gbk("矩阵"), "矩阵"},
        {"outside GBK", "x😀", "x?", "x😀"},
        {"GBK outside A1-FE", "\x81\x40x", "?x", "?x"}, // 丂
        {"the C1 control CSI, UTF-8",
         "1\xC2\x9B"
         "31m",
         "1?31m", "1?31m"},
        {"C2 9B as a GBK pair", "\xA3\xB1\xC2\x9B", to_gbk("１") + "?", "１?"},
        {"escape", "\x1B[2J", "?[2J", "?[2J"},
        {"DEL and a C0 control", "\x7F\x01", "??", "??"},
        {"next line, C1", "\xC2\x85", "?", "?"},
        {"right-to-left override", "1\xE2\x80\xAE", "1?", "1?"},
        {"first strong isolate", "\xE2\x81\xA8", "?", "?"},
        {"line separator", "\xE2\x80\xA8", "?", "?"},
        {"noncharacter", "\xEF\xBF\xBE", "?", "?"},
        {"byte-order mark", "1\xEF\xBB\xBF", "1?", "1?"},
        {"invalid bytes", "\xFF\x80", "??", "??"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shown_token(c.token, ENCODING_GBK), c.for_gbk) << c.name;
        EXPECT_EQ(shown_token(c.token, ENCODING_UTF8), c.for_utf8) << c.name;
    }
}

TEST(ShownToken, CutAfterFortyBytesOnACharacterBoundary) {
    const std::string a39(39, 'a');
    const std::string twenty = "１２３４５６７８９０１２３４５６７８９０";
    const std::string thirteen = "１２３４５６７８９０１２３";
    const Case cases[] = {
        {"40 bytes", a39 + "b", a39 + "b", a39 + "b"},
        {"41 bytes", a39 + "bc", a39 + "b...", a39 + "b..."},
        {"UTF-8 across the cut", a39 + "１", a39 + "...", a39 + "..."},
        {"GBK across the cut", a39 + to_gbk("１"), a39 + "...", a39 + "..."},
        // The cut counts the bytes as typed, not as shown.
        {"20 GBK pairs", to_gbk(twenty), to_gbk(twenty), twenty},
        {"21 GBK pairs", to_gbk(twenty + "１"), to_gbk(twenty) + "...", twenty + "..."},
        {"14 UTF-8 characters", thirteen + "１", to_gbk(thirteen) + "...", thirteen + "..."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shown_token(c.token, ENCODING_GBK), c.for_gbk) << c.name;
        EXPECT_EQ(shown_token(c.token, ENCODING_UTF8), c.for_utf8) << c.name;
    }
}

} // namespace

namespace {

// The whole generated table against the C library's reading of GBK, both
// ways: a pair in the area that iconv reads is shown on a UTF-8 stream as
// iconv's character, and that character goes back to the same pair. Each
// pair follows a full-width 0 (A3 B0), which no UTF-8 holds: alone, C2 A1
// would be valid UTF-8 and read as such.
TEST(ShownToken, EveryPairOfTheAreaConvertsAsIconvReadsIt) {
    int converted = 0;
    for (int lead = 0xA1; lead <= 0xFE; ++lead) {
        for (int trail = 0xA1; trail <= 0xFE; ++trail) {
            const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
            const std::string utf8 = recode_or_empty(pair, "GBK", "UTF-8");
            const std::string shown = shown_token("\xA3\xB0" + pair, ENCODING_UTF8);
            if (utf8.empty() || utf8 == "?") {
                EXPECT_EQ(shown, "０?") << std::hex << lead << " " << trail;
                continue;
            }
            EXPECT_EQ(shown, "０" + utf8) << std::hex << lead << " " << trail;
            EXPECT_EQ(shown_token(utf8, ENCODING_GBK), pair) << std::hex << lead << " " << trail;
            ++converted;
        }
    }
    EXPECT_GT(converted, 7400);
}

} // namespace
