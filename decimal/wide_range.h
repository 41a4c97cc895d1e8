// The exponential and the real power over the whole exponent range, beyond the engine's reduction.
#pragma once

#include <cstdint>

#include "float/zorvan.h"

namespace zorvan::decimal_detail {

// r := e^r rounded half away from zero to p digits, SigDigits p, for every r whose result lies in
// the exponent range. Where the engine's reduction serves (|r / ln 2| below 2^31 - 1) this is
// r.Exp(p); beyond it e^r = 10^n e^(r - n ln 10). Engine messages go to the installed handler
// (an EngineCall) as the engine's own do; a result beyond the range shows "Exponent out of range".
void ExpOverWholeRange(TZorvan& r, int32_t p);

// r := r^y rounded half away from zero to p digits, SigDigits p. An integral y of 32 bits gives
// r.IntPower(y, p), what pow(x, int) gives; other y: r.Power(y, p), and where the engine's
// exponential refuses y ln |r|, e^(y ln |r|) over the whole range as above (a whole y beyond 32
// bits included). Messages as ExpOverWholeRange.
void PowerOverWholeRange(TZorvan& r, const TZorvan& y, int32_t p);

// True when the whole number q is odd (zero is even).
bool IsOddWhole(const TZorvan& q);

}  // namespace zorvan::decimal_detail
