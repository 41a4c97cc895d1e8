// Google Benchmark cases: the value type beside the in-place calls it makes, at 1000 and 34 digits.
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

// At 34 digits, where the value type's own work weighs most: total += price * qty and x / y, each
// beside the in-place calls that give the same digits, so the ratio reads off one run.
constexpr int32_t kShortDigits = 34;

TZorvan ShortOperand(unsigned salt) {
    return Decimal(zorvan::bench::RandomNumberNearOne(kShortDigits - 1, salt)).engine();
}

// The running total starts again every kRestart steps, so that both loops add to the same sizes.
constexpr int kRestart = 1000;

void BM_InPlaceMulAdd34(benchmark::State& state) {
    const TZorvan price = ShortOperand(1), qty = ShortOperand(2);
    TZorvan total(ShortOperand(3));
    int n = 0;
    for (auto _ : state) {
        TZorvan t(price);
        t.Multiply(qty, kShortDigits);
        total.SigDigits = zorvan::kExactSigDigits;
        total.Add(t);
        total.RoundToPrec(kShortDigits);
        total.SigDigits = kShortDigits;
        benchmark::DoNotOptimize(total.Mantissa.fDigits.data());
        if (++n == kRestart) {
            n = 0;
            total = ShortOperand(3);
        }
    }
}

void BM_DecimalMulAdd34(benchmark::State& state) {
    const Decimal price(ShortOperand(1)), qty(ShortOperand(2));
    Decimal total(ShortOperand(3));
    int n = 0;
    for (auto _ : state) {
        total += price * qty;
        benchmark::DoNotOptimize(total.engine().Mantissa.fDigits.data());
        if (++n == kRestart) {
            n = 0;
            total = Decimal(ShortOperand(3));
        }
    }
}

void BM_InPlaceDivide34(benchmark::State& state) {
    const TZorvan y = ShortOperand(2);
    TimeOnCopies(state, ShortOperand(1), [&y](TZorvan& r) {
        r.Divide(y, kShortDigits);
        r.RoundToPrec(kShortDigits);
        r.SigDigits = kShortDigits;
    });
}

void BM_DecimalDivide34(benchmark::State& state) {
    const Decimal x(ShortOperand(1)), y(ShortOperand(2));
    for (auto _ : state) {
        Decimal r = x / y;
        benchmark::DoNotOptimize(r.engine().Mantissa.fDigits.data());
    }
}

void BM_InPlaceMultiply34(benchmark::State& state) {
    const TZorvan b = ShortOperand(2);
    TimeOnCopies(state, ShortOperand(1), [&b](TZorvan& r) {
        r.Multiply(b, kShortDigits);
        r.SigDigits = kShortDigits;
    });
}

void BM_DecimalMultiply34(benchmark::State& state) {
    const Decimal a(ShortOperand(1)), b(ShortOperand(2));
    for (auto _ : state) {
        Decimal r = a * b;
        benchmark::DoNotOptimize(r.engine().Mantissa.fDigits.data());
    }
}

void BM_InPlaceAdd34(benchmark::State& state) {
    const TZorvan b = ShortOperand(2);
    TimeOnCopies(state, ShortOperand(1), [&b](TZorvan& r) {
        r.SigDigits = zorvan::kExactSigDigits;
        r.Add(b);
        r.RoundToPrec(kShortDigits);
        r.SigDigits = kShortDigits;
    });
}

void BM_DecimalAdd34(benchmark::State& state) {
    const Decimal a(ShortOperand(1)), b(ShortOperand(2));
    for (auto _ : state) {
        Decimal r = a + b;
        benchmark::DoNotOptimize(r.engine().Mantissa.fDigits.data());
    }
}

BENCHMARK(BM_InPlaceAdd);
BENCHMARK(BM_DecimalAdd);
BENCHMARK(BM_InPlaceMultiply);
BENCHMARK(BM_DecimalMultiply);
BENCHMARK(BM_InPlaceSqrt);
BENCHMARK(BM_DecimalSqrt);
BENCHMARK(BM_InPlaceMulAdd34);
BENCHMARK(BM_DecimalMulAdd34);
BENCHMARK(BM_InPlaceDivide34);
BENCHMARK(BM_DecimalDivide34);
BENCHMARK(BM_InPlaceMultiply34);
BENCHMARK(BM_DecimalMultiply34);
BENCHMARK(BM_InPlaceAdd34);
BENCHMARK(BM_DecimalAdd34);

}  // namespace
