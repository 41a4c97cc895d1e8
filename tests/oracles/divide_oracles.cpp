// Test oracles of division: the reciprocal and the quotient by it with neither short-divisor path.
#include "oracles/divide_oracles.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "float/divide_detail.h"
#include "float/reciprocal_detail.h"
#include "float/thresholds.h"
#include "float/truncation_fix.h"

namespace zorvan::oracles {

// Rebuilds division from the engine's own parts with the general algorithm plugged in:
// GeneralDivide hands GeneralReciprocalQuotient to DivideBy as a callback, which forms a times 1/b
// and has the cut digits corrected by comparing a with c * b, multiplied exactly.
void GeneralReciprocal(TZorvan& x, int32_t p) {
    reciprocal_detail::ReciprocalBy(x, p, &reciprocal_detail::FastReciprocalOfFraction);
}

bool GeneralReciprocalQuotient(const TZorvan& a, const TZorvan& b, int32_t p, TZorvan& q) {
    TZorvan t;
    t.Assign(b, p);
    GeneralReciprocal(t, p);
    q.Assign(a, p);
    q.Multiply(t);
    // The sum p + 1 is formed in 64 bits and capped, as p = 2147483647 would overflow int32_t.
    truncation_fix::FixCutDigits(
        q, static_cast<int32_t>(std::min<int64_t>(int64_t{p} + 1, std::numeric_limits<int32_t>::max())),
        kQuotientErrorDigits, [&](const TZorvan& c) {
            TZorvan product(c);
            product.MultiplyExact(b);
            return truncation_fix::CompareMagnitudes(a, product);
        });
    return true;
}

void GeneralDivide(TZorvan& receiver, const TZorvan& x, int32_t p) {
    divide_detail::DivideBy(receiver, x, p, &GeneralReciprocalQuotient);
}

}  // namespace zorvan::oracles
