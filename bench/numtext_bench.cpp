// The number text side by side with the two library ways of writing the same
// bytes, printf("%.6g") and std::to_chars in general format, precision 6; and
// a listing's text copied from the memo of runs written before.
#include "numbers/listing_memo.h"
#include "numbers/numtext.h"

#include <benchmark/benchmark.h>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace {

// Values like those of a listing: both signs, magnitudes spread evenly over
// 1e-3 to 1e3, so the six digits are random and the point moves.
std::vector<float> matrix_like_values() {
    std::mt19937 random(4);
    std::uniform_real_distribution<double> decade(-3, 3);
    std::vector<float> values(4096);
    for (float& value : values)
        value = static_cast<float>(std::pow(10.0, decade(random)) * (random() % 2 ? 1 : -1));
    return values;
}

const std::vector<float> values = matrix_like_values();

// Writes every value, one after another, into one buffer, as a listing line
// is written, and reports the CPU time per value.
template <typename WriteText> void write_all(benchmark::State& state, WriteText write_text) {
    std::vector<char> line(values.size() * 32);
    for (auto _ : state) {
        char* end = line.data();
        for (const float value : values)
            end = write_text(value, end);
        benchmark::DoNotOptimize(end);
        benchmark::ClobberMemory();
    }
    state.counters["time_per_value"] = benchmark::Counter(
        static_cast<double>(values.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_number_text(benchmark::State& state) {
    write_all(state, [](float value, char* out) { return out + number_text(value, out); });
}

// The same values as the listings write them: a run of values in one call,
// each followed by three blanks.
void BM_listing_texts(benchmark::State& state) {
    std::vector<char> line(values.size() * listing_text_max);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            listing_texts(values.data(), values.data() + values.size(), line.data()));
        benchmark::ClobberMemory();
    }
    state.counters["time_per_value"] = benchmark::Counter(
        static_cast<double>(values.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The same values again and again in runs of 200, as a listing of a 200 x 200
// matrix repeats the rows it leaves alone: each run's text is copied from the
// memo.
void BM_listing_memo_copies(benchmark::State& state) {
    constexpr std::size_t run = 200;
    std::vector<char> line(values.size() * listing_text_max);
    ListingMemo memo;
    listing_memo_allow(memo, SIZE_MAX);
    for (auto _ : state) {
        listing_memo_begin(memo);
        char* end = line.data();
        for (std::size_t i = 0; i + run <= values.size(); i += run)
            end = listing_memo_texts(memo, values.data() + i, values.data() + i + run, end);
        benchmark::DoNotOptimize(end);
        benchmark::ClobberMemory();
    }
    listing_memo_reset(memo);
    state.counters["time_per_value"] = benchmark::Counter(
        static_cast<double>(values.size() / run * run),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_to_chars(benchmark::State& state) {
    write_all(state, [](float value, char* out) {
        return std::to_chars(out, out + 32, static_cast<double>(value), std::chars_format::general,
                             6)
            .ptr;
    });
}

void BM_snprintf(benchmark::State& state) {
    write_all(state, [](float value, char* out) {
        return out + std::snprintf(out, 32, "%.6g", static_cast<double>(value));
    });
}

} // namespace

BENCHMARK(BM_number_text);
BENCHMARK(BM_listing_texts);
BENCHMARK(BM_listing_memo_copies);
BENCHMARK(BM_to_chars);
BENCHMARK(BM_snprintf);
