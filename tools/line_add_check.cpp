// Compares the row addition and the quotient with the same operations in the
// x87 unit's extended precision (a 64-bit significand), which is long double on
// x86-64: run by hand over 10^9 values and more, by CTest over a sample.
//
//   line_add_check [--count N] [--threads T] [--seed S]
//
// N values (default 10^6) in rows of 100, each row with one factor; of every
// eight rows six come from the first of three families, one from each other:
// - midpoint: a + x*b built to land on or next to a float midpoint, by the
//   factors (2^m + s) and (2^m - s), whose product 2^2m - s^2 leaves a tail
//   s^2 below a power of two, none or from 2^-46 of it upward; across the
//   whole float range, the subnormal grid and the midpoint above the largest
//   float included;
// - close: random operands whose product and addend lie within 30 binades of
//   each other, now and then a zero, an infinity, a NaN or an extreme value;
// - bits: random bit patterns, quiet NaNs of any payload among them.
// Each sum is checked within its row and alone, and each value also gives a
// quotient a / b. Prints, per family, the values checked, those that differ
// from the x87 result (listing the first few) and those where a sum merely
// rounded through double would differ; exits 1 on any difference.
#include "engine/engine.h"

#include <algorithm>
#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

static_assert(std::numeric_limits<long double>::digits == 64,
              "the reference is the x87 extended format of x86-64");

namespace {

std::uint32_t bits_of(float v) {
    return std::bit_cast<std::uint32_t>(v);
}

// ---- The reference ----

void x87_line_add(float* dst, const float* src, float x, std::size_t width) {
    const long double factor = x;
    for (std::size_t k = 0; k < width; ++k)
        dst[k] = static_cast<float>(dst[k] + factor * src[k]);
}

// The numerator is volatile so that the compiler, which knows the double
// rounding of a quotient to be harmless, cannot put a float division in its
// place: that would choose between two NaNs as SSE does, not as x87 does.
float x87_quotient(float numerator, float denominator) {
    const volatile long double wide_numerator = numerator;
    return static_cast<float>(wide_numerator / denominator);
}

// ---- Random operands ----

// splitmix64: one generator per row, seeded by the run's seed and the row.
struct Random {
    std::uint64_t state;
    std::uint64_t next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
        return z ^ (z >> 31);
    }
    // Uniform in [low, high].
    int between(int low, int high) {
        return low + static_cast<int>(next() % static_cast<std::uint64_t>(high - low + 1));
    }
    // A number of up to `bits` bits whose length is uniform: small ones as
    // often as large ones.
    std::uint64_t of_some_bits(int bits) {
        const int length = between(0, bits);
        return length == 0 ? 0 : (next() >> (64 - length)) | (std::uint64_t{1} << (length - 1));
    }
    bool chance(int one_in) {
        return next() % static_cast<std::uint64_t>(one_in) == 0;
    }
    float sign(float v) {
        return chance(2) ? -v : v;
    }
};

constexpr int row_width = 100;

struct Row3 {
    float x;
    float a[row_width];
    float b[row_width];
};

// An odd multiplier up to `limit` (exclusive), mostly small.
std::uint64_t odd_below(Random& random, std::uint64_t limit) {
    for (;;) {
        const std::uint64_t v = random.of_some_bits(6) | 1;
        if (v < limit)
            return v;
    }
}

// x = p0 (2^m + s) 2^ex for the row and b = q0 (2^m - s) 2^eb for each value,
// so that x*b = c 2^j (1 - s^2 2^-2m) with c = p0 q0 odd; a is a float whose
// unit is 2^(j+1), so a + c 2^j is a midpoint of its binade.
void make_midpoint_row(Random& random, Row3& row) {
    // Tails small enough to leave the sum in double on the midpoint need m of
    // 15 or more.
    const int m = random.chance(4) ? random.between(1, 14) : random.between(15, 23);
    const std::uint64_t s = random.of_some_bits(m) & ((std::uint64_t{1} << m) - 1);
    const std::uint64_t big = (std::uint64_t{1} << m) + s;
    const std::uint64_t small = (std::uint64_t{1} << m) - s;
    const std::uint64_t p0 = odd_below(random, (std::uint64_t{1} << 24) / big + 1);
    // With ex near -2m - 1, j may take any value from the subnormal grid to
    // the overflow.
    const int ex = random.chance(2)   ? std::clamp(-2 * m - 1 + random.between(-30, 30), -149, 104)
                   : random.chance(2) ? random.between(-149, 104)
                                      : random.between(-40, 40);
    row.x = random.sign(std::ldexp(static_cast<float>(p0 * big), ex));
    // j keeps both b and a within the floats.
    const int j_low = std::max(-150, ex + 2 * m - 149);
    const int j_high = std::min(103, ex + 2 * m + 104);
    for (int k = 0; k < row_width; ++k) {
        const std::uint64_t q0 = odd_below(random, (std::uint64_t{1} << 24) / small + 1);
        int j = random.between(j_low, j_high);
        if (random.chance(4)) // the ends of the range: subnormals, overflow
            j = random.chance(4) ? j_high : std::min(j_high, j_low + random.between(0, 1));
        std::uint64_t a_units = (std::uint64_t{1} << 23) | (random.next() >> 41);
        if (random.chance(8)) // the ends of a binade
            a_units = random.chance(2) ? (std::uint64_t{1} << 23) + random.between(0, 3)
                                       : (std::uint64_t{1} << 24) - 1 - random.between(0, 3);
        if (j == -150 && random.chance(2)) // a subnormal addend
            a_units = random.next() >> 41;
        row.a[k] = random.sign(std::ldexp(static_cast<float>(a_units), j + 1));
        row.b[k] = random.sign(std::ldexp(static_cast<float>(q0 * small), j - 2 * m - ex));
    }
}

float random_float(Random& random, int low_exponent, int high_exponent) {
    const float significand = 1 + static_cast<float>(random.next() >> 41) * 0x1p-23f;
    return random.sign(std::ldexp(significand, random.between(low_exponent, high_exponent)));
}

float now_and_then_special(Random& random, float v) {
    if (!random.chance(32))
        return v;
    constexpr float specials[] = {0.0f,
                                  std::numeric_limits<float>::infinity(),
                                  std::numeric_limits<float>::quiet_NaN(),
                                  std::numeric_limits<float>::max(),
                                  std::numeric_limits<float>::denorm_min(),
                                  std::numeric_limits<float>::min()};
    return random.sign(specials[random.next() % std::size(specials)]);
}

void make_close_row(Random& random, Row3& row) {
    const bool wide = random.chance(4);
    const float x = wide ? random_float(random, -149, 127) : random_float(random, -20, 20);
    const int x_exponent = std::ilogb(x);
    row.x = now_and_then_special(random, x);
    for (int k = 0; k < row_width; ++k) {
        const float b = wide ? random_float(random, -149, 127) : random_float(random, -60, 60);
        const int p_exponent = x_exponent + std::ilogb(b);
        const int a_exponent = std::clamp(p_exponent + random.between(-30, 30), -149, 127);
        row.b[k] = now_and_then_special(random, b);
        row.a[k] = now_and_then_special(random, random_float(random, a_exponent, a_exponent));
    }
}

// Random bit patterns; a NaN among them is made quiet. The program never holds
// a signalling NaN, and the x87 result for one depends on how the compiler
// loads it: one loaded into a register is quiet already, one taken straight
// from memory loses to a quiet NaN whatever the significands.
void make_bits_row(Random& random, Row3& row) {
    const auto any_float = [&random] {
        const float v = std::bit_cast<float>(static_cast<std::uint32_t>(random.next()));
        return std::isnan(v) ? std::bit_cast<float>(bits_of(v) | 0x00400000) : v;
    };
    row.x = any_float();
    for (int k = 0; k < row_width; ++k) {
        row.a[k] = any_float();
        row.b[k] = any_float();
    }
}

// ---- The run ----

enum Family { FAMILY_MIDPOINT, FAMILY_CLOSE, FAMILY_BITS, FAMILY_COUNT };
constexpr const char* family_names[] = {"midpoint", "close", "bits"};

struct Tally {
    std::uint64_t values[FAMILY_COUNT] = {};
    std::uint64_t differences[FAMILY_COUNT] = {};
    std::uint64_t double_differs[FAMILY_COUNT] = {};
    std::uint64_t quotient_differences[FAMILY_COUNT] = {};
};

std::mutex report_lock;
int reports_left = 10;

void report(const char* what, std::uint64_t row, float a, float x, float b, float got, float want) {
    const std::lock_guard<std::mutex> lock(report_lock);
    if (reports_left-- <= 0)
        return;
    std::printf("row %" PRIu64 " %s: a %a (%08x) x %a (%08x) b %a (%08x): got %08x, x87 %08x\n",
                row, what, a, bits_of(a), x, bits_of(x), b, bits_of(b), bits_of(got),
                bits_of(want));
}

// Checks a row of values both as one row, where a block is redone on the
// exact path when any of its values needs it, and one value at a time, where
// the test for that one value alone decides.
void check_row(std::uint64_t seed, std::uint64_t row_number, Matrix& m, Matrix& single,
               Tally& tally) {
    Random random{seed * 0x100000001B3 ^ row_number};
    Row3 row;
    const Family family = static_cast<Family>(
        row_number % 4 == 3 ? row_number % 8 == 3 ? FAMILY_CLOSE : FAMILY_BITS : FAMILY_MIDPOINT);
    if (family == FAMILY_MIDPOINT)
        make_midpoint_row(random, row);
    else if (family == FAMILY_CLOSE)
        make_close_row(random, row);
    else
        make_bits_row(random, row);

    std::copy_n(row.a, row_width, m[0].begin());
    std::copy_n(row.b, row_width, m[1].begin());
    line_add(m, 0, 1, row.x);
    float want[row_width];
    std::copy_n(row.a, row_width, want);
    x87_line_add(want, row.b, row.x, row_width);

    tally.values[family] += row_width;
    for (int k = 0; k < row_width; ++k) {
        const float a = row.a[k], b = row.b[k];
        const float through_double = static_cast<float>(a + static_cast<double>(row.x) * b);
        tally.double_differs[family] += bits_of(through_double) != bits_of(want[k]);
        single[0][0] = a;
        single[1][0] = b;
        line_add(single, 0, 1, row.x);
        if (bits_of(m[0][k]) != bits_of(want[k]) || bits_of(single[0][0]) != bits_of(want[k])) {
            ++tally.differences[family];
            report("sum", row_number, a, row.x, b,
                   bits_of(m[0][k]) != bits_of(want[k]) ? m[0][k] : single[0][0], want[k]);
        }
        const float q = quotient(a, b), q_want = x87_quotient(a, b);
        if (bits_of(q) != bits_of(q_want)) {
            ++tally.quotient_differences[family];
            report("quotient", row_number, a, 0.0f, b, q, q_want);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    std::uint64_t count = 1000000;
    unsigned threads = 2;
    std::uint64_t seed = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const std::uint64_t value = std::strtoull(argv[i + 1], nullptr, 10);
        if (option == "--count")
            count = value;
        else if (option == "--threads")
            threads = static_cast<unsigned>(std::max<std::uint64_t>(1, value));
        else if (option == "--seed")
            seed = value;
        else {
            std::fprintf(stderr, "usage: %s [--count N] [--threads T] [--seed S]\n", argv[0]);
            return 2;
        }
    }
    const std::uint64_t rows = (count + row_width - 1) / row_width;
    std::vector<Tally> tallies(threads);
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            Matrix m(2, Row(row_width));
            Matrix single(2, Row(1));
            for (std::uint64_t r = t; r < rows; r += threads)
                check_row(seed, r, m, single, tallies[t]);
        });
    for (std::thread& worker : workers)
        worker.join();

    Tally total;
    for (const Tally& tally : tallies)
        for (int f = 0; f < FAMILY_COUNT; ++f) {
            total.values[f] += tally.values[f];
            total.differences[f] += tally.differences[f];
            total.double_differs[f] += tally.double_differs[f];
            total.quotient_differences[f] += tally.quotient_differences[f];
        }
    std::uint64_t all_differences = 0;
    std::printf("%-9s %15s %12s %15s %20s\n", "family", "values", "differences", "through double",
                "quotient differences");
    for (int f = 0; f < FAMILY_COUNT; ++f) {
        std::printf("%-9s %15" PRIu64 " %12" PRIu64 " %15" PRIu64 " %20" PRIu64 "\n",
                    family_names[f], total.values[f], total.differences[f], total.double_differs[f],
                    total.quotient_differences[f]);
        all_differences += total.differences[f] + total.quotient_differences[f];
    }
    return all_differences == 0 ? 0 : 1;
}
