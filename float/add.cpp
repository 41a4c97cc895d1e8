// TZorvan addition, subtraction, sign change and three-way comparison.
#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "float/add_signed.h"
#include "float/exponent.h"
#include "float/invariant_check.h"
#include "float/limb_digits.h"
#include "float/zorvan.h"
#include "integer/integer.h"

namespace zorvan {
namespace {

// Mantissa digits standing after the decimal point, in 64 bits: DigitCount - Exponent.
int64_t FractionDigits(const TZorvan& z) {
    return int64_t{z.Mantissa.DigitCount()} - int64_t{z.Exponent};
}

// m := m * 10^e for a non-zero m in normal form and e > 0: whole zero limbs are inserted at the
// bottom and the rest of the shift is one multiplication by a power of ten below Base.
void AlignFractionDigits(TInteger& m, int64_t e) {
    const int32_t bp = m.GetBasePower();
    const int64_t limbs = e / bp;
    const int64_t rest = e % bp;
    if (limbs > 0) m.fDigits.insert(m.fDigits.begin(), static_cast<size_t>(limbs), int64_t{0});
    if (rest > 0) m.Multiply(kPowersOfTen[static_cast<size_t>(rest)]);
}

// The Exponent of a sum that cancelled out: minus its fraction digits f, or 1 (as AssignZero
// leaves a zero) when -f does not fit the field. A zero's Exponent carries no magnitude.
int32_t CancelledZeroExponent(int64_t f) {
    return ExponentFits(-f) ? static_cast<int32_t>(-f) : 1;
}

// Orders two limb strings of one length read from the top down; of two otherwise equal strings
// the longer one is greater when any of its further limbs is non-zero. `limbA`(k) and `limbB`(k)
// give the k-th limb below the top (k = 0 for the top limb).
template <typename LimbA, typename LimbB>
int32_t CompareFromTop(size_t na, size_t nb, LimbA limbA, LimbB limbB) {
    const size_t paired = std::min(na, nb);
    for (size_t k = 0; k < paired; ++k) {
        const int64_t la = limbA(k);
        const int64_t lb = limbB(k);
        if (la != lb) return la > lb ? 1 : -1;
    }
    for (size_t k = paired; k < na; ++k) {
        if (limbA(k) != 0) return 1;
    }
    for (size_t k = paired; k < nb; ++k) {
        if (limbB(k) != 0) return -1;
    }
    return 0;
}

// Compares a * 10^r with b, limb by limb, without forming the product: with q = Base / 10^r
// (a compile-time constant here), limb i of a * 10^r is (a[i] mod q) * 10^r + a[i - 1] div q. The
// shift adds no limb since a's top limb has r digits fewer than b's.
template <int64_t Q>
int32_t CompareShifted(const TInteger& a, const TInteger& b) {
    const int64_t factor = a.Base / Q;
    const int64_t* da = a.fDigits.data();
    const int64_t* db = b.fDigits.data();
    const size_t na = a.fDigits.size();
    const size_t nb = b.fDigits.size();
    auto shifted = [&](size_t k) {
        const size_t i = na - 1 - k;
        return (da[i] % Q) * factor + (i > 0 ? da[i - 1] / Q : 0);
    };
    return CompareFromTop(na, nb, shifted, [&](size_t k) { return db[nb - 1 - k]; });
}

// a * 10^r against b for 1 <= r < digits per limb.
int32_t CompareShifted(const TInteger& a, const TInteger& b, int32_t r) {
    switch (a.GetBasePower() - r) {
        case 1: return CompareShifted<10>(a, b);
        case 2: return CompareShifted<100>(a, b);
        case 3: return CompareShifted<1000>(a, b);
        case 4: return CompareShifted<10000>(a, b);
        default: return CompareShifted<100000>(a, b);
    }
}

// Orders the magnitudes of two non-zero mantissas read as fractions 0.d1d2...: the mantissa whose
// top limb has fewer digits is taken times the power of ten that evens them (computed limb by
// limb, nothing is changed), then limbs are compared pairwise from the top.
int32_t CompareFractions(const TInteger& a, const TInteger& b) {
    const int32_t da = DecimalDigitCount(a.fDigits.back());
    const int32_t db = DecimalDigitCount(b.fDigits.back());
    if (da < db) return CompareShifted(a, b, db - da);
    if (db < da) return -CompareShifted(b, a, da - db);
    const size_t na = a.fDigits.size();
    const size_t nb = b.fDigits.size();
    return CompareFromTop(
        na, nb, [&](size_t k) { return a.fDigits[na - 1 - k]; }, [&](size_t k) { return b.fDigits[nb - 1 - k]; });
}

}  // namespace

// Zero operands skip the early exits: a zero x leaves s as it is, a zero s takes x's digits and
// Exponent. Otherwise an operand lying wholly below the digits the other one carries is dropped
// (s unchanged, or s takes x), else the point is aligned by appending zeros to the mantissa with
// fewer fraction digits (to a copy of x, never to x) and the mantissas are added exactly.
bool AddSigned(TZorvan& s, const TZorvan& x, int32_t sign) {
    const int32_t xSign = x.Mantissa.Sign * sign;
    if (x.IsZero()) return true;
    if (s.IsZero() || int64_t{s.Exponent} < int64_t{x.Exponent} - int64_t{x.SigDigits}) {
        s.Assign(x, s.SigDigits);
        s.Mantissa.Sign = xSign;
        return true;
    }
    if (int64_t{s.Exponent} - int64_t{s.SigDigits} > int64_t{x.Exponent}) return true;

    const int64_t fs = FractionDigits(s);
    const int64_t fx = FractionDigits(x);
    const int64_t f = std::max(fs, fx);

    // A non-zero sum has 1 - f <= Exponent <= max(Exponents) + 1. Only when that interval leaves
    // the field is the receiver's mantissa kept, to be put back.
    std::optional<TScratchPad> saved;
    const int64_t highest = int64_t{std::max(s.Exponent, x.Exponent)} + 1;
    if (!ExponentFits(highest) || !ExponentFits(1 - f)) saved.emplace(s.Mantissa);

    if (fx > fs) AlignFractionDigits(s.Mantissa, fx - fs);
    // x's mantissa serves as it is unless it must be aligned or negated; then a copy does.
    std::optional<TScratchPad> copy;
    if (fs > fx || xSign != x.Mantissa.Sign) {
        copy.emplace(x.Mantissa);
        (*copy)->Sign = xSign;
        if (fs > fx) AlignFractionDigits(**copy, fs - fx);
    }
    const TInteger& addend = copy ? **copy : static_cast<const TInteger&>(x.Mantissa);
    // The signed integer sum without its defensive copy: equal signs add magnitudes (also when x
    // is s itself), unequal signs take the smaller magnitude from the larger.
    if (s.Mantissa.Sign == xSign) {
        s.Mantissa.AbsAdd(addend);
    } else {
        s.Mantissa.AbsSubtract(addend);
    }
    copy.reset();

    if (s.Mantissa.IsZero()) {
        s.Exponent = CancelledZeroExponent(f);
        return true;
    }
    const int64_t exponent = int64_t{s.Mantissa.DigitCount()} - f;
    if (!CheckExponentRange(exponent)) {
        assert(saved.has_value());
        if (saved) s.Mantissa.Assign(**saved);
        return false;
    }
    s.Exponent = static_cast<int32_t>(exponent);
    return true;
}

// Receiver := receiver + x, exact unless an early exit drops the operand lying below the other's
// digits; x is unchanged and may be the receiver. Out of the Exponent range: message, unchanged.
void TZorvan::Add(const TZorvan& x) {
    ZORVAN_PUBLIC_OP(*this, "Add");
    AddSigned(*this, x, 1);
}

// Receiver := receiver - x, as Add of the negated x without touching x. x may be the receiver:
// x - x is zero, as a sum that cancels out (Exponent minus the fraction digits).
void TZorvan::Subtract(const TZorvan& x) {
    ZORVAN_PUBLIC_OP(*this, "Subtract");
    if (&x == this) {
        if (IsZero()) return;
        const int64_t f = FractionDigits(*this);
        Mantissa.AssignZero();
        Exponent = CancelledZeroExponent(f);
        return;
    }
    AddSigned(*this, x, -1);
}

void TZorvan::ChangeSign() {
    ZORVAN_PUBLIC_OP(*this, "ChangeSign");
    Mantissa.Sign = -Mantissa.Sign;
}

// -1, 0 or +1 as the receiver is below, equal to or above y; changes neither number.
int32_t TZorvan::Compare(const TZorvan& y) const {
    const int32_t sx = Mantissa.Sign;
    const int32_t sy = y.Mantissa.Sign;
    if (sx != sy) return sx > sy ? 1 : -1;
    if (sx == 0) return 0;
    const int32_t magnitude = Exponent != y.Exponent ? (Exponent > y.Exponent ? 1 : -1)
                                                     : CompareFractions(Mantissa, y.Mantissa);
    return sx > 0 ? magnitude : -magnitude;
}

}  // namespace zorvan
