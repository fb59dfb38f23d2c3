// The row addition over the rows of a 200 x 200 inversion, 400 values wide,
// as the elimination calls it: time per value added. Beside it the former
// loop in long double (x87 extended on x86-64), the speed it is held to, and
// the row addition where every block has to be redone on its exact path.
#include "engine/engine.h"

#include <benchmark/benchmark.h>

namespace {

constexpr std::size_t width = 400;

Matrix ordinary_rows() {
    Matrix m(2, Row(width));
    for (std::size_t k = 0; k < width; ++k) {
        m[0][k] = 1.0f + static_cast<float>(k) / 7;
        m[1][k] = 2.0f - static_cast<float>(k) / 3;
    }
    return m;
}

void count_values(benchmark::State& state) {
    state.counters["time_per_value"] = benchmark::Counter(
        static_cast<double>(width),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_line_add(benchmark::State& state) {
    Matrix m = ordinary_rows();
    float factor = 1e-3f;
    for (auto _ : state) {
        line_add(m, 0, 1, factor);
        factor = -factor; // keeps the values from growing
        benchmark::ClobberMemory();
    }
    count_values(state);
}

void long_double_line_add(Matrix& m, std::int32_t a, std::int32_t b, float x) {
    float* const dst = m[a].data();
    const float* const src = m[b].data();
    const long double factor = x;
    const std::size_t count = m[0].size();
    for (std::size_t k = 0; k < count; ++k)
        dst[k] = static_cast<float>(dst[k] + factor * src[k]);
}

void BM_line_add_long_double(benchmark::State& state) {
    Matrix m = ordinary_rows();
    float factor = 1e-3f;
    for (auto _ : state) {
        long_double_line_add(m, 0, 1, factor);
        factor = -factor;
        benchmark::ClobberMemory();
    }
    count_values(state);
}

// One sum in every block of 64 lands on a float midpoint, both when the row
// is added and when it is taken away again.
void BM_line_add_every_block_exact(benchmark::State& state) {
    Matrix m = ordinary_rows();
    for (std::size_t k = 0; k < width; k += 64) {
        m[0][k] = 0x1.000052p0f;
        m[1][k] = 0x1p-24f;
    }
    float factor = 1.0f;
    for (auto _ : state) {
        line_add(m, 0, 1, factor);
        factor = -factor;
        benchmark::ClobberMemory();
    }
    count_values(state);
}

} // namespace

BENCHMARK(BM_line_add);
BENCHMARK(BM_line_add_long_double);
BENCHMARK(BM_line_add_every_block_exact);
