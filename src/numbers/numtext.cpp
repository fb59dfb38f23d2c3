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

// ---- The table of the binary exponents ----

// The six digits come out of one product of the significand m with a
// fixed-point scale of this many fraction bits. The product is then the
// value's six-digit integer divided by 1000: the upper three digits before
// the point, the lower three after it, and below 1000 it fits 64 bits.
constexpr int scale_fraction_bits = 54;

// What the digits of the floats of one binary exponent need. The table is
// indexed by the biased exponent b of a normal float, whose values are
// m * 2^(b-150) with m from 2^23 up to 2^24, and gives for each b that
// decimal exponent k for which 10^k <= v < 2 * 10^(k+1).
struct Binade {
    std::uint64_t scale[2]; // 2^(b-150) * 10^(2-k), and 10^(1-k) for k + 1
    std::uint32_t reach;    // the bits of the least float that, rounded to six
                            // digits, reaches 10^(k+1): those from it on have
                            // the decimal exponent k + 1
    std::int32_t exponent;  // k
};

constexpr Binade make_binade(int b) {
    Binade binade{};
    binade.exponent = floor_log10_pow2(b - 127);
    for (int next = 0; next < 2; ++next)
        binade.scale[next] = static_cast<std::uint64_t>(
            round_scaled(1, b - 150 + scale_fraction_bits, 2 - binade.exponent - next));
    // Bisection with the exact rounding, from the last float below the
    // binary exponent, which does not reach, to the first above it, which is
    // taken to: when no float of the binary exponent reaches, that is the
    // result.
    const std::uint32_t first = static_cast<std::uint32_t>(b) << 23;
    std::uint32_t below = first - 1;
    std::uint32_t reaching = first + 0x800000;
    while (reaching - below > 1) {
        const std::uint32_t middle = below + (reaching - below) / 2;
        const bool reaches = decimal_exponent_exactly(middle) > binade.exponent;
        (reaches ? reaching : below) = middle;
    }
    binade.reach = reaching;
    return binade;
}

constexpr auto binades = [] {
    std::array<Binade, 255> table{};
    for (int b = 1; b < 255; ++b)
        table[b] = make_binade(b);
    return table;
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

// The layout of the six digits for each decimal exponent, -45 to 38, in one
// pattern of three stores: "0." and zeros; then from `start` on the whole
// digits, a filler byte and the other digits; then scientific notation's
// exponent, "e-05", or scratch bytes in fixed notation. Fixed notation, for
// the exponents -4 to 5, gives "0.000123457", "0.5", "1.5", "12345.7",
// "123457": above 1 the filler is the point after the whole digits, dropped
// when no digit follows it; below 1 no digit is whole, and the filler is the
// point or a zero before the digits. Scientific notation lays out the digits
// as fixed notation does for 1 to 10 ("1.5", "1"). A table rather than
// comparisons keeps the choice free of branches: listings mix the two
// notations wherever residues of the elimination are left.
struct Layout {
    std::uint64_t whole_mask;   // the bytes of the whole digits
    std::uint64_t filler;       // the filler, in the byte after them
    std::uint32_t exponent;     // "e-05" in scientific notation
    std::uint8_t start;         // where the whole digits go
    std::uint8_t exponent_size; // 4 in scientific notation, else 0
    std::uint8_t length[6];     // where the exponent goes, by the last digit
                                // written (0 to 5): the last that is not '0'
};

constexpr int exponent_min = -45;
constexpr int exponent_max = 38;

constexpr Layout make_layout(int exponent) {
    Layout layout{};
    int whole = 1;
    char filler = '.';
    if (exponent >= -4 && exponent <= 5) {
        whole = exponent < 0 ? 0 : exponent + 1;
        filler = exponent < -1 ? '0' : '.';
        layout.start = static_cast<std::uint8_t>(exponent < 0 ? -exponent : 0);
    } else {
        const int size = exponent < 0 ? -exponent : exponent;
        layout.exponent = 'e' | (exponent < 0 ? '-' : '+') << 8 | ('0' + size / 10) << 16 |
                          static_cast<std::uint32_t>('0' + size % 10) << 24;
        layout.exponent_size = 4;
    }
    layout.whole_mask = (std::uint64_t{1} << 8 * whole) - 1;
    layout.filler = static_cast<std::uint64_t>(filler) << 8 * whole;
    for (int last = 0; last < 6; ++last) {
        const int count = last + 1;
        layout.length[last] =
            static_cast<std::uint8_t>(layout.start + (count > whole ? count + 1 : whole));
    }
    return layout;
}

constexpr auto layouts = [] {
    std::array<Layout, exponent_max - exponent_min + 1> table{};
    for (int exponent = exponent_min; exponent <= exponent_max; ++exponent)
        table[exponent - exponent_min] = make_layout(exponent);
    return table;
}();

// The text of a value from its six digits, upper and lower three, and its
// decimal exponent. Stores whole words: up to 16 bytes from `out` may be
// written, past the end it returns.
[[gnu::always_inline]] inline char* write_digits(std::uint32_t upper, std::uint32_t lower,
                                                 int exponent, char* out) {
    const std::uint64_t digits = digit_word(upper, lower);
    // Trailing zeros are dropped: the digits end with the last byte that is
    // not '0' (the first never is), the byte of the highest bit that differs.
    const int last_digit =
        (static_cast<int>(std::bit_width((digits ^ 0x303030303030) | 1)) - 1) / 8;
    const Layout& layout = layouts[exponent - exponent_min];
    const std::uint64_t text =
        (digits & layout.whole_mask) | (digits & ~layout.whole_mask) << 8 | layout.filler;
    std::memcpy(out, "0.000000", 8);
    std::memcpy(out + layout.start, &text, 8);
    char* const end = out + layout.length[last_digit];
    std::memcpy(end, &layout.exponent, 4);
    return end + layout.exponent_size;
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
// writers below, so that a run of values goes without a call per value. The
// only branch that is often taken is the one for zeros, a fifth of a
// listing: they come in runs that a branch predictor follows, and the common
// path would cost them five times as much.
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
    const Binade& binade = binades[b];
    // 1 when the value reaches 10^(k+1), from the sign of the difference; a
    // comparison would become a branch, mispredicted as often as not.
    const std::uint32_t reaches_next = ((magnitude - binade.reach) >> 31) ^ 1;
    const int exponent = binade.exponent + static_cast<int>(reaches_next);
    const std::uint64_t m = (magnitude & 0x7fffff) | 0x800000;
    // The value scaled to six whole digits, plus a half to round them, over
    // 1000; the fraction times 1000 gives the lower three digits.
    constexpr std::uint64_t one = std::uint64_t{1} << scale_fraction_bits;
    const std::uint64_t rounded = m * binade.scale[reaches_next] + one / 2000;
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
        // The gap and one byte of scratch, in one store.
        static_assert(value_gap == "   ");
        std::memcpy(out, "    ", 4);
        out += value_gap.size();
    }
    return out;
}
