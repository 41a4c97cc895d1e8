// Benchmarks of a fresh pi (Chudnovsky's series) and a fresh refill of the logarithm constants (the atanh
// series).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "float/engine.h"
#include "float/zorvan.h"

namespace {

using zorvan::TZorvan;

// ComputePi(n) from scratch every time (it never reads the slot).
void BM_ComputePi(benchmark::State& state) {
    const auto n = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        TZorvan x(n);
        x.ComputePi(n);
        benchmark::DoNotOptimize(x.Mantissa.fDigits.data());
    }
}

// ComputeLogConstants(n) from scratch: the slot of ln 2 is made to record too few digits first,
// and put back afterwards so that later runs start from the start-up cache.
void BM_LogConstants(benchmark::State& state) {
    const auto n = static_cast<int32_t>(state.range(0));
    TZorvan& ln2 = zorvan::CachedLn2();
    const TZorvan ln2Before(ln2), ln10Before(zorvan::CachedLn10()), invBefore(zorvan::CachedInvLn10());
    for (auto _ : state) {
        ln2.SetSigDigits(1);
        TZorvan x;
        x.ComputeLogConstants(n);
        benchmark::DoNotOptimize(ln2.Mantissa.fDigits.data());
    }
    ln2.Assign(ln2Before);
    zorvan::CachedLn10().Assign(ln10Before);
    zorvan::CachedInvLn10().Assign(invBefore);
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(2000)->Arg(10000)->Arg(60000)->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_ComputePi)->Apply(Sizes);
// A million digits, one run.
BENCHMARK(BM_ComputePi)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogConstants)->Apply(Sizes);

}  // namespace
