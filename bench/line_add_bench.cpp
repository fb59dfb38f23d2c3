// The row addition over the rows of a 200 x 200 inversion, 400 values wide,
// as the elimination calls it: time per value added.
#include "engine/engine.h"

#include <benchmark/benchmark.h>

namespace {

void BM_line_add(benchmark::State& state) {
    const std::size_t width = 400;
    Matrix m(2, Row(width));
    for (std::size_t k = 0; k < width; ++k) {
        m[0][k] = 1.0f + static_cast<float>(k) / 7;
        m[1][k] = 2.0f - static_cast<float>(k) / 3;
    }
    float factor = 1e-3f;
    for (auto _ : state) {
        line_add(m, 0, 1, factor);
        factor = -factor; // keeps the values from growing
        benchmark::ClobberMemory();
    }
    state.counters["time_per_value"] = benchmark::Counter(
        static_cast<double>(width),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_line_add);
