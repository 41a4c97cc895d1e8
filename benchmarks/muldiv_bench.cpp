// Google Benchmark cases for float products, quotients, integer powers and roots at 30 to 60000 digits.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>

#include "bench_support.h"
#include "float/divide_detail.h"
#include "float/reciprocal_detail.h"
#include "float/zorvan.h"

namespace {

using zorvan::TZorvan;
using zorvan::bench::TimeOnCopies;

TZorvan RandomNumber(int64_t digits, unsigned salt) {
    return zorvan::bench::RandomNumberNearOne(digits, salt);
}

// The precision of a run: its digit count.
int32_t Precision(const benchmark::State& state) { return static_cast<int32_t>(state.range(0)); }

void BM_Multiply(benchmark::State& state) {
    const TZorvan y = RandomNumber(state.range(0), 2);
    TimeOnCopies(state, RandomNumber(state.range(0), 1), [&y](TZorvan& r) { r.Multiply(y); });
}

// Rounded to the operands' length, as the window multiplies: from the top columns where they serve.
void BM_MultiplyRounded(benchmark::State& state) {
    const int32_t p = Precision(state);
    const TZorvan y = RandomNumber(state.range(0), 2);
    TimeOnCopies(state, RandomNumber(state.range(0), 1), [&y, p](TZorvan& r) { r.Multiply(y, p); });
}

// The same from the full product, as Multiply(x, p) forms it where the top columns do not serve
// (product_detail::RoundedFullProduct, here away from the top of the Exponent range).
void BM_MultiplyRoundedReference(benchmark::State& state) {
    const int32_t p = Precision(state);
    const TZorvan y = RandomNumber(state.range(0), 2);
    TimeOnCopies(state, RandomNumber(state.range(0), 1), [&y, p](TZorvan& r) {
        r.MultiplyExact(y);
        r.RoundToPrec(p);
    });
}

void BM_MultiplyExact(benchmark::State& state) {
    const TZorvan y = RandomNumber(state.range(0), 2);
    TimeOnCopies(state, RandomNumber(state.range(0), 1), [&y](TZorvan& r) { r.MultiplyExact(y); });
}

void BM_Square(benchmark::State& state) {
    const int32_t p = Precision(state);
    TimeOnCopies(state, RandomNumber(state.range(0), 1), [p](TZorvan& r) { r.Square(p); });
}

void BM_Reciprocal(benchmark::State& state) {
    const int32_t p = Precision(state);
    TimeOnCopies(state, RandomNumber(state.range(0), 3), [p](TZorvan& r) { r.Reciprocal(p); });
}

void BM_Divide(benchmark::State& state) {
    const TZorvan y = RandomNumber(state.range(0), 3);
    const int32_t p = Precision(state);
    TimeOnCopies(state, RandomNumber(state.range(0), 1), [&y, p](TZorvan& r) { r.Divide(y, p); });
}

// x^12345 and x^-12345: 13 squarings and 6 exact products.
void BM_IntPower(benchmark::State& state) {
    const int32_t p = Precision(state);
    const auto n = static_cast<int32_t>(state.range(1));
    TimeOnCopies(state, RandomNumber(state.range(0), 4), [n, p](TZorvan& r) { r.IntPower(n, p); });
}

void BM_Sqrt(benchmark::State& state) {
    const int32_t p = Precision(state);
    TimeOnCopies(state, RandomNumber(state.range(0), 5), [p](TZorvan& r) { r.Sqrt(p); });
}

void BM_NRoot(benchmark::State& state) {
    const int32_t p = Precision(state);
    const auto n = static_cast<int32_t>(state.range(1));
    TimeOnCopies(state, RandomNumber(state.range(0), 6), [n, p](TZorvan& r) { r.NRoot(n, p); });
}

void Digits(benchmark::internal::Benchmark* b) {
    b->Arg(30)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
}

// Every order at every length, except that orders above kMaxOrderAtTenThousand stop at 1000
// digits: each Newton round of such a root raises to that power with an exact running product.
constexpr int64_t kMaxOrderAtTenThousand = 1000000;

void DigitsAndOrder(benchmark::internal::Benchmark* b, std::initializer_list<int64_t> orders) {
    for (const int64_t digits : {30, 1000, 10000}) {
        for (const int64_t n : orders) {
            if (digits < 10000 || n <= kMaxOrderAtTenThousand) b->Args({digits, n});
        }
    }
    b->Unit(benchmark::kMicrosecond);
}

// Quotients by what Reciprocal and Divide pick and by the general algorithms called directly
// (Newton's iteration from an 80-bit start; the dividend times that reciprocal), in one run so that
// their ratios can be read off, from a short divisor's length past the long division's switch-over
// (2400 digits) to the top of the differential range.
void BM_ReciprocalReference(benchmark::State& state) {
    const int32_t p = Precision(state);
    TimeOnCopies(state, RandomNumber(state.range(0), 3), [p](TZorvan& r) {
        zorvan::reciprocal_detail::ReciprocalBy(
            r, p, +[](const TZorvan&, int32_t, TZorvan&) { return false; });
    });
}

void BM_DivideReference(benchmark::State& state) {
    const TZorvan y = RandomNumber(state.range(0), 3);
    const int32_t p = Precision(state);
    TimeOnCopies(state, RandomNumber(state.range(0), 1), [&y, p](TZorvan& r) {
        zorvan::divide_detail::DivideBy(r, y, p, &zorvan::divide_detail::ReciprocalQuotient);
    });
}

void QuotientDigits(benchmark::internal::Benchmark* b) {
    b->Arg(16)->Arg(100)->Arg(1000)->Arg(2000)->Arg(2400)->Arg(3000)->Arg(10000)->Arg(60000)->Unit(
        benchmark::kMicrosecond);
}

BENCHMARK(BM_Multiply)->Apply(Digits);
BENCHMARK(BM_MultiplyExact)->Apply(Digits);
BENCHMARK(BM_Square)->Apply(Digits);
BENCHMARK(BM_Reciprocal)->Apply(Digits);
BENCHMARK(BM_Divide)->Apply(Digits);
BENCHMARK(BM_Multiply)->Name("BM_MultiplyAtQuotientLengths")->Apply(QuotientDigits);
BENCHMARK(BM_MultiplyRounded)->Apply(QuotientDigits);
BENCHMARK(BM_MultiplyRoundedReference)->Apply(QuotientDigits);
BENCHMARK(BM_Reciprocal)->Name("BM_ReciprocalFast")->Apply(QuotientDigits);
BENCHMARK(BM_ReciprocalReference)->Apply(QuotientDigits);
BENCHMARK(BM_Divide)->Name("BM_DivideFast")->Apply(QuotientDigits);
BENCHMARK(BM_DivideReference)->Apply(QuotientDigits);
BENCHMARK(BM_IntPower)->Apply([](benchmark::internal::Benchmark* b) { DigitsAndOrder(b, {12345, -12345}); });
BENCHMARK(BM_Sqrt)->Apply(Digits);
BENCHMARK(BM_NRoot)->Apply([](benchmark::internal::Benchmark* b) { DigitsAndOrder(b, {3, 2147483647}); });

}  // namespace
