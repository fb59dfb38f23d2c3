// The exact part: matrices typed as text and their exact determinant and
// inverse, the texts of exact values, the relative error, and the entries'
// exact values. The expected values come from Python's fractions, not from
// the program.
#include "exact/adjugate.h"
#include "exact/exact_part.h"
#include "exact/relative_error.h"
#include "exact/remainders.h"
#include "platform/memory.h"
#include "rational/decimal.h"
#include "rational/estimate.h"
#include "rational/exact_text.h"
#include "streams/output.h"
#include "text/texts.h"

#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// A part as one line: the outcome, then the determinant and the inverse's rows
// parted by " / ", a rounded value marked with "~".
std::string rendered(const ExactPart& part, std::int32_t n) {
    const auto value = [](const ExactText& t) { return (t.approximate ? "~" : "") + t.text; };
    switch (part.outcome) {
    case EXACT_TOO_LARGE:
        return "too large";
    case EXACT_TOO_LONG:
        return "too much memory";
    case EXACT_SINGULAR:
        return "singular " + value(part.determinant);
    case EXACT_SOLVED:
        break;
    }
    std::string text = value(part.determinant);
    for (std::int32_t k = 0; k < n * n; ++k)
        text += (k % n == 0 ? " / " : " ") + value(part.inverse[k]);
    return text;
}

// The tokens as the dialogue reads them; each is an entry.
std::vector<EntryText> read_entries(const std::vector<std::string>& tokens) {
    std::vector<EntryText> entries(tokens.size());
    for (std::size_t k = 0; k < tokens.size(); ++k)
        EXPECT_EQ(parse_entry(tokens[k], entries[k]), ENTRY_NUMBER) << tokens[k];
    return entries;
}

std::string solved(const std::vector<std::string>& typed) {
    std::int32_t n = 0;
    while (n * n < static_cast<std::int32_t>(typed.size()))
        ++n;
    return rendered(exact_part(n, read_entries(typed), std::vector<float>(typed.size())), n);
}

TEST(ExactPart, DeterminantAndInverseOfTheMatrixAsTyped) {
    const struct {
        std::vector<std::string> typed; // row by row
        const char* expected;
    } cases[] = {
        {{"1", "2", "3", "4"}, "-2 / -2 1 / 3/2 -1/2"},
        {{"0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "1.0"},
         "-3/1000 / -20/3 -40/3 10 / -20/3 110/3 -20 / 10 -20 10"},
        {{"1", "2", "2", "4"}, "singular 0"},
        {{"100", "10.1", "300", "30.3"}, "singular 0"},                // not so in single precision
        {{"1", "2", "3", "4", "5", "6", "7", "8", "9"}, "singular 0"}, // rank 2
        {{"0", "0", "0", "0"}, "singular 0"},
        // No row exchange in the listing, a 2 % error there; none here.
        {{"2e-6", "1", "1", "1"},
         "-499999/500000 / -500000/499999 500000/499999 / 500000/499999 -1/499999"},
        // Below the listing's absolute zero threshold, and just as exact.
        {{"2e-6", "1e-6", "1e-6", "2e-6"},
         "3/1000000000000 / 2000000/3 -1000000/3 / -1000000/3 2000000/3"},
        {{"1e39"}, "1e+39 / 1e-39"},                     // an infinity in single precision
        {{"3.000000000000000001"}, "~3 / ~0.333333333"}, // more than 20 characters
        {{"7", "2", "3", "0.1234567"},
         "-51358031/10000000 / -1234567/51358031 20000000/51358031 / 30000000/51358031 "
         "-70000000/51358031"},
        // Zero pivots: the rows are taken in another order.
        {{"0", "1", "1", "0"}, "-1 / 0 1 / 1 0"},
        {{"0", "2", "1", "0", "1", "3", "4", "0", "-0"}, "20 / 0 0 1/4 / 3/5 -1/5 0 / -1/5 2/5 0"},
        // Typed fractions, with decimals and in other than lowest terms.
        {{"1/3", "1/2", "-2/5", "+7/4"}, "47/60 / 105/47 -30/47 / 24/47 20/47"},
        {{"0.5", "1/3", "2/7", "1e-2"}, "-379/4200 / -42/379 1400/379 / 1200/379 -2100/379"},
        {{"2/4", "0", "0", "30/4"}, "15/4 / 2 0 / 0 2/15"},
        {{"10/3", "1", "0", "-1/700"}, "-1/210 / 3/10 210 / 0 -700"},
        {{"1/" + std::string(4000, '3')}, "too much memory"},
        // Too large for the numbers' bound, by the estimate alone.
        {{"1e-4000"}, "too much memory"},
        {{"1e-1300", "1", "1", "1"}, "too much memory"},
        {{"1e-1000", "1", "1", "1"}, "~-1 / ~-1 ~1 / ~1 ~-1e-1000"},
        {{"1e999999999999999999999", "0", "0", "1"}, "too much memory"},
        // Determinants that the first primes below 2^28 divide: those primes
        // are passed over, and the matrices are not singular.
        {{"268435399"}, "268435399 / 1/268435399"},
        {{"268435399", "1", "0", "1"}, "268435399 / 1/268435399 -1/268435399 / 0 1"},
        {{"268435399", "0", "0", "-268435367"},
         "-72057554846356433 / 1/268435399 0 / 0 -1/268435367"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(solved(c.typed), c.expected) << c.typed[0];
}

TEST(ExactPart, FullWidthFormsAreTheirAsciiTwins) {
    const std::vector<std::string> ascii = {"1", "-2.5", "+1e-3", "2E3"};
    // １ －２．５ ＋１ｅ－３ ２Ｅ３, in UTF-8 and in GBK
    const std::vector<std::string> utf8 = {
        "\xEF\xBC\x91", "\xEF\xBC\x8D\xEF\xBC\x92\xEF\xBC\x8E\xEF\xBC\x95",
        "\xEF\xBC\x8B\xEF\xBC\x91\xEF\xBD\x85\xEF\xBC\x8D\xEF\xBC\x93",
        "\xEF\xBC\x92\xEF\xBC\xA5\xEF\xBC\x93"};
    const std::vector<std::string> gbk = {"\xA3\xB1", "\xA3\xAD\xA3\xB2\xA3\xAE\xA3\xB5",
                                          "\xA3\xAB\xA3\xB1\xA3\xE5\xA3\xAD\xA3\xB3",
                                          "\xA3\xB2\xA3\xC5\xA3\xB3"};
    const std::string expected = "800001/400 / 800000/800001 1000/800001 / "
                                 "-2/4000005 400/800001";
    EXPECT_EQ(solved(ascii), expected);
    EXPECT_EQ(solved(utf8), expected);
    EXPECT_EQ(solved(gbk), expected);
}

TEST(ExactPart, DimensionsAboveTheBoundAreNotLookedAt) {
    const std::int32_t n = exact_dimension_max + 1;
    EXPECT_EQ(exact_part(n, {}, {}).outcome, EXACT_TOO_LARGE);
    const std::int32_t m = exact_dimension_max;
    std::vector<std::string> identity(m * m, "0");
    for (std::int32_t i = 0; i < m; ++i)
        identity[i * m + i] = std::string(1, '1');
    EXPECT_EQ(exact_part(m, read_entries(identity), std::vector<float>(m * m)).outcome,
              EXACT_SOLVED);
}

// The page's largest dimension with entries of six significant digits is
// within the size bounds.
TEST(ExactPart, SixDigitEntriesAtTheLargestDimensionAreAdmitted) {
    const std::int32_t n = exact_dimension_max;
    const std::vector<Decimal> entries(static_cast<std::size_t>(n) * n,
                                       decimal_of(read_entries({"-9.99999"})[0]));
    const ExactSize size = estimate_size(n, entries);
    EXPECT_LE(size.number_bits, exact_number_bits_max);
    EXPECT_LE(size.bytes, exact_bytes_max);
}

// The bytes write_exact_part writes for `part`, in GBK.
std::string written(std::int32_t n, const ExactPart& part) {
    memory_platform_load({});
    const auto out = std::make_unique<Writer>();
    out_reset(*out, {ENCODING_GBK, ENCODING_GBK}, false);
    write_exact_part(*out, n, part);
    out_flush(*out);
    return memory_platform_output();
}

// The four layouts, blanks and line ends included; the texts' characters are
// checked against their UTF-8 twins in texts_test.
TEST(ExactPart, WrittenAfterTheResultBlock) {
    const std::string rule = " ######################## \n";
    const auto line = [](Text id) { return std::string(text_in(id, ENCODING_GBK)) + "\n"; };
    const std::string determinant(text_in(TEXT_EXACT_DETERMINANT, ENCODING_GBK));
    ExactPart part;
    part.outcome = EXACT_SOLVED;
    part.determinant = {false, "-2"};
    part.inverse = {{false, "-2"}, {false, "1"}, {false, "3/2"}, {true, "-0.5"}};
    part.error = "1e-07";
    EXPECT_EQ(written(2, part),
              line(TEXT_EXACT_TITLE) + determinant + "-2\n" + line(TEXT_EXACT_INVERSE) +
                  "-2   1   \n3/2   \xA1\xD6-0.5   \n" +
                  std::string(text_in(TEXT_EXACT_ERROR, ENCODING_GBK)) + "1e-07\n" + rule);
    part.outcome = EXACT_SINGULAR;
    part.determinant = {false, "0"};
    EXPECT_EQ(written(2, part),
              line(TEXT_EXACT_TITLE) + determinant + "0\n" + line(TEXT_EXACT_SINGULAR) + rule);
    part.outcome = EXACT_TOO_LARGE;
    // " 维数大于 100，不作精确计算 "
    EXPECT_EQ(written(101, part), " \xCE\xAC\xCA\xFD\xB4\xF3\xD3\xDA 100\xA3\xAC\xB2\xBB\xD7\xF7"
                                  "\xBE\xAB\xC8\xB7\xBC\xC6\xCB\xE3 \n" +
                                      rule);
    part.outcome = EXACT_TOO_LONG;
    EXPECT_EQ(written(2, part), line(TEXT_EXACT_TOO_LONG) + rule);
}

UnreducedFraction ratio(const char* numerator, const char* denominator) {
    return {BigInt(numerator), BigInt(denominator)};
}

TEST(ExactText, ShortFractionsInLowestTermsElseRoundedToNineDigits) {
    const struct {
        UnreducedFraction value;
        const char* expected; // a rounded value marked with "~"
    } cases[] = {
        {ratio("0", "7"), "0"},
        {ratio("-6", "4"), "-3/2"},
        {ratio("-2000000000000000000000000000000", "4000000000000000000000000000000"), "-1/2"},
        {ratio("99999999999999999999", "1"), "99999999999999999999"}, // 20 characters
        {ratio("-9999999999999999999", "1"), "-9999999999999999999"},
        {ratio("100000000000000000000", "1"), "1e+20"}, // 21 characters, 1 10^20
        {ratio("-1", "1000000000000000000"), "-1e-18"}, // 22 characters
        {ratio("1", "30000000000000000000"), "~3.33333333e-20"},
        {ratio("1999999999", "200000000"), "1999999999/200000000"}, // 20 characters
        {ratio("1999999999", "2000000000"), "9.999999995e-01"},     // 21 characters, m 10^k
        {ratio("6666666666", "6666666667"), "~1"},                  // rounds up to 1
        {ratio("-20000000000000000000000000", "3"), "~-6.66666667e+24"},
    };
    for (const auto& c : cases) {
        const ExactText t = exact_text(c.value);
        EXPECT_EQ((t.approximate ? "~" : "") + t.text, c.expected) << c.expected;
    }
}

TEST(ExactText, SignificantDigitsInTheLayoutOfPercentG) {
    const BigInt ten_400 = boost::multiprecision::pow(BigInt(10), 400);
    const struct {
        BigInt numerator;
        BigInt denominator;
        int digits;
        const char* expected;
    } cases[] = {
        {0, 1, 6, "0"},
        {1, 10000000, 6, "1e-07"},
        {1, 10000, 6, "0.0001"},
        {1, 100000, 6, "1e-05"},
        {123456, 1, 6, "123456"},
        {1234567, 1, 6, "1.23457e+06"},
        {-1, 2, 6, "-0.5"},
        {1, 3, 6, "0.333333"},
        {1, ten_400, 9, "1e-400"},
        {15 * ten_400, 10, 9, "1.5e+400"},
        {999999500, 1, 6, "1e+09"},
        {9999995, 10, 6, "1e+06"},
        {9999985, 10, 6, "999998"},
        {BigInt("9999999995"), BigInt("1000000000"), 9, "10"},           // the tie goes up, to even
        {BigInt("1234567885"), BigInt("10000000000"), 9, "0.123456788"}, // the tie stays
    };
    for (const auto& c : cases)
        EXPECT_EQ(significant_text(c.numerator, c.denominator, c.digits), c.expected) << c.expected;
}

TEST(ExactText, DecimalsOfAtMostSeventeenDigitsExactlyInScientificForm) {
    const BigInt ten_40 = power_of_ten(40);
    const BigInt ten_4000 = power_of_ten(4000);
    const struct {
        UnreducedFraction value;
        const char* expected; // a rounded value marked with "~"
    } cases[] = {
        {{power_of_ten(39), 1}, "1e+39"},
        {{1, power_of_ten(39)}, "1e-39"},
        {{-3, 3 * power_of_ten(39)}, "-1e-39"}, // not in lowest terms
        {{-25, power_of_ten(8)}, "-1/4000000"}, // -2.5e-07: the short fraction wins
        {{-25, power_of_ten(28)}, "-2.5e-27"},
        {{BigInt("12345678901234567"), ten_40}, "1.2345678901234567e-24"}, // 17 digits
        {{BigInt("123456789012345678"), ten_40}, "~1.23456789e-23"},       // 18 digits
        {{BigInt("100000000000000001"), ten_40}, "~1e-23"},                // 18 digits, near 17
        {{BigInt("123456789012345") * power_of_ten(26), 1}, "1.23456789012345e+40"},
        {{BigInt("99999999999999999") * power_of_ten(5), 1}, "9.9999999999999999e+21"},
        {{BigInt("99999999999999999999999"), 1}, "~1e+23"}, // 23 digits
        {{BigInt("100000000000000000000"), BigInt("300000000000000000001")}, "~0.333333333"},
        {{BigInt("300000000000000000000000001"), 3 * power_of_ten(30)}, "~0.0001"}, // near 1e-04
        {{1000, 1}, "1000"},
        {{1, 8}, "1/8"},
        {{1, 1024}, "1/1024"},
        {{1, 1024 * power_of_ten(20)}, "9.765625e-24"}, // 2^-10 10^-20, 7 digits
        {{1, BigInt(1) << 60}, "~8.67361738e-19"},      // 2^-60: 5^60 has 42 digits
        {{1, ten_4000}, "1e-4000"},
        {{7, 3 * ten_4000}, "~2.33333333e-4000"},
        {{-3, power_of_ten(20000)}, "-3e-20000"}, // beyond the approximation's scale
        {{power_of_ten(20000), 3}, "~3.33333333e+19999"},
    };
    for (const auto& c : cases) {
        const ExactText t = exact_text(c.value);
        EXPECT_EQ((t.approximate ? "~" : "") + t.text, c.expected) << c.expected;
    }
}

// m 10^k with m of 1 to 18 digits in terms with a common factor, seeded: in
// scientific form with all of m's digits up to 17, rounded with 18, unless
// the short fraction takes it; and each times 1 + 1/(7 10^j), j from 17 to
// 30, near it (from j = 20 within the approximation's error of it) but no
// such value, rounded.
TEST(ExactText, DecimalsFoundAtAnyScaleFromTheirApproximation) {
    std::mt19937_64 random(2024);
    for (int i = 0; i < 4000; ++i) {
        const auto length = static_cast<std::size_t>(1 + random() % 18);
        std::string digits;
        while (digits.size() < length)
            digits += static_cast<char>('0' + random() % 10);
        digits.front() = static_cast<char>('1' + random() % 9);
        digits.back() = static_cast<char>('1' + random() % 9);
        const auto k = static_cast<std::int64_t>(i % 2 ? random() % 81 : random() % 4001) -
                       (i % 2 ? 40 : 2000);
        const BigInt common = random() % 2 ? BigInt(1) : BigInt(random()) * random() + 1;
        const bool negative = random() % 2;
        BigInt numerator = BigInt(digits) * common * (negative ? -1 : 1);
        BigInt denominator = common;
        (k >= 0 ? numerator : denominator) *= power_of_ten(k >= 0 ? k : -k);

        std::string expected = (negative ? "-" : "") + digits.substr(0, 1);
        if (length > 1)
            expected += "." + digits.substr(1);
        const std::int64_t exponent = k + static_cast<std::int64_t>(length) - 1;
        const std::string power = std::to_string(exponent < 0 ? -exponent : exponent);
        expected += (exponent < 0 ? "e-" : "e+") + std::string(power.size() < 2, '0') + power;
        const std::string fraction = Fraction(numerator, denominator).str();
        if (fraction.size() <= fraction_text_max)
            expected = fraction;
        else if (length > decimal_digits_max)
            expected = "~";
        const ExactText t = exact_text({numerator, denominator});
        EXPECT_EQ(t.approximate ? "~" : t.text, expected) << digits << "e" << k;

        const BigInt near = 7 * power_of_ten(static_cast<std::int64_t>(random() % 14) + 17);
        EXPECT_TRUE(exact_text({numerator * (near + 1), denominator * near}).approximate)
            << digits << "e" << k;
    }
}

TEST(RelativeError, LargestDifferenceOverLargestExactEntry) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const auto error = [](const std::vector<float>& shown,
                          const std::vector<UnreducedFraction>& exact) {
        const std::optional<UnreducedFraction> e = relative_error(shown, exact);
        return e ? significant_text(e->numerator, e->denominator, error_digits) : "no value";
    };
    EXPECT_EQ(error({1.5f, -0.5f}, {ratio("3", "2"), ratio("-1", "2")}), "0");
    // The float nearest to a third is 2^-25 / 3 above it.
    EXPECT_EQ(error({1.0f / 3}, {ratio("1", "3")}), "2.98023e-08");
    // The largest difference and the largest entry come from different
    // entries: 1e-6 over 2.
    EXPECT_EQ(error({0, 2}, {ratio("1", "1000000"), ratio("2", "1")}), "5e-07");
    EXPECT_EQ(error({-1.02191997f, 1}, {ratio("-500000", "499999"), ratio("500000", "499999")}),
              "0.0219179");
    // Exact values below a double's normal range: compared exactly, all of them.
    const std::string tiny = "1" + std::string(310, '0');
    EXPECT_EQ(error({0, 0}, {ratio("1", tiny.c_str()), ratio("-3", tiny.c_str())}), "1");
    // A result holding an infinity or a NaN is no approximation of the inverse.
    EXPECT_EQ(error({1, inf}, {ratio("1", "1"), ratio("1", "1")}), "no value");
    EXPECT_EQ(error({nan, 0}, {ratio("1", "1"), ratio("1", "1")}), "no value");
    // The exact part writes it as "inf".
    EXPECT_EQ(exact_part(1, read_entries({"1"}), {inf}).error, "inf");
    EXPECT_EQ(exact_part(1, read_entries({"2"}), {0.5f}).error, "0");
}

// Small primes, whose products are exact in a double: the pieces of the
// solve on cases worked out by hand.
Modulus small_prime(Residue p) {
    return {p, 1.0 / p, 0};
}

TEST(Modular, InverseAndDotProduct) {
    const Modulus seven = small_prime(7);
    const Residue inverses[7] = {0, 1, 4, 5, 2, 3, 6}; // 3 * 5 = 15 = 2 * 7 + 1
    for (Residue a = 1; a < 7; ++a)
        EXPECT_EQ(nmod_inv(a, seven), inverses[a]) << a;
    const Residue a[] = {1, 2, 3, 4, 5, 6};
    const Residue b[] = {6, 5, 4, 3, 2, 1};
    EXPECT_EQ(nmod_dot(a, b, 6, seven), 0u); // 56 = 8 * 7
    EXPECT_EQ(nmod_dot(a, b, 2, seven), 2u); // 16
    // More terms than one sum holds: 300 (p - 1)^2 = 300 modulo p.
    const Modulus m = nmod_prime(0);
    EXPECT_EQ(m.p, 268435399u);
    EXPECT_EQ(nmod_prime(3).p, 268435337u);
    const std::vector<Residue> largest(300, m.p - 1);
    EXPECT_EQ(nmod_dot(largest.data(), largest.data(), 300, m), 300u);
    EXPECT_EQ(nmod_inv(2, m), 134217700u);
}

TEST(Modular, AdjugateAndDeterminantModuloAPrime) {
    const struct {
        Residue p;
        std::vector<Residue> b;        // row by row
        std::vector<Residue> expected; // the adjugate row by row, then the determinant; none: 0
    } cases[] = {
        // det -2, adjugate [4 -2; -3 1]
        {7, {1, 2, 3, 4}, {4, 5, 4, 1, 5}},
        // A zero pivot: det -1, adjugate [0 -1; -1 0]
        {7, {0, 1, 1, 0}, {0, 6, 6, 0, 6}},
        // det -1, adjugate minus the inverse [0 0 1; -2 1 3; 3 -1 -5]
        {11, {2, 1, 1, 1, 3, 2, 1, 0, 0}, {0, 0, 10, 2, 10, 8, 8, 1, 5, 10}},
        // [7 0; 0 1]: det 7, regular over the integers, singular modulo 7
        {7, {0, 0, 0, 1}, {}},
        {13, {1, 2, 2, 4}, {}},
    };
    for (const auto& c : cases) {
        const auto n = static_cast<std::int32_t>(c.b.size() == 4 ? 2 : 3);
        std::vector<Residue> out(c.b.size() + 1);
        const bool regular = adjugate_modulo(n, c.b.data(), small_prime(c.p), out.data());
        EXPECT_EQ(regular, !c.expected.empty()) << c.p;
        if (regular) {
            EXPECT_EQ(out, c.expected) << c.p;
        }
    }
}

TEST(Modular, ChineseRemaindersOfLeastMagnitude) {
    // Modulo 7 and 11 (77): each column one integer, from -38 to 38.
    const std::vector<Modulus> moduli = {small_prime(7), small_prime(11)};
    std::vector<Residue> residues = {3,  4, 3, 4, 0, 1, //
                                     10, 1, 5, 6, 0, 1};
    const std::vector<BigInt> values = chinese_remainders(moduli, residues, 6);
    EXPECT_EQ(values, (std::vector<BigInt>{10, -10, 38, -38, 0, 1}));
}

// The digits cross the 19-digit groups the text is made of, and zeros
// stand inside a group and at its front.
TEST(BigInteger, DecimalTextAcrossItsGroups) {
    const char* const cases[] = {
        "0",
        "7",
        "-1",
        "9999999999999999999",
        "10000000000000000000",
        "-10000000000000000000",
        "100000000000000000000000000000000000000005",
        "-123456789012345678901234567890123456789",
    };
    for (const char* text : cases)
        EXPECT_EQ(decimal_text(BigInt(text)), text);
    const BigInt large = power_of_ten(400) - 1;
    EXPECT_EQ(decimal_text(large), std::string(400, '9'));
}

TEST(Decimal, EntriesTakenExactly) {
    const struct {
        const char* text;
        const char* digits;
        std::int64_t exponent;
    } cases[] = {
        {"0.1", "1", -1},
        {"1e39", "1", 39},
        {"-2.50", "-25", -1},
        {"+.5", "5", -1},
        {"5.", "5", 0},
        {"100", "1", 2},
        {"12.5e-3", "125", -4},
        {"0", "0", 0},
        {"-0.000e5", "0", 0},
        {"1E-4000", "1", -4000},
        {"000123.4500", "12345", -2},
        {"1e99999999999999999999", "1", decimal_exponent_max},
        {"-1e-99999999999999999999", "-1", -decimal_exponent_max},
    };
    for (const auto& c : cases) {
        EntryText entry;
        ASSERT_EQ(parse_entry(c.text, entry), ENTRY_NUMBER) << c.text;
        const Decimal d = decimal_of(entry);
        EXPECT_EQ(d.digits, BigInt(c.digits)) << c.text;
        EXPECT_EQ(d.exponent, c.exponent) << c.text;
    }
}

} // namespace
