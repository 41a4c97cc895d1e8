// Benchmarks of the integer engine: products and squares (schoolbook, packed words, transforms), text in and
// out.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "float/zorvan.h"
#include "integer/integer.h"
#include "integer/limbs.h"
#include "integer/sqrt_rem.h"
#include "integer/thresholds.h"

namespace {

using zorvan::TInteger;

// A random decimal text of exactly `digits` digits (no leading zero), fixed seed per size.
std::string RandomDigits(int64_t digits, unsigned salt) {
    std::mt19937 rng(static_cast<unsigned>(digits) * 7919u + salt);
    std::string text(static_cast<size_t>(digits), '0');
    for (char& c : text) c = static_cast<char>('0' + rng() % 10);
    text[0] = static_cast<char>('1' + rng() % 9);
    return text;
}

TInteger RandomInteger(int64_t digits, unsigned salt) {
    TInteger x;
    x.Assign(RandomDigits(digits, salt));
    return x;
}

void SetDigitsCounter(benchmark::State& state) {
    state.counters["digits"] = static_cast<double>(state.range(0));
}

// TInteger::Multiply as the engine runs it, with the kernel it chooses for the length.
void BM_IntegerMultiply(benchmark::State& state) {
    const TInteger a = RandomInteger(state.range(0), 1);
    const TInteger b = RandomInteger(state.range(0), 2);
    for (auto _ : state) {
        TInteger x = a;
        x.Multiply(b);
        benchmark::DoNotOptimize(x.fDigits.data());
    }
    SetDigitsCounter(state);
}

// TInteger::Square as the engine runs it, with the kernel it chooses for the length.
void BM_IntegerSquare(benchmark::State& state) {
    const TInteger a = RandomInteger(state.range(0), 3);
    for (auto _ : state) {
        TInteger x = a;
        x.Square();
        benchmark::DoNotOptimize(x.fDigits.data());
    }
    SetDigitsCounter(state);
}

// The operands of a limb-kernel case: two random `digits`-digit integers (a alone for a square)
// and room for their product.
struct TKernelOperands {
    TInteger a, b;
    std::vector<int64_t> out;
};

TKernelOperands ProductOperands(const benchmark::State& state) {
    TKernelOperands o{RandomInteger(state.range(0), 1), RandomInteger(state.range(0), 2), {}};
    o.out.resize(o.a.fDigits.size() + o.b.fDigits.size());
    return o;
}

TKernelOperands SquareOperand(const benchmark::State& state) {
    TKernelOperands o{RandomInteger(state.range(0), 3), TInteger(), {}};
    o.out.resize(2 * o.a.fDigits.size());
    return o;
}

// Times `kernel`, which writes o.out, and records the digits.
template <class Kernel>
void TimeKernel(benchmark::State& state, TKernelOperands& o, Kernel kernel) {
    for (auto _ : state) {
        kernel();
        benchmark::DoNotOptimize(o.out.data());
    }
    SetDigitsCounter(state);
}

// The product kernels alone on the same operands: the limb schoolbook against Karatsuba on packed
// words (the packed product at the engine's thresholds).
void BM_KernelMulBasecase(benchmark::State& state) {
    TKernelOperands o = ProductOperands(state);
    TimeKernel(state, o, [&o] { zorvan::LimbsMulBasecase(o.out, o.a.fDigits, o.b.fDigits, o.a.Base); });
}

void BM_KernelMulKaratsuba(benchmark::State& state) {
    TKernelOperands o = ProductOperands(state);
    std::vector<int64_t> scratch(
        zorvan::LimbsPackedScratch(o.a.fDigits.size(), o.b.fDigits.size(), o.a.Base));
    TimeKernel(state, o, [&] {
        zorvan::LimbsMulPacked(o.out, o.a.fDigits, o.b.fDigits, scratch, o.a.Base,
                               zorvan::kPackedKaratsubaMulThreshold);
    });
}

void BM_KernelSqrBasecase(benchmark::State& state) {
    TKernelOperands o = SquareOperand(state);
    TimeKernel(state, o, [&o] { zorvan::LimbsSqrBasecase(o.out, o.a.fDigits, o.a.Base); });
}

void BM_KernelSqrKaratsuba(benchmark::State& state) {
    TKernelOperands o = SquareOperand(state);
    std::vector<int64_t> scratch(
        zorvan::LimbsPackedScratch(o.a.fDigits.size(), o.a.fDigits.size(), o.a.Base));
    TimeKernel(state, o, [&] {
        zorvan::LimbsSqrPacked(o.out, o.a.fDigits, scratch, o.a.Base, zorvan::kPackedKaratsubaSqrThreshold);
    });
}

// The float product Multiply(b, D) on numbers read with SigDigits D, as the window runs it.
void BM_FloatMultiply(benchmark::State& state) {
    const auto digits = static_cast<int32_t>(state.range(0));
    const std::string ta = "0." + RandomDigits(digits, 5);
    const std::string tb = "1." + RandomDigits(digits - 1, 6);
    zorvan::TZorvan a(digits), b(digits);
    a.Assign(ta, digits);
    b.Assign(tb, digits);
    for (auto _ : state) {
        zorvan::TZorvan x(a);
        x.Multiply(b, digits);
        benchmark::DoNotOptimize(x.Mantissa.fDigits.data());
    }
    SetDigitsCounter(state);
}

// The word schoolbook alone on n words of base 10^18 (n * 18 digits a side).
void BM_KernelMulWords(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    std::mt19937_64 rng(n);
    std::vector<int64_t> a(n), b(n), out(2 * n);
    for (int64_t& w : a) w = static_cast<int64_t>(rng() % 1000000000000000000u);
    for (int64_t& w : b) w = static_cast<int64_t>(rng() % 1000000000000000000u);
    for (auto _ : state) {
        if (state.range(1) != 0) {
            zorvan::LimbsSqrWords(out, a, 1000000000000000000);
        } else {
            zorvan::LimbsMulWords(out, a, b, 1000000000000000000);
        }
        benchmark::DoNotOptimize(out.data());
    }
}

// The packed product of two `digits`-digit operands with Karatsuba on words from `threshold` words.
void BM_KernelMulPacked(benchmark::State& state) {
    TKernelOperands o = ProductOperands(state);
    std::vector<int64_t> scratch(
        zorvan::LimbsPackedScratch(o.a.fDigits.size(), o.b.fDigits.size(), o.a.Base));
    const auto threshold = static_cast<std::size_t>(state.range(1));
    TimeKernel(state, o, [&] {
        zorvan::LimbsMulPacked(o.out, o.a.fDigits, o.b.fDigits, scratch, o.a.Base, threshold);
    });
}

// The transform on packed words (1) against Karatsuba on packed words (0), `digits`-digit operands.
void BM_KernelMulWordNtt(benchmark::State& state) {
    TKernelOperands o = ProductOperands(state);
    std::vector<int64_t> scratch(
        zorvan::LimbsPackedScratch(o.a.fDigits.size(), o.b.fDigits.size(), o.a.Base));
    TimeKernel(state, o, [&] {
        if (state.range(1) != 0) {
            zorvan::LimbsMulWordNtt(o.out, o.a.fDigits, o.b.fDigits, o.a.Base);
        } else {
            zorvan::LimbsMulPacked(o.out, o.a.fDigits, o.b.fDigits, scratch, o.a.Base,
                                   zorvan::kPackedKaratsubaMulThreshold);
        }
    });
}

// The square alike: the word transform (1) against Karatsuba on packed words (0).
void BM_KernelSqrWordNtt(benchmark::State& state) {
    TKernelOperands o = SquareOperand(state);
    std::vector<int64_t> scratch(
        zorvan::LimbsPackedScratch(o.a.fDigits.size(), o.a.fDigits.size(), o.a.Base));
    TimeKernel(state, o, [&] {
        if (state.range(1) != 0) {
            zorvan::LimbsSqrWordNtt(o.out, o.a.fDigits, o.a.Base);
        } else {
            zorvan::LimbsSqrPacked(o.out, o.a.fDigits, scratch, o.a.Base,
                                   zorvan::kPackedKaratsubaSqrThreshold);
        }
    });
}

// Decimal text in: Assign from text.
void BM_IntegerAssignText(benchmark::State& state) {
    const std::string text = "-" + RandomDigits(state.range(0), 4);
    TInteger x;
    for (auto _ : state) {
        x.Assign(text);
        benchmark::DoNotOptimize(x.fDigits.data());
    }
    SetDigitsCounter(state);
}

// Decimal text out, without and with thousands separators.
void BM_IntegerToText(benchmark::State& state) {
    TInteger x = RandomInteger(state.range(0), 5);
    const bool separators = state.range(1) != 0;
    for (auto _ : state) {
        std::string text = x.ConvertToDecimalString(separators);
        benchmark::DoNotOptimize(text.data());
    }
    SetDigitsCounter(state);
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int64_t digits : {1000, 10000, 60000}) b->Arg(digits);
    b->Unit(benchmark::kMicrosecond);
}

// The long division of a 2d-digit dividend by a d-digit divisor (range 0 = d; range 1: 1 with the
// remainder, 0 the quotient alone), beside BM_IntegerMultiply at the same lengths: the packed
// product of two d-digit integers (the product TInteger::Multiply forms at that length), so that
// one run gives the division's cost in products.
void BM_KernelDivRem(benchmark::State& state) {
    const TInteger a = RandomInteger(2 * state.range(0), 11);
    const TInteger d = RandomInteger(state.range(0), 12);
    const std::size_t na = a.fDigits.size(), nd = d.fDigits.size();
    std::vector<int64_t> q(na - nd + 1), r(nd), scratch(zorvan::LimbsDivRemScratch(na, 0));
    for (auto _ : state) {
        zorvan::LimbsDivRem(q, state.range(1) != 0 ? zorvan::LimbSpan(r) : zorvan::LimbSpan(), a.fDigits, 0,
                            d.fDigits, scratch, a.Base);
        benchmark::DoNotOptimize(q.data());
    }
    SetDigitsCounter(state);
}

// The exact square root of a 2d-digit integer (range 0 = d, the root's digits), beside the product
// of two d-digit integers (BM_IntegerMultiply).
void BM_IntegerSqrtRem(benchmark::State& state) {
    const TInteger m = RandomInteger(2 * state.range(0), 15);
    for (auto _ : state) {
        TInteger s;
        zorvan::SqrtRem(m, s, nullptr);
        benchmark::DoNotOptimize(s.fDigits.data());
    }
    SetDigitsCounter(state);
}

BENCHMARK(BM_IntegerMultiply)->Apply(Sizes);
BENCHMARK(BM_IntegerSquare)->Apply(Sizes);
BENCHMARK(BM_KernelMulBasecase)->Apply(Sizes);
BENCHMARK(BM_KernelMulKaratsuba)->Apply(Sizes);
BENCHMARK(BM_KernelSqrBasecase)->Apply(Sizes);
BENCHMARK(BM_KernelSqrKaratsuba)->Apply(Sizes);
BENCHMARK(BM_IntegerMultiply)->Arg(100)->Arg(2000)->Arg(200000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IntegerSquare)->Arg(100)->Arg(2000)->Arg(200000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloatMultiply)->Arg(1000)->Arg(2000)->Arg(10000)->Arg(60000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KernelMulWords)->ArgsProduct({{8, 16, 32, 56, 64, 128}, {0, 1}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KernelMulPacked)
    ->ArgsProduct({{1000, 2000, 10000, 60000}, {24, 32, 40, 48, 64, 80}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KernelMulWordNtt)
    ->ArgsProduct({{5000, 7000, 9000, 10000, 12000, 16000, 20000, 30000, 40000, 60000, 200000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KernelSqrWordNtt)
    ->ArgsProduct({{9000, 16000, 20000, 30000, 40000, 60000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
// Around the transform thresholds: operands of 18 s digits are s words of 10^18, 2s - 1 columns
// (s = 600, 640, 700, 768: length 1536, filled at 768; 900: 2048; 1025, 1100, 1280, 1536: 3072,
// padded by a third at 1025 and filled at 1536; 2049: 6144, padded by a third).
BENCHMARK(BM_KernelMulWordNtt)
    ->ArgsProduct({{10800, 11520, 12600, 13824, 16200, 18450, 19800, 23040, 27648, 36882}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KernelSqrWordNtt)
    ->ArgsProduct({{10800, 11520, 12600, 13824, 16200, 18450, 19800, 23040, 27648, 36882}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KernelDivRem)->ArgsProduct({{500, 1000, 2000, 3000}, {0, 1}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IntegerMultiply)->Arg(500)->Arg(1000)->Arg(2000)->Arg(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IntegerSqrtRem)->Arg(500)->Arg(1000)->Arg(2000)->Arg(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IntegerAssignText)->Apply(Sizes);
BENCHMARK(BM_IntegerToText)->ArgsProduct({{1000, 10000, 60000}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace
