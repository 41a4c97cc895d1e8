// Precisions: the one place where counts of significant digits are formed, checked and stored.
//
// Every precision is a 32-bit count of significant digits. Working precisions are formed in 64
// bits (p plus guard digits, twice p, ...) and narrowed here, saturating; no count is ever cut to
// fewer bits. A precision asked for by a caller must lie in 1 .. kMaxPrecision (float/constants.h).
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "float/constants.h"

namespace zorvan {

// p held in 1 .. 2^31 - 1: a working precision formed in 64 bits, narrowed without wrapping.
inline int32_t SaturatedPrecision(int64_t p) {
    return static_cast<int32_t>(std::clamp<int64_t>(p, 1, std::numeric_limits<int32_t>::max()));
}

// p + guard, formed in 64 bits and saturated as above.
inline int32_t WorkingPrecision(int64_t p, int64_t guard) { return SaturatedPrecision(p + guard); }

// The text shown for a precision above kMaxPrecision: "Precision must be at most 10000000".
std::string PrecisionTooLargeMessage();

// Marks a public operation that takes a precision from its caller, for as long as it runs.
// Operations call each other with working precisions a little above the one they were asked for;
// only the outermost request is held to kMaxPrecision, so that an operation asked for
// kMaxPrecision digits still runs its own guard digits.
class TPrecisionRequest {
public:
    TPrecisionRequest() noexcept { ++Depth(); }
    ~TPrecisionRequest() { --Depth(); }
    TPrecisionRequest(const TPrecisionRequest&) = delete;
    TPrecisionRequest& operator=(const TPrecisionRequest&) = delete;

    // True when p may be used: p >= 1, and p <= kMaxPrecision where this is the outermost request.
    // Otherwise shows "Precision must be at least 1" or "Precision must be at most 10000000" and
    // returns false; the caller then returns, leaving its receiver unchanged.
    bool Accepts(int64_t p) const;

    // True while exactly one request is open: an operation asking this from its own request was
    // called by no other precision-taking operation.
    static bool Outermost() noexcept { return Depth() == 1; }

private:
    static int& Depth() noexcept {
        thread_local int depth = 0;
        return depth;
    }
};

}  // namespace zorvan
