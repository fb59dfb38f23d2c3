// A token as a message shows it, for a GBK and for a UTF-8 stream: what was
// typed where the stream can show it, a code for whatever cannot be seen or
// could drive a terminal, and a cut that never splits a character or a code.
#include "recode.h"
#include "text/shown.h"

#include <cstdio>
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
    const std::string gbk_one = to_gbk("１");
    const Case cases[] = {
        {"ASCII", "1,5", "1,5", "1,5"},
        {"full-width comma, UTF-8", "1，5", to_gbk("1，5"), "1，5"},
        {"full-width comma, GBK", to_gbk("1，5"), to_gbk("1，5"), "1，5"},
        {"Chinese, UTF-8", "矩阵", to_gbk("矩阵"), "矩阵"},
        {"Chinese, GBK", to_gbk("矩阵"), to_gbk("矩阵"), "矩阵"},
        {"sharp s outside GBK", "\xC3\x9F", "<U+00DF>", "\xC3\x9F"},
        {"emoji outside GBK", "x😀", "x<U+1F600>", "x😀"},
        {"GBK pair outside A1-FE", "\x81\x40x", "<8140>x", "<8140>x"}, // 丂
        {"the C1 control CSI, UTF-8",
         "1\xC2\x9B"
         "31m",
         "1<U+009B>31m", "1<U+009B>31m"},
        {"C2 9B as a GBK pair", gbk_one + "\xC2\x9B", gbk_one + "<C29B>", "１<C29B>"},
        {"escape", "\x1B[2J", "<U+001B>[2J", "<U+001B>[2J"},
        {"DEL and a C0 control", "\x7F\x01", "<U+007F><U+0001>", "<U+007F><U+0001>"},
        {"next line, C1", "\xC2\x85", "<U+0085>", "<U+0085>"},
        {"blank and tab, in an argument", "a b\t", "a<U+0020>b<U+0009>", "a<U+0020>b<U+0009>"},
        {"no-break space, in an argument", "1\u00A02", "1<U+00A0>2", "1<U+00A0>2"},
        {"ideographic space in GBK, in an argument", gbk_one + "\xA1\xA1", gbk_one + "<U+3000>",
         "１<U+3000>"},
        {"zero width space", "1\u200B2", "1<U+200B>2", "1<U+200B>2"},
        {"soft hyphen", "1\u00AD5", "1<U+00AD>5", "1<U+00AD>5"},
        {"left-to-right mark", "\u200E3", "<U+200E>3", "<U+200E>3"},
        {"right-to-left override", "1\xE2\x80\xAE", "1<U+202E>", "1<U+202E>"},
        {"first strong isolate", "\xE2\x81\xA8", "<U+2068>", "<U+2068>"},
        {"Hangul filler", "\xE3\x85\xA4", "<U+3164>", "<U+3164>"},
        {"variation selector", "1\xEF\xB8\x8F", "1<U+FE0F>", "1<U+FE0F>"},
        {"language tag", "\xF3\xA0\x80\x81", "<U+E0001>", "<U+E0001>"},
        {"line separator", "\xE2\x80\xA8", "<U+2028>", "<U+2028>"},
        {"noncharacter", "\xEF\xBF\xBE", "<U+FFFE>", "<U+FFFE>"},
        {"byte-order mark", "1\xEF\xBB\xBF", "1<U+FEFF>", "1<U+FEFF>"},
        {"en dash, UTF-8", "5\u20133", "5<U+2013>3", "5<U+2013>3"},
        {"en dash, GBK", "5\xA8\x43\x33", "5<U+2013>3", "5<U+2013>3"},
        {"hyphen, GBK", "\xA9\x5C\x35", "<U+2010>5", "<U+2010>5"},
        {"em dash, GBK", "\xA1\xAA\x35", "<U+2014>5", "<U+2014>5"},
        {"minus sign, UTF-8", "1\u22122", "1<U+2212>2", "1<U+2212>2"},
        {"two-em dash", "\u2E3A", "<U+2E3A>", "<U+2E3A>"},
        {"vulgar fraction, outside GBK", "1½", "1<U+00BD>", "1½"},
        {"fraction slash, outside GBK", "1⁄0", "1<U+2044>0", "1⁄0"},
        // GBK holds the division slash outside GB2312's area, at A8 4D.
        {"division slash, UTF-8", "3∕0", "3<U+2215>0", "3∕0"},
        {"division slash, GBK", "3\xA8\x4D\x30", "3<U+2215>0", "3∕0"},
        {"small em dash", "\uFE581", "<U+FE58>1", "<U+FE58>1"},
        {"stray byte", "1\x80z", "1<80>z", "1<80>z"},
        {"stray byte after a GBK pair", gbk_one + "\x80", gbk_one + "<80>", "１<80>"},
        {"lead byte cut off", "1\xB0", "1<B0>", "1<B0>"},
        {"invalid bytes", "\xFF\x80", "<FF><80>", "<FF><80>"},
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
    std::string codes40;
    for (int i = 0; i < 40; ++i)
        codes40 += "<U+0001>";
    const Case cases[] = {
        {"40 bytes", a39 + "b", a39 + "b", a39 + "b"},
        {"41 bytes", a39 + "bc", a39 + "b...", a39 + "b..."},
        {"UTF-8 across the cut", a39 + "１", a39 + "...", a39 + "..."},
        {"GBK across the cut", a39 + to_gbk("１"), a39 + "...", a39 + "..."},
        // The cut counts the bytes as typed, not as shown.
        {"20 GBK pairs", to_gbk(twenty), to_gbk(twenty), twenty},
        {"21 GBK pairs", to_gbk(twenty + "１"), to_gbk(twenty) + "...", twenty + "..."},
        {"14 UTF-8 characters", thirteen + "１", to_gbk(thirteen) + "...", thirteen + "..."},
        // A code stands for the whole character, never cut.
        {"a code at the end", a39 + "\x1B", a39 + "<U+001B>", a39 + "<U+001B>"},
        {"a character for a code across the cut", a39 + "\xE2\x80\x8B", a39 + "...", a39 + "..."},
        {"41 controls", std::string(41, '\x01'), codes40 + "...", codes40 + "..."},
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
// iconv's character, and that character goes back to the same pair; a pair
// it reads as none is shown as its bytes. Each pair follows a full-width 0
// (A3 B0), which no UTF-8 holds: alone, C2 A1 would be valid UTF-8 and read
// as such. The ideographic space is the one blank of the area.
TEST(ShownToken, EveryPairOfTheAreaConvertsAsIconvReadsIt) {
    int converted = 0;
    for (int lead = 0xA1; lead <= 0xFE; ++lead) {
        for (int trail = 0xA1; trail <= 0xFE; ++trail) {
            const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
            const std::string utf8 = recode_or_empty(pair, "GBK", "UTF-8");
            const std::string shown = shown_token("\xA3\xB0" + pair, ENCODING_UTF8);
            if (utf8.empty() || utf8 == "?") {
                char code[7];
                std::snprintf(code, sizeof code, "<%02X%02X>", lead, trail);
                EXPECT_EQ(shown, std::string("０") + code) << std::hex << lead << " " << trail;
                continue;
            }
            if (utf8 == "\xE3\x80\x80") {
                EXPECT_EQ(shown, "０<U+3000>");
                continue;
            }
            if (utf8 == "\xE2\x80\x94") { // the em dash, which passes for '-'
                EXPECT_EQ(shown, "０<U+2014>");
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
