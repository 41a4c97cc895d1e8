// Benchmarks of the fast paths against the paths they replace, in one run: short divisors, transform
// products.
//
// Each case of the quotient and the long product takes a second argument: 1 with the fast path, 0
// with the general one called directly (the quotient by the doubling Newton's reciprocal and the
// full product, or the Karatsuba kernel), so that their ratio comes from one run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "bench_support.h"
#include "float/zorvan.h"
#include "integer/integer.h"
#include "integer/limbs.h"
#include "integer/thresholds.h"
#include "oracles/divide_oracles.h"

namespace {

using zorvan::TZorvan;
using zorvan::bench::Operand;
using zorvan::bench::TimeOnCopies;

template <typename Op>
void RunUnary(benchmark::State& state, const char* text, Op op) {
    const int64_t p = state.range(0);
    {
        TZorvan warm = Operand(text, p);  // fills the constant cache outside the timing
        op(warm, static_cast<int32_t>(p));
    }
    const TZorvan arg = Operand(text, p);
    TimeOnCopies(state, arg, [&op, p](TZorvan& x) { op(x, static_cast<int32_t>(p)); });
}

void BM_Exp(benchmark::State& state) {
    RunUnary(state, "2.718281828459045235360287471352662497757247", [](TZorvan& x, int32_t p) { x.Exp(p); });
}
void BM_Log(benchmark::State& state) {
    RunUnary(state, "7.389056098930650227230427460575007813180315", [](TZorvan& x, int32_t p) { x.Log(p); });
}

// A quotient by a one-limb integer, as the series divide their terms.
void BM_DivideBySmallInteger(benchmark::State& state) {
    const int64_t p = state.range(0);
    const bool fast = state.range(1) != 0;
    TZorvan dividend = Operand("3.141592653589793238462643383279502884197", p);
    dividend.Reciprocal(static_cast<int32_t>(2 * p));  // a long dividend, about 2p digits
    const TZorvan k = Operand("4099", p);
    for (auto _ : state) {
        TZorvan x(dividend);
        if (fast) {
            x.Divide(k, static_cast<int32_t>(p));
        } else {
            zorvan::oracles::GeneralDivide(x, k, static_cast<int32_t>(p));
        }
        benchmark::DoNotOptimize(x.Mantissa.fDigits.data());
    }
}

void Precisions(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
}

void PrecisionsAndPaths(benchmark::internal::Benchmark* b) {
    b->ArgsProduct({{1000, 10000}, {0, 1}})->Unit(benchmark::kMillisecond);
}

std::vector<int64_t> RandomLimbs(std::size_t n, unsigned salt) {
    std::mt19937_64 rng(n * 31 + salt);
    std::vector<int64_t> limbs(n);
    for (int64_t& limb : limbs) limb = static_cast<int64_t>(rng() % 1000000);
    limbs.back() = std::max<int64_t>(limbs.back(), 1);
    return limbs;
}

// Products of two operands of `digits` decimal digits in base 10^6: 1 the transform on packed
// words, 0 Karatsuba on packed words.
void BM_LongProduct(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0) / 6);
    const std::vector<int64_t> a = RandomLimbs(n, 1);
    const std::vector<int64_t> b = RandomLimbs(n, 2);
    std::vector<int64_t> out(2 * n);
    std::vector<int64_t> scratch(zorvan::LimbsPackedScratch(n, n, 1000000));
    for (auto _ : state) {
        if (state.range(1) != 0) {
            zorvan::LimbsMulWordNtt(out, a, b, 1000000);
        } else {
            zorvan::LimbsMulPacked(out, a, b, scratch, 1000000, zorvan::kPackedKaratsubaMulThreshold);
        }
        benchmark::DoNotOptimize(out.data());
    }
}

BENCHMARK(BM_Exp)->Apply(Precisions);
BENCHMARK(BM_Log)->Apply(Precisions);
BENCHMARK(BM_DivideBySmallInteger)->Apply(PrecisionsAndPaths);
BENCHMARK(BM_LongProduct)
    ->ArgsProduct({{48000, 72000, 96000, 200000, 1000000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
