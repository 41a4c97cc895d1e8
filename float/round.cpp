// TZorvan rounding to a precision or at a decimal position, and the last-digit increment.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>

#include "float/constants.h"
#include "float/exponent.h"
#include "float/floatint.h"
#include "float/invariant_check.h"
#include "float/limb_digits.h"
#include "float/messages.h"
#include "float/precision.h"
#include "float/round_detail.h"
#include "float/thresholds.h"
#include "float/zorvan.h"
#include "integer/integer.h"
#include "platform/message_box.h"

namespace zorvan {
namespace {

// What the dropped digits ask for after the drop.
enum class TCarryRule {
    None,        // truncate
    HalfUp,      // one unit more when the first dropped digit is 5 or more
    AnyNonZero,  // one unit more when any dropped digit is non-zero
};

// True when one more unit in the last digit of z's (non-zero) magnitude carries into a new leading
// digit, so that Exponent grows: every limb below the top is Base - 1 and the top limb gains a
// digit (Base - 1 itself included). Stops at the first limb that would absorb the carry.
bool IncrementRaisesExponent(const TZorvan& z) {
    const TDigits& limbs = z.Mantissa.fDigits;
    const int64_t base = z.Mantissa.Base;
    for (size_t i = 0; i + 1 < limbs.size(); ++i) {
        if (limbs[i] != base - 1) return false;
    }
    const int64_t top = limbs.back();
    return top == base - 1 || DecimalDigitCount(top + 1) > DecimalDigitCount(top);
}

// z's magnitude + 1 in its last digit, z non-zero. Returns false, with the message shown and z
// unchanged, when the carry would take Exponent past the 32-bit range.
bool IncrementMagnitude(TZorvan& z) {
    const bool raises = IncrementRaisesExponent(z);
    if (raises && !CheckExponentRange(int64_t{z.Exponent} + 1)) return false;

    TDigits& limbs = z.Mantissa.fDigits;
    const int64_t base = z.Mantissa.Base;
    size_t i = 0;
    while (i + 1 < limbs.size() && limbs[i] == base - 1) limbs[i++] = 0;
    if (limbs[i] == base - 1) {
        // All nines in every limb: a one followed by zeros, the digit string keeps its length.
        limbs[i] = base / 10;
    } else {
        ++limbs[i];
    }
    if (raises) ++z.Exponent;
    return true;
}

// Drops the last k digits of z's mantissa (1 <= k < DigitCount): with k = limbs * d + r (d digits
// per limb, 0 <= r < d) the kept value floor(m / 10^k) is formed in one pass over the kept limbs
// only, from the bottom up in place: limb j is m[limbs + j] div 10^r plus (m[limbs + j + 1] mod
// 10^r) * 10^(d - r). `rule` decides, from the dropped digits, whether one unit is added at the
// new last digit. Returns false, z unchanged, when that carry would take Exponent out of range
// (possible only with Exponent at its maximum, so only then is a copy kept).
bool DropLowDigits(TZorvan& z, int64_t k, TCarryRule rule) {
    std::optional<TScratchPad> saved;
    if (rule != TCarryRule::None && z.Exponent == std::numeric_limits<int32_t>::max()) {
        saved.emplace(z.Mantissa);
    }

    const int32_t d = z.GetBasePower();
    const auto limbs = static_cast<size_t>(k / d);
    const auto r = static_cast<size_t>(k % d);
    TDigits& m = z.Mantissa.fDigits;
    const int64_t base = z.Mantissa.Base;
    bool carry = false;
    switch (rule) {
        case TCarryRule::None:
            break;
        case TCarryRule::HalfUp:
            // The first dropped digit: the top digit of limb `limbs` - 1, or digit r of limb `limbs`.
            carry = r == 0 ? m[limbs - 1] >= base / 2 : m[limbs] / kPowersOfTen[r - 1] % 10 >= 5;
            break;
        case TCarryRule::AnyNonZero:
            carry = r != 0 && m[limbs] % kPowersOfTen[r] != 0;
            for (size_t i = limbs; !carry && i-- > 0;) carry = m[i] != 0;
            break;
    }
    if (r == 0) {
        m.erase(m.begin(), m.begin() + static_cast<std::ptrdiff_t>(limbs));
    } else {
        const size_t kept = m.size() - limbs;
        ShiftDownLimbDigits(m.data() + limbs, m.data(), kept, base, static_cast<int32_t>(r));
        m.resize(kept);
    }
    z.Mantissa.Trim();
    if (carry && !IncrementMagnitude(z)) {
        if (saved) z.Mantissa.Assign(**saved);
        return false;
    }
    return true;
}

// The directed cuts at position a (a digits after the point stay). `rule` adds one unit at the
// position when a non-zero digit is dropped from a number of sign `away` (+1 ceiling, -1 floor,
// 0 never). When no digit stays, such a number becomes `away` * 10^(-a); every other one becomes
// zero. Exponent arithmetic in 64 bits: a position left of every digit gives zero (or the unit),
// right of every digit leaves the number as it is.
void CutAtPosition(TZorvan& z, int32_t a, int32_t away) {
    const int64_t stay = int64_t{z.Exponent} + a;
    const int64_t drop = int64_t{z.Mantissa.DigitCount()} - stay;
    if (drop <= 0) return;
    const bool outward = away != 0 && z.Mantissa.Sign == away;
    if (stay <= 0) {
        if (!outward) {
            z.AssignZero();
            return;
        }
        const int64_t exponent = int64_t{1} - a;
        if (!CheckExponentRange(exponent)) return;
        z.Mantissa.AssignOne();
        z.Mantissa.Sign = away;
        z.Exponent = static_cast<int32_t>(exponent);
        return;
    }
    DropLowDigits(z, drop, outward ? TCarryRule::AnyNonZero : TCarryRule::None);
}

}  // namespace

// One unit more in the mantissa's last digit, away from zero; nines carry, and a carry out of the
// top raises Exponent (shows "Exponent out of range" and changes nothing past the largest one).
void TZorvan::IncLastDigit() {
    ZORVAN_PUBLIC_OP(*this, "IncLastDigit");
    if (IsZero()) return;  // a zero has no last digit to raise
    IncrementMagnitude(*this);
}

// Keeps n significant digits, half away from zero, and raises SigDigits to n where it was smaller.
// n below 1 shows "Precision must be at least 1", n above kMaxPrecision "Precision must be at
// most 10000000"; a carry past the largest Exponent shows "Exponent out of range". Each leaves the
// number (SigDigits included) as it was.
// Short mantissas take the word path (kWordRoundMaxLimbs), every other the general one. A p within
// 1 .. kMaxPrecision is accepted at every depth of requests, and the word path asks nothing of its
// own: there the request is left out; every other n gets its check and message.
void TZorvan::RoundToPrec(int32_t n) {
    ZORVAN_PUBLIC_OP(*this, "RoundToPrec");
    if (n >= 1 && n <= kMaxPrecision && Mantissa.fDigits.size() <= kWordRoundMaxLimbs &&
        round_detail::WordRoundToPrec(*this, n))
        return;
    const TPrecisionRequest request;
    if (!request.Accepts(n)) return;
    round_detail::GeneralRoundToPrec(*this, n);
}

void round_detail::GeneralRoundToPrec(TZorvan& z, int32_t n) {
    const int32_t oldSigDigits = z.SigDigits;
    if (n > z.SigDigits) z.SigDigits = n;
    const int64_t digits = int64_t{z.GetBasePower()} * (static_cast<int64_t>(z.Mantissa.fDigits.size()) - 1) +
                           DecimalDigitCount(z.Mantissa.fDigits.back());
    if (digits <= n) return;
    if (!DropLowDigits(z, digits - n, TCarryRule::HalfUp)) z.SigDigits = oldSigDigits;
}

// To the number's own SigDigits: a stored count, not a request, so only a count below 1 is refused
// (the outer request makes the inner one a nested one, which kMaxPrecision does not bound).
void TZorvan::RoundToPrec() {
    ZORVAN_PUBLIC_OP(*this, "RoundToPrec");
    const TPrecisionRequest stored;
    RoundToPrec(SigDigits);
}

// Cuts at position a (a digits after the point stay): toward zero, toward minus infinity, toward
// plus infinity. A position left of every digit gives zero or, for Floor and Ceiling moving away
// from zero, 10^(-a) with the number's sign; "Exponent out of range" when that cannot be held.
void TZorvan::Trunc(int32_t a) {
    ZORVAN_PUBLIC_OP(*this, "Trunc");
    CutAtPosition(*this, a, 0);
}

void TZorvan::Floor(int32_t a) {
    ZORVAN_PUBLIC_OP(*this, "Floor");
    CutAtPosition(*this, a, -1);
}

void TZorvan::Ceiling(int32_t a) {
    ZORVAN_PUBLIC_OP(*this, "Ceiling");
    CutAtPosition(*this, a, +1);
}

// Half away from zero at position a: the digits that adding half a unit at the position, with the
// number's sign, and truncating there leave, formed from the digits the number has, so that the
// work is linear in its limbs (and in SigDigits for the zeros below) whatever a is. As with that
// sum, a half lying wholly below the number's SigDigits (Exponent - SigDigits > -a) is left out
// and the number is truncated. A position left of every digit gives zero, or one unit at the
// position when the first digit dropped is 5 or more; otherwise the digits past the position go,
// with a carry when the first of them is 5 or more. The sum carries every digit out to the
// position, and its length shows in the Normal form where it gives an integer a fraction digit
// (".0"): a carry through all nines keeps the digit the sum gains, and a position right of every
// digit (the value stays) appends zeros up to one fraction digit, where the Normal form can show
// it (0 < Exponent < SigDigits), and no further. When the position is -2^31 (the half's Exponent
// 2^31 does not fit), it is left of every digit and the result is 0; when the result's Exponent
// would not fit, "Exponent out of range" is shown and the number is left as it was. Exponent
// arithmetic in 64 bits.
void TZorvan::Round(int32_t a) {
    ZORVAN_PUBLIC_OP(*this, "Round");
    const int64_t halfExponent = -int64_t{a};
    if (IsZero() || !ExponentFits(halfExponent) || int64_t{Exponent} - int64_t{SigDigits} > halfExponent) {
        Trunc(a);
        return;
    }
    const int64_t stay = int64_t{Exponent} + a;
    const int64_t digits = Mantissa.DigitCount();
    if (digits <= stay) {
        if (a >= 1 && Exponent > 0 && Exponent < SigDigits && digits <= Exponent) {
            Mantissa.ShiftLeftNum(static_cast<int32_t>(int64_t{Exponent} + 1 - digits));
        }
        return;
    }
    if (stay < 0) {
        AssignZero();
        return;
    }
    if (stay == 0) {
        // The sum reaches one unit at the position exactly when the first digit is 5 or more.
        const int64_t top = Mantissa.fDigits.back();
        if (top / kPowersOfTen[static_cast<size_t>(DecimalDigitCount(top) - 1)] < 5) {
            AssignZero();
            return;
        }
        const int64_t exponent = int64_t{1} - a;
        if (!CheckExponentRange(exponent)) return;
        const int32_t sign = Mantissa.Sign;
        Mantissa.AssignOne();
        Mantissa.Sign = sign;
        Exponent = static_cast<int32_t>(exponent);
        return;
    }
    const int32_t exponent = Exponent;
    if (!DropLowDigits(*this, digits - stay, TCarryRule::HalfUp)) return;
    if (Exponent != exponent && Mantissa.DigitCount() == stay) Mantissa.ShiftLeftNum(1);
}

}  // namespace zorvan
