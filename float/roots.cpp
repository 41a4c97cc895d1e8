// TZorvan square root and n-th root by Newton's iteration from 80-bit start values.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "float/constants.h"
#include "float/exponent.h"
#include "float/invariant_check.h"
#include "float/messages.h"
#include "float/precision.h"
#include "float/roots_detail.h"
#include "float/roots_fast.h"
#include "float/thresholds.h"
#include "float/truncation_fix.h"
#include "float/zorvan.h"
#include "integer/decimal_digits.h"
#include "platform/message_box.h"

namespace zorvan {
namespace {

using truncation_fix::TTrueSide;

// Digits of x's mantissa without its trailing zeros.
int64_t SignificantDigits(const TZorvan& x) {
    TZorvan stripped(x);
    stripped.StripTrailingZeros();
    return stripped.Mantissa.DigitCount();
}

// The magnitude order of a and b * 10^shift (a and b positive, b exact): decided by the exponents
// in 64 bits, and by the digits when those are equal.
TTrueSide CompareShifted(const TZorvan& a, const TZorvan& b, int64_t shift) {
    const int64_t eb = int64_t{b.Exponent} + shift;
    if (a.Exponent != eb) return a.Exponent > eb ? TTrueSide::Above : TTrueSide::Below;
    TZorvan scaled(b);
    scaled.Exponent = a.Exponent;
    return truncation_fix::CompareMagnitudes(a, scaled);
}

// f^n with every digit, f positive (square-and-multiply with the exact products).
void ExactPower(TZorvan& f, int64_t n) {
    TZorvan base(f);
    f.AssignOne();
    for (int64_t k = n; k > 0;) {
        if (k % 2 == 1) f.MultiplyExact(base);
        k /= 2;
        if (k > 0) base.SquareExact();
    }
}

// Which side of c the n-th root of v lies on (v, c positive; v's Exponent between -n and n): the
// order of v and c^n. c = f * 10^e with the fraction f = 0.c1c2...; c^n = f^n * 10^(n e) and f^n lies
// in [10^-n, 1), so no exponent leaves the range.
TTrueSide CompareRootCandidate(const TZorvan& v, const TZorvan& c, int32_t n, int32_t w) {
    TZorvan f(c);
    const int64_t shift = int64_t{n} * f.Exponent;
    f.Exponent = 0;
    f.StripTrailingZeros();
    // c^n = v needs the digits of (c's digits)^n, at least n log10 of them, to be v's own.
    long double fraction = 0.0L;
    f.ConvertToExtended(fraction);
    const long double leastDigits =
        static_cast<long double>(n) *
        (static_cast<long double>(f.Mantissa.DigitCount()) + std::log10(fraction));
    const bool canBeEqual = leastDigits < static_cast<long double>(SignificantDigits(v)) + 1.0L;
    if (canBeEqual || int64_t{n} * f.Mantissa.DigitCount() <= kExactRootPowerDigits) {
        ExactPower(f, n);
        return CompareShifted(v, f, shift);
    }
    // c^n differs from v; IntPower(n, q) has a relative error below 10^-(q - 1).
    int32_t q = SaturatedPrecision(int64_t{w} + kRootGuardDigits);
    for (int32_t attempt = 0; attempt < kRootCompareTries;
         ++attempt, q = SaturatedPrecision(2 * int64_t{q})) {
        TZorvan power(f);
        power.IntPower(n, q);
        const int64_t exponent = int64_t{power.Exponent} + shift;
        if (exponent > int64_t{v.Exponent} + 1) return TTrueSide::Below;
        if (exponent < int64_t{v.Exponent} - 1) return TTrueSide::Above;
        // Both scaled by 10^-Exponent(v), which leaves the difference's sign: near either end of
        // the range the unscaled difference, far below both, could leave it. The power's scaled
        // Exponent e lies in -1 .. 1, the difference's last digit no lower than -(its digits + q).
        const int64_t e = exponent - int64_t{v.Exponent};
        power.Exponent = static_cast<int32_t>(e);
        TZorvan difference(v);
        difference.Exponent = 0;
        difference.SetSigDigits(kExactSigDigits);
        difference.Subtract(power);
        if (!difference.IsZero() && int64_t{difference.Exponent} >= e - q + 3) {
            return difference.Mantissa.Sign > 0 ? TTrueSide::Above : TTrueSide::Below;
        }
    }
    return TTrueSide::Unknown;
}

// The 80-bit start value v^(1/n). Where v's Exponent is beyond the 80-bit range (only possible for
// n above 4932) it goes through log10: 10^((log10 f + Exponent) / n), f the fraction of v.
long double NRootStart(const TZorvan& v, int32_t n) {
    long double s = 0.0L;
    if (std::abs(int64_t{v.Exponent}) <= kExtendedExponentLimit) {
        v.ConvertToExtended(s);
        return std::pow(s, 1.0L / static_cast<long double>(n));
    }
    TZorvan fraction(v);
    fraction.Exponent = 0;
    fraction.ConvertToExtended(s);
    return std::pow(10.0L,
                    (std::log10(s) + static_cast<long double>(v.Exponent)) / static_cast<long double>(n));
}

// The digits NRoot's stricter stop adds to p + 4: with C = (n - 1) / 2 the constant of the
// quadratic convergence and D the digits of C, one round after a change below 10^-k leaves a
// relative error below C^3 10^(4 - 4k), under 10^-(p + 3) once 4k > p + 4 + 2 + 3D.
int64_t NRootStopExtraDigits(int32_t n) { return 2 + 3 * DecimalDigitCount((int64_t{n} - 1) / 2); }

}  // namespace

// NRootApproximation (float/roots_fast.h) with NewtonNRoot's scaling and cut-boundary check. As
// in FastSqrt, an exact integer root with fewer integer digits than p is left to NewtonNRoot (its
// mantissa length decides whether the Normal form shows ".0"). An inexact root is padded to p + 1
// digits, though z = cut(y^(n-1) cut(v, w), f + 2) has f + 2 of them whenever v has w digits or
// more or a pass changed y; only a v shorter than w digits whose 18-digit start y meets
// y^n v = 1 to the q + 2 digits of every pass without meeting it exactly could leave fewer (no
// test reaches that case).
bool roots_detail::FastNRoot(TZorvan& x, int32_t n, int32_t p) {
    const bool negative = x.Mantissa.Sign < 0;
    TZorvan v(x);
    v.Mantissa.Sign = 1;
    const int64_t q = int64_t{x.Exponent} / n;
    v.Exponent = static_cast<int32_t>(int64_t{x.Exponent} - int64_t{n} * q);
    TZorvan root;
    int32_t errorDigits = 0;
    if (!roots_fast::NRootApproximation(v, n, p, root, errorDigits)) return false;
    const int32_t work = SaturatedPrecision(int64_t{p} + kRootGuardDigits);
    TTrueSide side = TTrueSide::Unknown;
    truncation_fix::FixCutDigits(root, SaturatedPrecision(int64_t{p} + 1), errorDigits,
                                 [&](const TZorvan& c) {
                                     side = CompareRootCandidate(v, c, n, work);
                                     return side;
                                 });
    root.Exponent = static_cast<int32_t>(root.Exponent + q);  // |q| <= 2^31 / n, root's Exponent 0 or 1
    if (side == TTrueSide::Equal) {
        TZorvan stripped(root);
        stripped.StripTrailingZeros();
        if (stripped.Mantissa.DigitCount() <= stripped.Exponent && stripped.Exponent < p) return false;
    } else if (root.Mantissa.DigitCount() < int64_t{p} + 1) {
        root.Mantissa.ShiftLeftNum(static_cast<int32_t>(int64_t{p} + 1 - root.Mantissa.DigitCount()));
    }
    root.SetSigDigits(p);
    if (negative) root.ChangeSign();
    x.Assign(root);
    return true;
}

bool roots_detail::FastSqrt(TZorvan& x, int32_t p) {
    TZorvan fast;
    if (!roots_fast::Sqrt(x, p, fast)) return false;
    if (fast.Mantissa.Base == x.Mantissa.Base) {
        // The result's limbs are taken over rather than copied.
        x.Mantissa.fDigits.swap(fast.Mantissa.fDigits);
        x.Mantissa.Sign = fast.Mantissa.Sign;
        x.Mantissa.Trim();
        x.SigDigits = fast.SigDigits;
        x.Exponent = fast.Exponent;
    } else {
        x.Assign(fast);
    }
    return true;
}

void TZorvan::Sqrt(int32_t p) {
    ZORVAN_PUBLIC_OP(*this, "Sqrt");
    // A short radicand's root in stack limbs; every other case by the general path.
    if (!roots_detail::WordSqrt(*this, p)) roots_detail::GeneralSqrt(*this, p);
}

void roots_detail::GeneralSqrt(TZorvan& x, int32_t p) {
    ZORVAN_PUBLIC_OP(x, "Sqrt");
    const TPrecisionRequest request;
    if (!request.Accepts(p)) return;
    if (x.Mantissa.Sign < 0) {
        ShowMessage(TMessageId::SqrtNegative);
        return;
    }
    if (x.Mantissa.Sign == 0) return;
    if (!FastSqrt(x, p)) NewtonSqrt(x, p);
}

// Newton for 1/sqrt(v): y_{k+1} = y_k (3 - v y_k^2) / 2, no division; then sqrt(v) = v y.
// Scale: v = x / 10^(2h), h = Exponent div 2, so 0.01 <= v < 10. Start: the 80-bit 1/sqrt(v).
// Precision: every iterate at W = p + 16. Stop: from the second round on, a zero change ends the
// loop; a change with 4 (-Exponent) > p + 4 asks for exactly one more round, whose iterate is used.
// The root is not rounded; where it lies a hair from a cut boundary, c^2 against v decides.
void roots_detail::NewtonSqrt(TZorvan& x, int32_t p) {
    const int32_t work = SaturatedPrecision(int64_t{p} + kRootGuardDigits);
    const int32_t sw = work;
    TZorvan y(sw), t(sw), d(sw), three(sw);
    TZorvan v;
    v.Assign(x, sw);
    const int32_t h = x.Exponent / 2;
    v.Exponent = x.Exponent - 2 * h;

    long double s = 0.0L;
    v.ConvertToExtended(s);  // Exponent -1, 0 or 1: cannot fail
    s = 1.0L / std::sqrt(s);
    y.Assign(s);
    y.SetSigDigits(sw);

    bool last = false;
    for (int32_t round = 0;; ++round) {
        t.Assign(y);
        t.Square(work);
        t.Multiply(v);  // v y^2
        three.AssignThree();
        three.SetSigDigits(sw);
        three.Subtract(t);  // 3 - v y^2
        t.AssignHalf();
        t.SetSigDigits(sw);
        t.Multiply(three);
        t.Multiply(y);  // y (3 - v y^2) / 2
        if (last) break;
        if (round > 0) {
            d.Assign(t);
            d.Subtract(y);
            if (d.IsZero()) break;
            if (4 * -int64_t{d.Exponent} > int64_t{p} + kRootStopDigits) last = true;
        }
        y.Assign(t);
    }

    TZorvan root(v);
    root.Multiply(t);  // v / sqrt(v)
    truncation_fix::FixCutDigits(root, SaturatedPrecision(int64_t{p} + 1), kSqrtErrorDigits,
                                 [&](const TZorvan& c) {
                                     TZorvan square(c);
                                     square.SquareExact();
                                     return truncation_fix::CompareMagnitudes(v, square);
                                 });
    root.Exponent += h;  // |h| <= 2^30 and root's Exponent is 0 or 1
    root.SetSigDigits(p);
    x.Assign(root);
}

void TZorvan::NRoot(int32_t n, int32_t p) {
    ZORVAN_PUBLIC_OP(*this, "NRoot");
    const TPrecisionRequest request;
    if (n < 1) {
        ShowMessage(TMessageId::RootOrder);
        return;
    }
    if (!request.Accepts(p)) return;
    if (IsZero() || n == 1) return;
    if (Mantissa.Sign < 0 && n % 2 == 0) {
        ShowMessage(TMessageId::EvenRootNegative);
        return;
    }
    if (!roots_detail::FastNRoot(*this, n, p)) roots_detail::NewtonNRoot(*this, n, p);
}

// Newton for y^n = v: y_{k+1} = ((n - 1) y_k + v / y_k^(n-1)) / n, with y^(n-1) by IntPower and the
// quotient by Reciprocal. Scale: v = |x| / 10^(n q), q = Exponent div n, so v's Exponent lies
// strictly between -n and n and the root between 0.1 and 10. Start: the 80-bit v^(1/n).
// Precision: every iterate at W = p + 16. Stop: from the second round on, a zero change ends the
// loop; a change with 4 (-Exponent) > p + 4 + 2 + 3D (D the digits of (n - 1) / 2) asks for exactly
// one more round, whose iterate is used. The convergence constant (n - 1) / 2 grows with n, so the
// plain bound p + 4 would leave up to 3 log10((n - 1) / 2) wrong digits for large n.
// The root is not rounded; where it lies a hair from a cut boundary, c^n against v decides.
void roots_detail::NewtonNRoot(TZorvan& x, int32_t n, int32_t p) {
    const bool negative = x.Mantissa.Sign < 0;
    const int32_t work = SaturatedPrecision(int64_t{p} + kRootGuardDigits);
    const int32_t sw = work;
    TZorvan y(sw), t(sw), d(sw), w(sw), r(sw);
    TZorvan v;
    v.Assign(x, sw);
    v.Mantissa.Sign = 1;
    const int64_t q = int64_t{x.Exponent} / n;
    v.Exponent = static_cast<int32_t>(int64_t{x.Exponent} - int64_t{n} * q);

    y.Assign(NRootStart(v, n));
    y.SetSigDigits(sw);
    r.Assign(int64_t{n});
    r.SetSigDigits(sw);
    r.Reciprocal(work);  // 1/n

    const int64_t stopDigits = int64_t{p} + kRootStopDigits + NRootStopExtraDigits(n);
    bool last = false;
    for (int32_t round = 0;; ++round) {
        t.Assign(y);
        t.IntPower(n - 1, work);
        t.Reciprocal(work);
        t.Multiply(v);  // v / y^(n-1)
        w.Assign(int64_t{n} - 1);
        w.SetSigDigits(sw);
        w.Multiply(y);  // (n - 1) y
        t.Add(w);
        t.Multiply(r);
        if (last) break;
        if (round > 0) {
            d.Assign(t);
            d.Subtract(y);
            if (d.IsZero()) break;
            if (4 * -int64_t{d.Exponent} > stopDigits) last = true;
        }
        y.Assign(t);
    }

    TZorvan root(t);
    truncation_fix::FixCutDigits(root, SaturatedPrecision(int64_t{p} + 1), kNRootErrorDigits,
                                 [&](const TZorvan& c) { return CompareRootCandidate(v, c, n, work); });
    root.Exponent = static_cast<int32_t>(root.Exponent + q);  // |q| <= 2^31 / n, root's Exponent 0 or 1
    root.SetSigDigits(p);
    if (negative) root.ChangeSign();
    x.Assign(root);
}

}  // namespace zorvan
