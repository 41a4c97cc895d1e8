// Float text in (ParseNumber) and out (ConvertToString, Normal and Scientific) at 1000 to 60000 digits.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>

#include "float/zorvan.h"

namespace {

// Digits before the decimal separator of the benchmark texts, so that the Normal form is shown.
constexpr int kIntegerDigits = 10;
constexpr unsigned kSeed = 60000;

// A positional text of `digits` seeded random digits with the point after kIntegerDigits of them.
std::string DecimalText(int64_t digits) {
    std::mt19937 rng(kSeed);
    std::string text;
    text.reserve(static_cast<size_t>(digits) + 1);
    text.push_back(static_cast<char>('1' + rng() % 9));
    for (int64_t i = 1; i < digits; ++i) {
        if (i == kIntegerDigits) text.push_back('.');
        text.push_back(static_cast<char>('0' + rng() % 10));
    }
    return text;
}

void BM_ParseNumber(benchmark::State& state) {
    const std::string text = DecimalText(state.range(0));
    zorvan::TZorvan x(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(x.ParseNumber(text));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ConvertToString(benchmark::State& state, zorvan::TViewFormat format) {
    zorvan::TZorvan x(static_cast<int32_t>(state.range(0)));
    x.ParseNumber(DecimalText(state.range(0)));
    for (auto _ : state) {
        std::string text = x.ConvertToString(format);
        benchmark::DoNotOptimize(text);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ConvertNormal(benchmark::State& state) { BM_ConvertToString(state, zorvan::TViewFormat::Normal); }
void BM_ConvertScientific(benchmark::State& state) {
    BM_ConvertToString(state, zorvan::TViewFormat::Scientific);
}

BENCHMARK(BM_ParseNumber)->Arg(1000)->Arg(10000)->Arg(60000);
BENCHMARK(BM_ConvertNormal)->Arg(1000)->Arg(10000)->Arg(60000);
BENCHMARK(BM_ConvertScientific)->Arg(1000)->Arg(10000)->Arg(60000);

}  // namespace
