// Helpers shared by the float benchmark programs: an operand read from text, the timed copy loop.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

#include "float/zorvan.h"

namespace zorvan::bench {

// The argument of a run, read with SigDigits p as the window does.
inline TZorvan Operand(const char* text, int64_t p) {
    TZorvan x(static_cast<int32_t>(p));
    x.Assign(text, static_cast<int32_t>(p));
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
