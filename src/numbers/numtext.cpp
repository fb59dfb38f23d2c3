// The number text without printf. Every listing value passes through here,
// so this is written for speed: tables made when the program is compiled give
// each binary exponent its decimal exponent and a fixed-point scale, two
// integer multiplications find the six significant digits of almost every
// float, and the text is assembled in a register, with the choices that vary
// from one listing value to the next made without branches. A subnormal, or a
// value too close to a rounding boundary for the fixed-point product to
// decide, is rounded exactly with wider integers. tools/numtext_check
// compares the result with printf for every float.
#include "numbers/numtext.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>

// The text is assembled in 64-bit words whose lowest byte comes first.
static_assert(std::endian::native == std::endian::little);

namespace {

__extension__ typedef unsigned __int128 uint128;

// ---- Exact rounding, also used to make the tables ----

constexpr uint128 power_of_five(int count) {
    uint128 power = 1;
    while (count-- > 0)
        power *= 5;
    return power;
}

// n / d rounded to the nearest integer, ties to even.
constexpr uint128 divide_rounding(uint128 n, uint128 d) {
    const uint128 quotient = n / d;
    const uint128 twice_remainder = 2 * (n % d);
    return quotient + (twice_remainder > d || (twice_remainder == d && quotient % 2 == 1));
}

// m * 2^twos * 10^p rounded to the nearest integer, ties to even: a quotient
// of integers, each negative power moved to the divisor. Neither may reach
// 2^128, which holds for the uses below.
constexpr uint128 round_scaled(uint128 m, int twos, int p) {
    twos += p; // 10^p = 2^p * 5^p
    uint128 numerator = m * (p >= 0 ? power_of_five(p) : 1);
    uint128 denominator = p >= 0 ? 1 : power_of_five(-p);
    if (twos >= 0)
        numerator <<= twos;
    else
        denominator <<= -twos;
    return divide_rounding(numerator, denominator);
}

// The positive finite float with the given bits is m * 2^e.
constexpr std::uint32_t significand(std::uint32_t bits) {
    return bits < 0x800000 ? bits : (bits & 0x7fffff) | 0x800000;
}
constexpr int binary_exponent(std::uint32_t bits) {
    return bits < 0x800000 ? -149 : static_cast<int>(bits >> 23) - 150;
}

// The positive finite float with the given bits times 10^p, rounded to an
// integer exactly; for results below 2^21, as here, the integers stay below
// 2^128.
constexpr std::uint32_t round_exactly(std::uint32_t bits, int p) {
    return static_cast<std::uint32_t>(round_scaled(significand(bits), binary_exponent(bits), p));
}

// floor(e * log10(2)) for the binary exponents of floats.
constexpr int floor_log10_pow2(int e) {
    return (e * 315653) >> 20;
}

// The decimal exponent of a positive finite float rounded to six digits:
// 10^k <= v < 2 * 10^(k+1) with k from the binary exponent, and k + 1 when
// the rounding reaches 10^(k+1).
constexpr int decimal_exponent_exactly(std::uint32_t bits) {
    const int k = floor_log10_pow2(binary_exponent(bits) +
                                   static_cast<int>(std::bit_width(significand(bits))) - 1);
    return k + (round_exactly(bits, 5 - k) > 999999);
}

// ---- Tables of the binary exponents ----

// The tables below are indexed by the biased exponent b of a normal float,
// whose values are m * 2^(b-150) with m from 2^23 up to 2^24, and give for
// each b that decimal exponent k for which 10^k <= v < 2 * 10^(k+1).

constexpr auto decimal_exponents = [] {
    std::array<int, 255> exponents{};
    for (int b = 1; b < 255; ++b)
        exponents[b] = floor_log10_pow2(b - 127);
    return exponents;
}();

// The bits of the least float that, rounded to six digits, reaches 10^(k+1):
// the floats of the binary exponent below it keep the decimal exponent k,
// those from it on have k + 1. Found by bisection with the exact rounding.
constexpr auto reach_bits = [] {
    std::array<std::uint32_t, 255> reach{};
    for (int b = 1; b < 255; ++b) {
        const std::uint32_t first = static_cast<std::uint32_t>(b) << 23;
        // From the last float below the binary exponent, which does not
        // reach, to the first above it, which is taken to: when no float of
        // the binary exponent reaches, that is the result.
        std::uint32_t below = first - 1;
        std::uint32_t reaching = first + 0x800000;
        while (reaching - below > 1) {
            const std::uint32_t middle = below + (reaching - below) / 2;
            const bool reaches = decimal_exponent_exactly(middle) > decimal_exponents[b];
            (reaches ? reaching : below) = middle;
        }
        reach[b] = reaching;
    }
    return reach;
}();

// The six digits come out of one product of m with a fixed-point scale of
// this many fraction bits: 2^(b-150) * 10^(2-k) for the exponent k, at index
// 2b, and 2^(b-150) * 10^(1-k) for k + 1, at 2b + 1. The product is then the
// value's six-digit integer divided by 1000: the upper three digits before
// the point, the lower three after it, and below 1000 it fits 64 bits.
constexpr int scale_fraction_bits = 54;
constexpr auto digit_scales = [] {
    std::array<std::uint64_t, 2 * 255> scales{};
    for (int b = 1; b < 255; ++b)
        for (int next = 0; next < 2; ++next)
            scales[2 * b + next] = static_cast<std::uint64_t>(
                round_scaled(1, b - 150 + scale_fraction_bits, 2 - decimal_exponents[b] - next));
    return scales;
}();

// ---- The text ----

// The three digits of each number below 1000 as characters in the low bytes
// of a word, the first in the lowest byte: "000" to "999".
constexpr auto digit_triples = [] {
    std::array<std::uint32_t, 1000> triples{};
    for (std::uint32_t n = 0; n < 1000; ++n)
        triples[n] = ('0' + n / 100) | ('0' + n / 10 % 10) << 8 | ('0' + n % 10) << 16;
    return triples;
}();

// The six digits, upper and lower three, as characters in the low six bytes
// of a word, the first digit in the lowest byte.
std::uint64_t digit_word(std::uint32_t upper, std::uint32_t lower) {
    return digit_triples[upper] | std::uint64_t{digit_triples[lower]} << 24;
}

// The writers below store whole words; the bytes they store past the end
// they return are scratch.

// Fixed notation, for the decimal exponents -4 to 5 (indexed from -4 below):
// "0.000123457", "0.5", "1.5", "12345.7", "123457". One pattern makes them
// all, in two stores: "0." and zeros, then from `start` on the whole digits,
// a filler byte and the other digits. Above 1 the filler is the point after
// the whole digits, dropped when no digit follows it; below 1 no digit is
// whole, and the filler is the point or a zero before the digits. Table
// lookups rather than comparisons keep the choice free of branches.
constexpr int fixed_start[] = {4, 3, 2, 1, 0, 0, 0, 0, 0, 0};
constexpr int fixed_whole[] = {0, 0, 0, 0, 1, 2, 3, 4, 5, 6};
constexpr auto fixed_whole_mask = [] {
    std::array<std::uint64_t, 10> masks{};
    for (int i = 0; i < 10; ++i)
        masks[i] = (std::uint64_t{1} << 8 * fixed_whole[i]) - 1;
    return masks;
}();
constexpr auto fixed_filler = [] {
    std::array<std::uint64_t, 10> fillers{};
    for (int i = 0; i < 10; ++i)
        fillers[i] = static_cast<std::uint64_t>(i < 3 ? '0' : '.') << 8 * fixed_whole[i];
    return fillers;
}();
// The length of the text, at 8 * index + the count of digits without
// trailing zeros.
constexpr auto fixed_length = [] {
    std::array<std::uint8_t, 80> lengths{};
    for (int i = 0; i < 10; ++i)
        for (int count = 1; count <= 6; ++count)
            lengths[8 * i + count] = static_cast<std::uint8_t>(
                fixed_start[i] + (count > fixed_whole[i] ? count + 1 : fixed_whole[i]));
    return lengths;
}();

char* write_fixed(std::uint64_t digits, int count, int exponent, char* out) {
    const int index = exponent + 4;
    const std::uint64_t whole_mask = fixed_whole_mask[index];
    const std::uint64_t text =
        (digits & whole_mask) | (digits & ~whole_mask) << 8 | fixed_filler[index];
    std::memcpy(out, "0.000000", 8);
    std::memcpy(out + fixed_start[index], &text, 8);
    return out + fixed_length[8 * index + count];
}

// Scientific notation, for any other decimal exponent, -45 to 38: "1e+07", "-1.17549e-38".
char* write_scientific(std::uint64_t digits, int count, int exponent, char* out) {
    const std::uint64_t text = (digits & 0xff) | std::uint64_t{'.'} << 8 | digits >> 8 << 16;
    std::memcpy(out, &text, 8);
    char* end = out + (count > 1 ? count + 1 : 1);
    end[0] = 'e';
    end[1] = exponent < 0 ? '-' : '+';
    const std::uint32_t exponent_digits = digit_triples[std::abs(exponent)] >> 8;
    std::memcpy(end + 2, &exponent_digits, 2);
    return end + 4;
}

// The text of a value from its six digits and decimal exponent.
char* write_digits(std::uint32_t upper, std::uint32_t lower, int exponent, char* out) {
    const std::uint64_t digits = digit_word(upper, lower);
    // The digits that remain when trailing zeros are dropped: up to the last
    // byte that is not '0' (the first never is).
    const int count = (static_cast<int>(std::bit_width((digits ^ 0x303030303030) | 1)) + 7) / 8;
    if (exponent < -4 || exponent > 5) [[unlikely]]
        return write_scientific(digits, count, exponent, out);
    return write_fixed(digits, count, exponent, out);
}

// The text of a subnormal, an infinity or a NaN, or of a positive finite
// float that the fixed-point product does not settle, rounded exactly; `out`
// is past the sign. Out of line, as it is seldom needed and would crowd the
// registers of the common path.
[[gnu::noinline]] char* write_exactly(std::uint32_t magnitude, char* out) {
    if (magnitude >= 0x7f800000) {
        std::memcpy(out, magnitude == 0x7f800000 ? "inf" : "nan", 3);
        return out + 3;
    }
    const int exponent = decimal_exponent_exactly(magnitude);
    const std::uint32_t n = round_exactly(magnitude, 5 - exponent);
    return write_digits(n / 1000, n % 1000, exponent, out);
}

// Writes the number text of `value` and returns its end. Inlined into both
// writers below, so that a run of values goes without a call per value.
[[gnu::always_inline]] inline char* write_number(float value, char* out) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    const std::uint32_t magnitude = bits & 0x7fffffff;
    // printf marks the sign of zeros and NaNs too.
    *out = '-';
    out += bits >> 31;
    if (magnitude == 0) {
        *out = '0';
        return out + 1;
    }
    const std::uint32_t b = magnitude >> 23;
    if (b - 1 >= 254) [[unlikely]] // a subnormal, an infinity or a NaN
        return write_exactly(magnitude, out);
    // 1 when the value reaches 10^(k+1), from the sign of the difference; a
    // comparison would become a branch, mispredicted as often as not.
    const std::uint32_t reaches_next = ((magnitude - reach_bits[b]) >> 31) ^ 1;
    const int exponent = decimal_exponents[b] + static_cast<int>(reaches_next);
    const std::uint64_t m = (magnitude & 0x7fffff) | 0x800000;
    // The value scaled to six whole digits, plus a half to round them, over
    // 1000; the fraction times 1000 gives the lower three digits.
    constexpr std::uint64_t one = std::uint64_t{1} << scale_fraction_bits;
    const std::uint64_t rounded = m * digit_scales[2 * b + reaches_next] + one / 2000;
    const std::uint64_t lower_fixed = (rounded & (one - 1)) * 1000;
    // The scale is rounded to at least 36 significant bits, so the digits
    // are within 2^-17 of the exact value: unless what is left below the
    // lower digits lies within 2^-16 of a whole, the exact value rounds to
    // the same digits.
    constexpr std::uint64_t undecided = one >> 16;
    if (((lower_fixed + undecided) & (one - 1)) < 2 * undecided) [[unlikely]]
        return write_exactly(magnitude, out);
    const auto upper = static_cast<std::uint32_t>(rounded >> scale_fraction_bits);
    const auto lower = static_cast<std::uint32_t>(lower_fixed >> scale_fraction_bits);
    return write_digits(upper, lower, exponent, out);
}

} // namespace

std::size_t number_text(float value, char* out) {
    return write_number(value, out) - out;
}

char* listing_texts(const float* first, const float* last, char* out) {
    for (; first != last; ++first) {
        out = write_number(*first, out);
        std::memcpy(out, "    ", 4); // the three blanks and one byte of scratch
        out += 3;
    }
    return out;
}
