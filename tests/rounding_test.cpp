// The texts of exact values on generated inputs, against a rounding of the
// test's own in plain integer arithmetic: values a hair's breadth either side
// of a decimal tie or of a power of ten, where significant_text's fast path
// must see that its approximation cannot tell and round exactly instead; and
// short fractions, and their near neighbours, in other than lowest terms.
// Each generator is seeded (std::mt19937_64, whose output the standard fixes,
// so every runner draws the same cases) and takes well under a second.
#include "rational/exact_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

using Random = std::mt19937_64;

BigInt power_of_ten(std::int64_t k) {
    return boost::multiprecision::pow(BigInt(10), static_cast<unsigned>(k));
}

// A random integer of exactly `bits` bits (1 for none), odd.
BigInt odd_integer(Random& random, unsigned bits) {
    std::vector<std::uint64_t> words(bits / 64 + 1);
    for (std::uint64_t& word : words)
        word = random();
    BigInt x;
    boost::multiprecision::import_bits(x, words.begin(), words.end());
    x >>= words.size() * 64 - bits;
    boost::multiprecision::bit_set(x, bits - 1);
    boost::multiprecision::bit_set(x, 0);
    return x;
}

// a / b (b > 0) rounded once to `digits` (at most 15) significant digits,
// ties to even, as %.<digits>g writes it: the digits by long division, the
// layout by printf from their decimal text, which a double keeps for up to 15
// digits. For values between 1e-290 and 1e290.
std::string rounded_reference(const BigInt& a, const BigInt& b, int digits) {
    if (a == 0)
        return "0";
    const BigInt magnitude = abs(a);
    // The exponent e with 10^e <= |a| / b < 10^(e+1), from the lengths of
    // their decimal texts, then put right.
    const auto at_least = [&](std::int64_t e) {
        return e >= 0 ? magnitude >= b * power_of_ten(e) : magnitude * power_of_ten(-e) >= b;
    };
    auto e = static_cast<std::int64_t>(magnitude.str().size()) -
             static_cast<std::int64_t>(b.str().size());
    while (!at_least(e))
        --e;
    while (at_least(e + 1))
        ++e;
    const std::int64_t shift = digits - 1 - e;
    const BigInt numerator = shift >= 0 ? magnitude * power_of_ten(shift) : magnitude;
    const BigInt denominator = shift >= 0 ? b : b * power_of_ten(-shift);
    BigInt quotient = numerator / denominator;
    const BigInt twice_remainder = 2 * (numerator - quotient * denominator);
    if (twice_remainder > denominator || (twice_remainder == denominator && quotient % 2 == 1))
        ++quotient;
    if (quotient == power_of_ten(digits)) {
        quotient /= 10;
        ++e;
    }
    const std::string decimal = quotient.str() + "e" + std::to_string(e - digits + 1);
    char text[64];
    std::snprintf(text, sizeof text, "%.*g", digits, std::strtod(decimal.c_str(), nullptr));
    return (a < 0 ? "-" : "") + std::string(text);
}

// A value a relative 10^-45 above the tie at 0.9999995e-12, which rounds up
// to a power of ten, one as far below it, and the tie itself: with a margin
// of 4 in place of 32, the fast path rounds all three down.
TEST(NearTieRounding, HandWorkedTiesNextToAPowerOfTen) {
    const BigInt denominator = 3 * power_of_ten(57);
    const BigInt tie = BigInt("2999998500000000000000000000000000000000000000");
    EXPECT_EQ(significant_text(tie + 3, denominator, 6), "1e-12");
    EXPECT_EQ(significant_text(tie - 3, denominator, 6), "9.99999e-13");
    EXPECT_EQ(significant_text(-tie - 3, denominator, 6), "-1e-12");
    EXPECT_EQ(significant_text(tie, denominator, 6), "1e-12"); // the tie goes to even
}

// What one generated case is near.
enum Near { NEAR_TIE, NEAR_POWER_OF_TEN };

// A value near a tie at `digits` digits, or near a power of ten, of either
// sign, as a / b in other than lowest terms: both times an odd G of up to
// 307 bits, so that they are long and the approximation sees only their
// leading bits. Its relative distance from the tie is 0 (a tie itself) or
// 2^-k either way, for k from 40 (which the fast path decides) to 140 (far
// within its error); G has k + 8 bits or more, so that the distance is a
// whole number over b.
struct Generated {
    BigInt a;
    BigInt b;
    int digits;
};

Generated near_value(Random& random, Near near) {
    static const int digit_counts[] = {6, 9, 6, 9, 1, 2, 3, 12, 15};
    const int digits = digit_counts[random() % std::size(digit_counts)];
    const auto e = static_cast<std::int64_t>(random() % 91) - 45; // of the value
    // The tie as T / 2 10^-s, from d digits D: (2D + 1) 10^(e-d+1) / 2; or the
    // power of ten 10^e as 2 10^e / 2.
    BigInt doubled;
    std::int64_t s = e;
    if (near == NEAR_POWER_OF_TEN) {
        doubled = 2;
    } else {
        const auto low = static_cast<std::uint64_t>(power_of_ten(digits - 1));
        std::uint64_t d = low + random() % (9 * low);
        if (random() % 4 == 0)
            d = random() % 2 == 0 ? low : 10 * low - 1; // the first and the last ties of a decade
        doubled = 2 * BigInt(d) + 1;
        s = e - digits + 1;
    }
    const unsigned closeness = random() % 8 == 0 ? 0 : 40 + random() % 101;
    const BigInt g = odd_integer(random, closeness + 8 + random() % 160);
    BigInt a = doubled * g * (s > 0 ? power_of_ten(s) : BigInt(1));
    const BigInt b = 2 * g * (s < 0 ? power_of_ten(-s) : BigInt(1));
    if (closeness != 0) {
        const BigInt offset = a >> closeness;
        a += random() % 2 == 0 ? offset : BigInt(-offset);
    }
    return {random() % 2 == 0 ? a : BigInt(-a), b, digits};
}

// Seed 32, 20,000 values, half near ties and half near powers of ten, the
// value's decimal exponent from -45 to 45, so that the fast path scales by
// every power of ten it can (up to 10^27 either way) and leaves the rest. With
// round_quickly's margin at 4 in place of 32, 30 of them come out wrong; at
// 5, one.
TEST(NearTieRounding, SignificantTextIsTheExactRounding) {
    Random random(32);
    for (int k = 0; k < 20000; ++k) {
        const Generated v = near_value(random, k % 2 == 0 ? NEAR_TIE : NEAR_POWER_OF_TEN);
        ASSERT_EQ(significant_text(v.a, v.b, v.digits), rounded_reference(v.a, v.b, v.digits))
            << v.a << " / " << v.b << " to " << v.digits << " digits, case " << k;
    }
}

// p / q (in lowest terms, q > 0) written exactly in scientific form when it
// is m * 10^k with m of at most decimal_digits_max digits: q then has no
// prime factor but 2 and 5; "" otherwise.
std::string scientific_reference(const BigInt& p, const BigInt& q) {
    BigInt rest = q;
    std::int64_t shift = 0; // the value times 10^shift is an integer
    for (int twos = 0; rest % 2 == 0; ++twos, rest /= 2)
        shift = std::max<std::int64_t>(shift, twos + 1);
    for (int fives = 0; rest % 5 == 0; ++fives, rest /= 5)
        shift = std::max<std::int64_t>(shift, fives + 1);
    if (rest != 1)
        return "";
    std::string digits = (abs(p) * power_of_ten(shift) / q).str();
    std::int64_t exponent = static_cast<std::int64_t>(digits.size()) - 1 - shift;
    digits.erase(digits.find_last_not_of('0') + 1);
    if (digits.size() > static_cast<std::size_t>(decimal_digits_max))
        return "";
    std::string text = p < 0 ? "-" : "";
    text += digits.substr(0, 1);
    if (digits.size() > 1)
        text += "." + digits.substr(1);
    char exponent_text[32];
    std::snprintf(exponent_text, sizeof exponent_text, "e%+03lld",
                  static_cast<long long>(exponent));
    return text + exponent_text;
}

// The text exact_text must give p / q (in lowest terms, q > 0): the
// fraction when it takes at most fraction_text_max characters, else the
// value in scientific form when that is exact, else the value rounded to
// exact_digits and marked approximate.
std::string expected_text(const BigInt& p, const BigInt& q) {
    const std::string fraction = q == 1 ? p.str() : p.str() + "/" + q.str();
    if (fraction.size() <= fraction_text_max)
        return fraction;
    if (const std::string scientific = scientific_reference(p, q); !scientific.empty())
        return scientific;
    return "~" + rounded_reference(p, q, exact_digits);
}

// A random integer of `length` decimal digits.
BigInt decimal_integer(Random& random, std::int64_t length) {
    const BigInt low = power_of_ten(length - 1);
    return low + odd_integer(random, 400) % (9 * low);
}

// Seed 20, 4,000 fractions: p / q of 1 to 19 digits each and 13 to 21 in
// all as far as that allows (texts either side of fraction_text_max before
// p and q are put in lowest terms), of either sign, a fifth of them
// integers, numerator and denominator times an odd G of up to 300 bits; and
// next to each, (p H + 1) / (q H), H odd of 70 to 300 bits: a long fraction,
// which only rounds.
TEST(ShortFractions, GeneratedInOtherThanLowestTerms) {
    Random random(20);
    for (int k = 0; k < 4000; ++k) {
        const std::int64_t total = 13 + static_cast<std::int64_t>(random() % 9);
        const std::int64_t p_length = 1 + static_cast<std::int64_t>(random() % 19);
        const std::int64_t q_length = std::max<std::int64_t>(total - p_length, 1);
        BigInt p = decimal_integer(random, std::min<std::int64_t>(p_length, 19));
        BigInt q = random() % 5 == 0
                       ? BigInt(1)
                       : decimal_integer(random, std::min<std::int64_t>(q_length, 19));
        const BigInt common = boost::multiprecision::gcd(p, q);
        p /= common;
        q /= common;
        if (random() % 2 == 0)
            p = -p;
        const BigInt g = odd_integer(random, 1 + random() % 300);
        const auto shown = [](const ExactText& t) { return (t.approximate ? "~" : "") + t.text; };
        ASSERT_EQ(shown(exact_text({p * g, q * g})), expected_text(p, q)) << p << " / " << q;
        // (p h + 1) / (q h) in lowest terms has a denominator of at least h,
        // above 10^20.
        const BigInt h = odd_integer(random, 70 + random() % 230);
        const BigInt moved = p * h + 1;
        ASSERT_EQ(shown(exact_text({moved, q * h})),
                  "~" + rounded_reference(moved, q * h, exact_digits))
            << moved << " / " << q * h;
    }
}

} // namespace
