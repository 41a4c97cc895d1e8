// Benchmarks of Exp, Log, Log10, Power, Pi (cache hit and fresh ComputePi) and Sqrt at 30 to 10000 digits.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench_support.h"
#include "float/zorvan.h"

namespace {

using zorvan::TZorvan;
using zorvan::bench::Operand;
using zorvan::bench::TimeOnCopies;

// Warms the constant cache for p digits so that the timed runs measure the operation alone.
void WarmCache(int64_t p) {
    TZorvan x = Operand("2", p);
    x.Log10(static_cast<int32_t>(p));
    TZorvan y = Operand("1.5", p);
    y.Power(x, static_cast<int32_t>(p));
}

template <typename Op>
void RunUnary(benchmark::State& state, const char* text, Op op) {
    const int64_t p = state.range(0);
    WarmCache(p);
    const TZorvan arg = Operand(text, p);
    TimeOnCopies(state, arg, [&op, p](TZorvan& x) { op(x, static_cast<int32_t>(p)); });
}

void BM_Exp(benchmark::State& state) {
    RunUnary(state, "2.718281828459045235360287471352662497757247", [](TZorvan& x, int32_t p) { x.Exp(p); });
}
void BM_Log(benchmark::State& state) {
    RunUnary(state, "7.389056098930650227230427460575007813180315", [](TZorvan& x, int32_t p) { x.Log(p); });
}
void BM_Log10(benchmark::State& state) {
    RunUnary(state, "123.4567890123456789012345678901234567890", [](TZorvan& x, int32_t p) { x.Log10(p); });
}
void BM_Power(benchmark::State& state) {
    const int64_t p = state.range(0);
    const TZorvan y = Operand("0.3183098861837906715377675267450287240689", p);
    RunUnary(state, "3.141592653589793238462643383279502884197",
             [&y](TZorvan& x, int32_t q) { x.Power(y, q); });
}
void BM_Sqrt(benchmark::State& state) {
    RunUnary(state, "2.000000000000000000000000000000000000001", [](TZorvan& x, int32_t p) { x.Sqrt(p); });
}

// Pi served from the slot: a copy and one rounding.
void BM_PiCacheHit(benchmark::State& state) {
    const auto n = static_cast<int32_t>(state.range(0));
    TZorvan warm;
    warm.Pi(n);  // makes the slot hold enough digits
    for (auto _ : state) {
        TZorvan x(static_cast<int32_t>(n));
        x.Pi(n);
        benchmark::DoNotOptimize(x.Mantissa.fDigits.data());
    }
}

// A fresh ComputePi every time (see constants_bench for the fast path against the reference).
void BM_ComputePi(benchmark::State& state) {
    const auto n = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        TZorvan x(static_cast<int32_t>(n));
        x.ComputePi(n);
        benchmark::DoNotOptimize(x.Mantissa.fDigits.data());
    }
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(30)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Exp)->Apply(Sizes);
BENCHMARK(BM_Log)->Apply(Sizes);
BENCHMARK(BM_Log10)->Apply(Sizes);
BENCHMARK(BM_Power)->Apply(Sizes);
BENCHMARK(BM_PiCacheHit)->Apply(Sizes);
BENCHMARK(BM_ComputePi)->Apply(Sizes);
BENCHMARK(BM_Sqrt)->Apply(Sizes);

}  // namespace
