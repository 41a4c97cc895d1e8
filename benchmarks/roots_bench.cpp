// Google Benchmark cases of Sqrt, NRoot and IntPower with the fast paths and with the reference algorithms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>

#include "bench_support.h"
#include "float/algorithms.h"
#include "float/zorvan.h"

namespace {

using zorvan::TAlgorithms;
using zorvan::TAlgorithmScope;
using zorvan::TZorvan;
using zorvan::bench::TimeOnCopies;

TZorvan RandomNumber(int64_t digits, unsigned salt) { return zorvan::bench::RandomNumberNearOne(digits, salt); }

// range(0): digits; range(1): 0 fast path, 1 reference algorithm.
TAlgorithms Choice(const benchmark::State& state) {
    // The selector is compared with 0 alone, so any other second argument would pick the
    // reference; DigitsAndChoice registers just 0 and 1.
    return state.range(1) == 0 ? TAlgorithms::Fast : TAlgorithms::Reference;
}

// Registered with the digit count as its single argument, so it must not call Choice, which reads
// range(1).
void BM_RootsMultiply(benchmark::State& state) {
    const TZorvan y = RandomNumber(state.range(0), 2);
    TimeOnCopies(state, RandomNumber(state.range(0), 1), [&y](TZorvan& r) { r.Multiply(y); });
}

void BM_RootsSqrt(benchmark::State& state) {
    // The scope needs a name: an unnamed temporary would end at the semicolon, before TimeOnCopies
    // runs the operation.
    const TAlgorithmScope scope(Choice(state));
    const auto p = static_cast<int32_t>(state.range(0));
    TimeOnCopies(state, RandomNumber(state.range(0), 5), [p](TZorvan& r) { r.Sqrt(p); });
}

void BM_RootsCubeRoot(benchmark::State& state) {
    const TAlgorithmScope scope(Choice(state));
    const auto p = static_cast<int32_t>(state.range(0));
    TimeOnCopies(state, RandomNumber(state.range(0), 6), [p](TZorvan& r) { r.NRoot(3, p); });
}

void BM_RootsIntPower(benchmark::State& state) {
    const TAlgorithmScope scope(Choice(state));
    const auto p = static_cast<int32_t>(state.range(0));
    // 12345 is 11000000111001 in binary, so plain square-and-multiply would need 13 squarings and
    // 5 further products for it.
    TimeOnCopies(state, RandomNumber(state.range(0), 4), [p](TZorvan& r) { r.IntPower(12345, p); });
}

void DigitsAndChoice(benchmark::internal::Benchmark* b) {
    // Registers both choices of one digit count back to back, which puts the two times to compare
    // on neighbouring report lines: 4 sizes by 2 choices, 8 cases.
    for (const int64_t digits : {1000, 2000, 10000, 60000}) {
        b->Args({digits, 0});
        b->Args({digits, 1});
    }
    b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_RootsMultiply)->Arg(1000)->Arg(2000)->Arg(10000)->Arg(60000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RootsSqrt)->Apply(DigitsAndChoice);
BENCHMARK(BM_RootsCubeRoot)->Apply(DigitsAndChoice);
BENCHMARK(BM_RootsIntPower)->Apply(DigitsAndChoice);

}  // namespace
