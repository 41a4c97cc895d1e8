// Google Benchmark cases of Sqrt, NRoot and IntPower through their dispatchers and through their fallback
// algorithms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>

#include "bench_support.h"
#include "float/roots_detail.h"
#include "float/zorvan.h"

namespace {

using zorvan::TZorvan;
using zorvan::bench::TimeOnCopies;

// The salt keeps operands apart: each benchmark below passes its own, and the product uses two so
// that it does not multiply a number by itself.
TZorvan RandomNumber(int64_t digits, unsigned salt) {
    return zorvan::bench::RandomNumberNearOne(digits, salt);
}

// range(0): digits; range(1): 0 the dispatcher, 1 the fallback algorithm (float/roots_detail.h).
bool Fallback(const benchmark::State& state) { return state.range(1) != 0; }

// Reads only range(0), since its registration gives one argument per case; calling Fallback here
// would need a second. Multiply takes no digit count, unlike the operations below.
void BM_RootsMultiply(benchmark::State& state) {
    const TZorvan y = RandomNumber(state.range(0), 2);
    TimeOnCopies(state, RandomNumber(state.range(0), 1), [&y](TZorvan& r) { r.Multiply(y); });
}

void BM_RootsSqrt(benchmark::State& state) {
    const auto p = static_cast<int32_t>(state.range(0));
    const bool fallback = Fallback(state);
    TimeOnCopies(state, RandomNumber(state.range(0), 5), [p, fallback](TZorvan& r) {
        // Both calls get the same p and an operand built from the same digits and salt, so a pair
        // of cases differs only in the algorithm.
        fallback ? zorvan::roots_detail::NewtonSqrt(r, p) : r.Sqrt(p);
    });
}

void BM_RootsCubeRoot(benchmark::State& state) {
    const auto p = static_cast<int32_t>(state.range(0));
    const bool fallback = Fallback(state);
    TimeOnCopies(state, RandomNumber(state.range(0), 6), [p, fallback](TZorvan& r) {
        fallback ? zorvan::roots_detail::NewtonNRoot(r, 3, p) : r.NRoot(3, p);
    });
}

void BM_RootsIntPower(benchmark::State& state) {
    const auto p = static_cast<int32_t>(state.range(0));
    const bool fallback = Fallback(state);
    TimeOnCopies(state, RandomNumber(state.range(0), 4), [p, fallback](TZorvan& r) {
        // The exponent 12345 is 11000000111001 in binary, so plain square-and-multiply would take
        // 13 squarings and 5 further products.
        fallback ? zorvan::roots_detail::ExactProductIntPower(r, 12345, p) : r.IntPower(12345, p);
    });
}

// Registers each size twice in a row, as {1000, 0} then {1000, 1}, which puts the two timings side
// by side. Fallback relies on this second argument.
void DigitsAndChoice(benchmark::internal::Benchmark* b) {
    for (const int64_t digits : {16, 100, 1000, 2000, 10000}) {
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
