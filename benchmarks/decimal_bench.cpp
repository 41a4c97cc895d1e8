// Google Benchmark cases: a + b, a * b and sqrt at 1000 digits through the value type and in place.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench_support.h"
#include "float/zorvan.h"
#include "zorvan/decimal.h"

namespace {

using zorvan::Decimal;
using zorvan::TZorvan;
using zorvan::bench::TimeOnCopies;

constexpr int32_t kDigits = 1000;

// Operands of kDigits significant digits near 1 (the random digits shared with the float cases),
// the same numbers for both interfaces: as a Decimal holds them.
TZorvan Operand(unsigned salt) {
    return Decimal(zorvan::bench::RandomNumberNearOne(kDigits - 1, salt)).engine();
}

// In place: a copy of a, then the engine call and the rounding to p that gives the value type's result.
void BM_InPlaceAdd(benchmark::State& state) {
    const TZorvan b = Operand(2);
    TimeOnCopies(state, Operand(1), [&b](TZorvan& r) {
        r.Add(b);
        r.RoundToPrec(kDigits);
    });
}

void BM_InPlaceMultiply(benchmark::State& state) {
    const TZorvan b = Operand(2);
    TimeOnCopies(state, Operand(1), [&b](TZorvan& r) { r.Multiply(b, kDigits); });
}

void BM_InPlaceSqrt(benchmark::State& state) {
    TimeOnCopies(state, Operand(1), [](TZorvan& r) { r.Sqrt(kDigits); });
}

// The value type: each result is a new Decimal at the context's 1000 digits.
void BM_DecimalAdd(benchmark::State& state) {
    const zorvan::Precision scope(kDigits);
    const Decimal a(Operand(1)), b(Operand(2));
    for (auto _ : state) {
        Decimal r = a + b;
        benchmark::DoNotOptimize(r.engine().Mantissa.fDigits.data());
    }
}

void BM_DecimalMultiply(benchmark::State& state) {
    const zorvan::Precision scope(kDigits);
    const Decimal a(Operand(1)), b(Operand(2));
    for (auto _ : state) {
        Decimal r = a * b;
        benchmark::DoNotOptimize(r.engine().Mantissa.fDigits.data());
    }
}

void BM_DecimalSqrt(benchmark::State& state) {
    const zorvan::Precision scope(kDigits);
    const Decimal a(Operand(1));
    for (auto _ : state) {
        Decimal r = zorvan::sqrt(a);
        benchmark::DoNotOptimize(r.engine().Mantissa.fDigits.data());
    }
}

BENCHMARK(BM_InPlaceAdd);
BENCHMARK(BM_DecimalAdd);
BENCHMARK(BM_InPlaceMultiply);
BENCHMARK(BM_DecimalMultiply);
BENCHMARK(BM_InPlaceSqrt);
BENCHMARK(BM_DecimalSqrt);

}  // namespace
