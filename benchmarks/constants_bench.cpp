// Benchmarks of a fresh pi and a fresh refill of the logarithm constants, fast path against the reference.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "float/algorithms.h"
#include "float/engine.h"
#include "float/zorvan.h"

namespace {

using zorvan::TAlgorithms;
using zorvan::TAlgorithmScope;
using zorvan::TZorvan;

// ComputePi(n) from scratch every time (it never reads the slot).
void RunComputePi(benchmark::State& state, TAlgorithms choice) {
    const TAlgorithmScope scope(choice);
    const auto n = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        TZorvan x(n);
        x.ComputePi(n);
        benchmark::DoNotOptimize(x.Mantissa.fDigits.data());
    }
}
void BM_ComputePiFast(benchmark::State& state) { RunComputePi(state, TAlgorithms::Fast); }
void BM_ComputePiReference(benchmark::State& state) { RunComputePi(state, TAlgorithms::Reference); }

// ComputeLogConstants(n) from scratch: the slot of ln 2 is made to record too few digits first,
// and put back afterwards so that later runs start from the start-up cache.
void RunLogConstants(benchmark::State& state, TAlgorithms choice) {
    const TAlgorithmScope scope(choice);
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
void BM_LogConstantsFast(benchmark::State& state) { RunLogConstants(state, TAlgorithms::Fast); }
void BM_LogConstantsReference(benchmark::State& state) { RunLogConstants(state, TAlgorithms::Reference); }

void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(2000)->Arg(10000)->Arg(60000)->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_ComputePiFast)->Apply(Sizes);
// A million digits: the fast path only (the reference takes minutes there), one run.
BENCHMARK(BM_ComputePiFast)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComputePiReference)->Apply(Sizes);
BENCHMARK(BM_LogConstantsFast)->Apply(Sizes);
BENCHMARK(BM_LogConstantsReference)->Apply(Sizes);

}  // namespace
