// The checked signed addition behind TZorvan::Add and Subtract, for callers that need its outcome.
#pragma once

#include <cstdint>

namespace zorvan {

class TZorvan;

// s := s + sign * x with sign +1 or -1, exactly as TZorvan::Add (zero operands, early exits,
// alignment). x is not changed; for sign -1 it must not be s itself. Returns false when the sum's
// Exponent would leave the 32-bit range: "Exponent out of range" has been shown and s is unchanged.
bool AddSigned(TZorvan& s, const TZorvan& x, int32_t sign);

}  // namespace zorvan
