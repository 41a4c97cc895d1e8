// TInteger construction, the assignment family, the small queries and mutators, the invariant check.
#include <algorithm>
#include <cstdint>
#include <string>

#include "integer/decimal_digits.h"
#include "integer/integer.h"

namespace zorvan {
namespace {

// |v| without overflow, also for -2^63.
uint64_t Magnitude(int64_t v) {
    // Negating in unsigned arithmetic wraps modulo 2^64, so -2^63 gives 2^63, where a signed -v
    // would overflow.
    return v < 0 ? uint64_t{0} - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
}

}  // namespace

TInteger::TInteger() : Base(BaseVal()) { AssignZero(); }

TInteger::TInteger(int64_t v) : Base(BaseVal()) { Assign(v); }

void TInteger::Assign(const TInteger& x) {
    if (&x == this) return;
    if (x.Base == Base) {
        fDigits = x.fDigits;
        Sign = x.Sign;
        Trim();
        return;
    }
    // A value made in another base is re-split into this integer's own limbs through its text.
    Assign(DecimalTextOf(x, false));
}

void TInteger::Assign(int64_t v) {
    // Unlike the TInteger overload, which keeps the receiver's base, this one resets it; the old
    // limbs are replaced, so none need converting.
    Base = BaseVal();
    uint64_t magnitude = Magnitude(v);
    const uint64_t base = static_cast<uint64_t>(Base);
    if (magnitude < base) {
        AssignSmall(v);
        return;
    }
    fDigits.clear();
    // Lowest limb first: -1234567 in base 1000 gives limbs 567, 234, 1 and Sign -1.
    while (magnitude > 0) {
        fDigits.push_back(static_cast<int64_t>(magnitude % base));
        magnitude /= base;
    }
    Sign = v < 0 ? -1 : 1;
    Trim();
}

void TInteger::AssignSmall(int64_t v) {
    const uint64_t magnitude = Magnitude(v);
    // A value that fits one limb keeps the current Base; a larger one goes to Assign, which calls
    // back only when its magnitude is below the Base it has just set, so the two cannot loop.
    if (magnitude >= static_cast<uint64_t>(Base)) {
        Assign(v);
        return;
    }
    if (v == 0) {
        AssignZero();
        return;
    }
    fDigits.assign(1, static_cast<int64_t>(magnitude));
    Sign = v < 0 ? -1 : 1;
}

void TInteger::AssignZero() {
    fDigits.assign(1, 0);
    Sign = 0;
}

void TInteger::AssignOne() {
    fDigits.assign(1, 1);
    Sign = 1;
}

// Counts limbs and leaves Sign alone. Shrinking drops the highest limbs; n <= 0 leaves none, a
// state CheckInvariants rejects and TrimZeroTop turns into zero.
void TInteger::SetDigitLength(int32_t n) { fDigits.resize(static_cast<std::size_t>(std::max(n, 0)), 0); }

void TInteger::TrimZeroTop() {
    if (fDigits.empty()) {
        AssignZero();
        return;
    }
    // Limb 0 stays even when zero, so {0, 0} becomes {0} with Sign 0.
    std::size_t top = fDigits.size() - 1;
    while (top > 0 && fDigits[top] == 0) --top;
    fDigits.resize(top + 1);
    if (top == 0 && fDigits[0] == 0) Sign = 0;
}

bool TInteger::CheckInvariants() const {
    if (Base < 10 || Base > 1000000 || BasePowerOf(Base) < 1) return false;
    // Rebuilding the power exposes other bases: 50 gives BasePowerOf 2, hence 100, and fails.
    int32_t power = 1;
    for (int32_t i = 0; i < BasePowerOf(Base); ++i) power *= 10;
    if (power != Base) return false;
    if (fDigits.empty()) return false;
    for (int64_t limb : fDigits) {
        if (limb < 0 || limb >= Base) return false;
    }
    const bool zero = fDigits.size() == 1 && fDigits[0] == 0;
    if (!zero && fDigits.back() == 0) return false;
    if (Sign < -1 || Sign > 1) return false;
    return zero == (Sign == 0);
}

}  // namespace zorvan
