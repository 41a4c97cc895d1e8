// Benchmarks of Exp, Log, Log10, Power, Pi (cache hit and fresh ComputePi) and Sqrt; fast Exp against its
// reference.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench_support.h"
#include "float/engine.h"
#include "float/exp_detail.h"
#include "float/log_detail.h"
#include "float/zorvan.h"

namespace {

using zorvan::TZorvan;
using zorvan::bench::Operand;
using zorvan::bench::TimeOnCopies;

// Warms the constant cache for p digits so that the timed runs measure the operation alone.
void WarmCache(int64_t p) {
    // Log10 works in place, so x becomes log10(2), about 0.30103, and then serves as the exponent
    // of 1.5. That gives Power a long fractional exponent instead of a small integer.
    TZorvan x = Operand("2", p);
    x.Log10(static_cast<int32_t>(p));
    TZorvan y = Operand("1.5", p);
    y.Power(x, static_cast<int32_t>(p));
}

template <typename Op>
void RunUnary(benchmark::State& state, const char* text, Op op) {
    const int64_t p = state.range(0);
    // Must come before TimeOnCopies, or the first timed run would also pay for filling the
    // constants.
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
    // The lambda holds y by reference. This is sound because RunUnary makes all its calls before
    // it returns, while y is still alive; building y here also keeps its construction out of the
    // timing.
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
    // Without this call the first timed iteration would include the computation of pi, and the
    // result would mix a cache fill with the cache hits.
    warm.Pi(n);  // makes the slot hold enough digits
    for (auto _ : state) {
        // A new object for each iteration, so its construction is part of the measured time, here
        // and in BM_ComputePi.
        TZorvan x(static_cast<int32_t>(n));
        x.Pi(n);
        benchmark::DoNotOptimize(x.Mantissa.fDigits.data());
    }
}

// A fresh ComputePi every time (constants_bench has more sizes).
void BM_ComputePi(benchmark::State& state) {
    const auto n = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        TZorvan x(static_cast<int32_t>(n));
        x.ComputePi(n);
        benchmark::DoNotOptimize(x.Mantissa.fDigits.data());
    }
}

// Exp: range(1) 0 the dispatcher (the fast algorithm from kExpFastMinDigits on), 1 the reduction
// algorithm called directly.
void RunExpChoice(benchmark::State& state, const char* text) {
    const bool reduction = state.range(1) == 1;
    RunUnary(state, text, [reduction](TZorvan& x, int32_t p) {
        if (reduction) {
            zorvan::exp_detail::ExpByReduction(x, p);
        } else {
            x.Exp(p);
        }
    });
}
void BM_ExpChoice(benchmark::State& state) {
    RunExpChoice(state, "2.718281828459045235360287471352662497757247");
}
// |x| below 0.01: the series alone on the reduction algorithm.
void BM_ExpSmallChoice(benchmark::State& state) {
    RunExpChoice(state, "0.007182818284590452353602874713526624977572");
}
// Log and Power as the dispatcher picks (range(1) 0) and by their reference algorithms (1).
void BM_LogChoice(benchmark::State& state) {
    const bool reference = state.range(1) != 0;
    RunUnary(state, "7.389056098930650227230427460575007813180315", [reference](TZorvan& x, int32_t p) {
        reference ? zorvan::log_detail::LogBy(x, p, zorvan::log_detail::ReferenceLogApproximation) : x.Log(p);
    });
}
void BM_PowerChoice(benchmark::State& state) {
    const int64_t p = state.range(0);
    const bool reference = state.range(1) != 0;
    const TZorvan y = Operand("0.3183098861837906715377675267450287240689", p);
    RunUnary(state, "3.141592653589793238462643383279502884197", [&y, reference](TZorvan& x, int32_t q) {
        reference ? zorvan::log_detail::PowerBy(x, y, q, zorvan::log_detail::ReferencePowerApproximation)
                  : x.Power(y, q);
    });
}

// 5 digit counts by 2 choices give 10 cases for each benchmark, with the fast and the reference
// case of one size next to each other.
void DigitsAndChoice(benchmark::internal::Benchmark* b) {
    for (const int64_t digits : {100, 1000, 2000, 10000, 60000}) {
        for (const int64_t choice : {0, 1}) b->Args({digits, choice});
    }
    b->Unit(benchmark::kMillisecond);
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
BENCHMARK(BM_ExpChoice)->Apply(DigitsAndChoice);
BENCHMARK(BM_ExpSmallChoice)->Apply(DigitsAndChoice);
BENCHMARK(BM_LogChoice)->Apply(DigitsAndChoice);
BENCHMARK(BM_PowerChoice)->Apply(DigitsAndChoice);

// ---- Exponential at every size class: a long and a short argument, a tiny one (the series alone)
// and a negative one, from below the fast algorithm's switch-over to past the pieces ----
void BM_ExpAt(benchmark::State& state, const char* text) {
    RunUnary(state, text, [](TZorvan& x, int32_t p) { x.Exp(p); });
}
void ExpSizes(benchmark::internal::Benchmark* b) {
    for (const int64_t digits : {16, 30, 59, 60, 100, 399, 400, 1000, 3999, 4000, 10000}) b->Arg(digits);
    b->Unit(benchmark::kMicrosecond);
}
BENCHMARK_CAPTURE(BM_ExpAt, long, "2.718281828459045235360287471352662497757247")->Apply(ExpSizes);
BENCHMARK_CAPTURE(BM_ExpAt, short, "1.5")->Apply(ExpSizes);
BENCHMARK_CAPTURE(BM_ExpAt, tiny, "0.007182818284590452353602874713526624977572")->Apply(ExpSizes);
BENCHMARK_CAPTURE(BM_ExpAt, negative, "-0.3183098861837906715377675267450287240689")->Apply(ExpSizes);

// ---- Logarithms: the fast path against the reference, and the first Log10 with a cold cache ----

// sqrt(2) with p digits, an argument that carries every digit.
TZorvan FullLengthArgument(int64_t p) {
    // The short operand 2 is replaced in place by its irrational root. A mantissa of a single
    // digit could make products inside the measured operation cheaper than they are for a general
    // argument.
    TZorvan x = Operand("2", p);
    x.Sqrt(static_cast<int32_t>(p));
    return x;
}

// The dispatcher's choice (Fast) or the reference algorithm called directly (Reference).
template <typename Op>
void RunLogChoice(benchmark::State& state, const TZorvan& arg, Op op) {
    const int64_t p = state.range(0);
    WarmCache(p + 64);
    TimeOnCopies(state, arg, [&op, p](TZorvan& x) { op(x, static_cast<int32_t>(p)); });
}

void LogOp(TZorvan& x, int32_t p) { x.Log(p); }
void ReferenceLogOp(TZorvan& x, int32_t p) {
    zorvan::log_detail::LogBy(x, p, zorvan::log_detail::ReferenceLogApproximation);
}
void Log10Op(TZorvan& x, int32_t p) { x.Log10(p); }
void ReferenceLog10Op(TZorvan& x, int32_t p) {
    zorvan::log_detail::Log10By(x, p, zorvan::log_detail::ReferenceLogApproximation);
}

void BM_LogFast(benchmark::State& state) { RunLogChoice(state, FullLengthArgument(state.range(0)), LogOp); }
void BM_LogReference(benchmark::State& state) {
    RunLogChoice(state, FullLengthArgument(state.range(0)), ReferenceLogOp);
}
// Near 1: the series' range (|x - 1| below 0.001).
void BM_LogNearOneFast(benchmark::State& state) {
    RunLogChoice(state, Operand("1.000512345678901234567890123456789", state.range(0)), LogOp);
}
void BM_LogNearOneReference(benchmark::State& state) {
    RunLogChoice(state, Operand("1.000512345678901234567890123456789", state.range(0)), ReferenceLogOp);
}
void BM_Log10Fast(benchmark::State& state) {
    RunLogChoice(state, FullLengthArgument(state.range(0)), Log10Op);
}
void BM_Log10Reference(benchmark::State& state) {
    RunLogChoice(state, FullLengthArgument(state.range(0)), ReferenceLog10Op);
}
void BM_PowerFast(benchmark::State& state) {
    const TZorvan y = Operand("0.3183098861837906715377675267450287240689", state.range(0));
    RunLogChoice(state, FullLengthArgument(state.range(0)), [&y](TZorvan& x, int32_t p) { x.Power(y, p); });
}
void BM_PowerReference(benchmark::State& state) {
    const TZorvan y = Operand("0.3183098861837906715377675267450287240689", state.range(0));
    RunLogChoice(state, FullLengthArgument(state.range(0)), [&y](TZorvan& x, int32_t p) {
        zorvan::log_detail::PowerBy(x, y, p, zorvan::log_detail::ReferencePowerApproximation);
    });
}

// The first Log10 after a start-up: the cache fill for p digits (ln 2, ln 10, 1/ln 10, pi) and
// the logarithm itself.
void BM_Log10ColdCache(benchmark::State& state) {
    const int64_t p = state.range(0);
    // Computed once ahead of the loop; whatever constants this leaves in the cache are gone after
    // the engine start in each iteration.
    const TZorvan arg = FullLengthArgument(p);
    for (auto _ : state) {
        // The pause covers the engine start and the copy of the argument. The start has to be
        // repeated in every iteration, since the Log10 of the one before has filled the cache
        // again and later runs would otherwise measure a warm cache.
        state.PauseTiming();
        zorvan::ZorvanEngineStart();
        TZorvan x(arg);
        state.ResumeTiming();
        x.Log10(static_cast<int32_t>(p));
        benchmark::DoNotOptimize(x.Mantissa.fDigits.data());
    }
}

void LogSizes(benchmark::internal::Benchmark* b) {
    b->Arg(30)->Arg(100)->Arg(200)->Arg(360)->Arg(1000)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);
}
void LogLongSizes(benchmark::internal::Benchmark* b) {
    b->Arg(60000)->Unit(benchmark::kMillisecond)->Iterations(1);
}

BENCHMARK(BM_LogFast)->Apply(LogSizes);
// A second registration of the same function, needed because Iterations(1) applies to a whole
// registration: put into LogSizes, it would also cut the short sizes down to one run.
BENCHMARK(BM_LogFast)->Apply(LogLongSizes);
BENCHMARK(BM_LogReference)->Apply(LogSizes);
BENCHMARK(BM_LogNearOneFast)->Apply(LogSizes);
BENCHMARK(BM_LogNearOneFast)->Apply(LogLongSizes);
BENCHMARK(BM_LogNearOneReference)->Apply(LogSizes);
BENCHMARK(BM_Log10Fast)->Apply(LogSizes);
BENCHMARK(BM_Log10Fast)->Apply(LogLongSizes);
BENCHMARK(BM_Log10Reference)->Apply(LogSizes);
BENCHMARK(BM_PowerFast)->Apply(LogSizes);
BENCHMARK(BM_PowerReference)->Apply(LogSizes);
// Cold cases must keep calling ZorvanEngineStart themselves, as the benchmarks registered above
// leave a warm cache behind in the same process.
BENCHMARK(BM_Log10ColdCache)->Apply(LogSizes);
BENCHMARK(BM_Log10ColdCache)->Apply(LogLongSizes);

}  // namespace
