// Helpers shared by the float benchmark programs: an operand read from text, the timed copy loop.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>

#include "float/zorvan.h"

namespace zorvan::bench {

// The argument of a run, read with SigDigits p as the window does.
inline TZorvan Operand(const char* text, int64_t p) {
    TZorvan x(static_cast<int32_t>(p));
    x.Assign(text, static_cast<int32_t>(p));
    return x;
}

// A number of `digits` random significant digits near 1 (fixed seed per length and salt), read
// with SigDigits `digits`.
inline TZorvan RandomNumberNearOne(int64_t digits, unsigned salt) {
    std::mt19937 rng(static_cast<unsigned>(digits) * 7919u + salt);
    std::uniform_int_distribution<int> digit(0, 9);
    std::string text = "1.";
    for (int64_t i = 1; i < digits; ++i) text += static_cast<char>('0' + digit(rng));
    text += "7";
    TZorvan x(static_cast<int32_t>(digits));
    x.Assign(text);
    return x;
}

// Times `op` on a fresh copy of x in every iteration; the copy is part of every figure.
template <typename Op>
void TimeOnCopies(benchmark::State& state, const TZorvan& x, Op op) {
    for (auto _ : state) {
        TZorvan r(x);
        op(r);
        benchmark::DoNotOptimize(r.Mantissa.fDigits.data());
    }
}

}  // namespace zorvan::bench
