// Benchmarks of TZorvan Add, Subtract, Compare, RoundToPrec, Round and the rounded product, 30 to 60000
// digits.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>

#include "float/zorvan.h"
#include "integer/integer.h"

namespace {

using zorvan::TZorvan;

// n random significant digits (no leading zero) read as 0.d1d2...dn * 10^exponent.
TZorvan RandomNumber(int64_t n, int32_t exponent, uint32_t seed, const std::string& tail = "") {
    std::mt19937 rng(seed);
    std::string text = "0.";
    text += static_cast<char>('1' + rng() % 9);
    for (int64_t i = 1; i < n; ++i) text += static_cast<char>('0' + rng() % 10);
    text += tail + "e" + std::to_string(exponent);
    TZorvan z(static_cast<int32_t>(n));
    z.Assign(text);
    return z;
}

// Times `op` on s after s takes the digits of `base` again: the Assign of BM_Assign, then `op`.
template <typename Op>
void TimeFromBase(benchmark::State& state, const TZorvan& base, Op op) {
    TZorvan s;
    for (auto _ : state) {
        s.Assign(base);
        op(s);
        benchmark::DoNotOptimize(s.Mantissa.fDigits.data());
    }
}

// The copy every timed step starts from, measured alone as the baseline.
void BM_Assign(benchmark::State& state) {
    TimeFromBase(state, RandomNumber(state.range(0), 3, 1), [](TZorvan&) {});
}

// Operands of the same length whose points differ by 7 digits, so one mantissa is aligned.
void BM_Add(benchmark::State& state) {
    const TZorvan x = RandomNumber(state.range(0), -4, 2);
    TimeFromBase(state, RandomNumber(state.range(0), 3, 1), [&x](TZorvan& s) { s.Add(x); });
}

// a + a / 7 at a's digits with the quotient's point moved so that the points lie range(1) digits
// apart (1 .. 5): the digit-shift kernel, then the lazy-carry sum.
void BM_AddDigitsApart(benchmark::State& state) {
    const int64_t digits = state.range(0);
    const TZorvan a = RandomNumber(digits, 1, 1);
    TZorvan seven(16);
    seven.Assign("7");
    TZorvan x(a);
    x.Divide(seven, static_cast<int32_t>(digits));
    x.RoundToPrec(static_cast<int32_t>(digits));
    // The quotient's mantissa may hold fewer digits than a's: the Exponent evens that out.
    x.Exponent =
        x.Mantissa.DigitCount() - a.Mantissa.DigitCount() + a.Exponent - static_cast<int32_t>(state.range(1));
    TimeFromBase(state, a, [&x](TZorvan& s) { s.Add(x); });
}

// The receiver's point lies 7 digits further left, so x is the one aligned.
void BM_AddAlignedArgument(benchmark::State& state) {
    const TZorvan x = RandomNumber(state.range(0), 3, 2);
    TimeFromBase(state, RandomNumber(state.range(0), -4, 1), [&x](TZorvan& s) { s.Add(x); });
}

// Points 12 digits apart: whole limbs of alignment, no digit shift within a limb.
void BM_AddWholeLimbs(benchmark::State& state) {
    const TZorvan x = RandomNumber(state.range(0), -9, 2);
    TimeFromBase(state, RandomNumber(state.range(0), 3, 1), [&x](TZorvan& s) { s.Add(x); });
}

// Points 7 digits apart, the larger magnitude in x: the difference takes x's sign.
void BM_SubtractLarger(benchmark::State& state) {
    const TZorvan x = RandomNumber(state.range(0), 3, 2);
    TimeFromBase(state, RandomNumber(state.range(0), -4, 1), [&x](TZorvan& s) { s.Subtract(x); });
}

void BM_Subtract(benchmark::State& state) {
    const TZorvan x = RandomNumber(state.range(0), -4, 2);
    TimeFromBase(state, RandomNumber(state.range(0), 3, 1), [&x](TZorvan& s) { s.Subtract(x); });
}

// Equal leading digits, top limbs of different digit counts, the difference in the last digit:
// every limb is read.
void BM_Compare(benchmark::State& state) {
    const TZorvan x = RandomNumber(state.range(0), 3, 1);
    const TZorvan y = RandomNumber(state.range(0), 3, 1, "1");
    for (auto _ : state) benchmark::DoNotOptimize(x.Compare(y));
}

// Half the digits dropped, at an offset that needs the aligning multiplication.
void BM_RoundToPrec(benchmark::State& state) {
    const auto keep = static_cast<int32_t>(state.range(0) / 2 + 1);
    TimeFromBase(state, RandomNumber(state.range(0), 3, 1), [keep](TZorvan& s) { s.RoundToPrec(keep); });
}

void BM_Round(benchmark::State& state) {
    const auto position = static_cast<int32_t>(state.range(0) / 2 - 1);
    TimeFromBase(state, RandomNumber(state.range(0), 3, 1), [position](TZorvan& s) { s.Round(position); });
}

// Multiply(x, p) at p = the operands' digit count, against the integer product of the same
// mantissas (with the Assign both start from): the difference is the float product's own cost.
void BM_MultiplyRounded(benchmark::State& state) {
    const auto p = static_cast<int32_t>(state.range(0));
    const TZorvan x = RandomNumber(state.range(0), 1, 2);
    TimeFromBase(state, RandomNumber(state.range(0), 1, 1), [&x, p](TZorvan& s) { s.Multiply(x, p); });
}

void BM_IntegerProduct(benchmark::State& state) {
    const TZorvan x = RandomNumber(state.range(0), 1, 2);
    TimeFromBase(state, RandomNumber(state.range(0), 1, 1),
                 [&x](TZorvan& s) { s.Mantissa.Multiply(x.Mantissa); });
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(16)->Arg(30)->Arg(100)->Arg(1000)->Arg(2000)->Arg(10000)->Arg(60000);
}

BENCHMARK(BM_Assign)->Apply(Sizes);
BENCHMARK(BM_Add)->Apply(Sizes);
BENCHMARK(BM_AddAlignedArgument)->Apply(Sizes);
BENCHMARK(BM_AddDigitsApart)->ArgsProduct({{16, 100, 1000, 2000, 10000, 60000}, {1, 3, 5}});
BENCHMARK(BM_AddWholeLimbs)->Apply(Sizes);
BENCHMARK(BM_Subtract)->Apply(Sizes);
BENCHMARK(BM_SubtractLarger)->Apply(Sizes);
BENCHMARK(BM_Compare)->Apply(Sizes);
BENCHMARK(BM_RoundToPrec)->Apply(Sizes);
BENCHMARK(BM_Round)->Apply(Sizes);
BENCHMARK(BM_MultiplyRounded)->Apply(Sizes);
BENCHMARK(BM_IntegerProduct)->Apply(Sizes);

}  // namespace
