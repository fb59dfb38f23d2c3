// The exact part alone, as the dialogue calls it after a result block: a
// random n x n matrix of three-digit decimals (d.dd with either sign), for
// n = 10, 50 and the largest dimension the part is made for.
#include "exact/exact_part.h"

#include <benchmark/benchmark.h>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<EntryText> three_digit_decimals(std::int32_t n) {
    std::mt19937 random(20240 + n);
    std::uniform_int_distribution<int> digits(100, 999);
    std::vector<EntryText> typed;
    for (std::int32_t k = 0; k < n * n; ++k) {
        const int d = digits(random);
        std::string entry = random() % 2 ? "-" : "";
        entry += static_cast<char>('0' + d / 100);
        entry += '.';
        entry += static_cast<char>('0' + d / 10 % 10);
        entry += static_cast<char>('0' + d % 10);
        typed.emplace_back();
        parse_entry(entry, typed.back());
    }
    return typed;
}

void BM_exact_part(benchmark::State& state) {
    const auto n = static_cast<std::int32_t>(state.range(0));
    const std::vector<EntryText> typed = three_digit_decimals(n);
    const std::vector<float> shown(typed.size(), 0.5f);
    for (auto _ : state) {
        const ExactPart part = exact_part(n, typed, shown);
        benchmark::DoNotOptimize(part.outcome);
    }
}
BENCHMARK(BM_exact_part)->Arg(10)->Arg(50)->Arg(exact_dimension_max)->Unit(benchmark::kMillisecond);

} // namespace
