// Pi: served from the cache slot CachedPi, or computed by Chudnovsky's series by binary splitting.
#include <algorithm>
#include <cstdint>
#include <utility>

#include "float/engine.h"
#include "float/invariant_check.h"
#include "float/thresholds.h"
#include "float/transc_detail.h"
#include "float/zorvan.h"
#include "integer/integer.h"

namespace zorvan {

// x := pi to n digits: the slot rounded to n when it records n + 2 digits or more, otherwise
// ComputePi(n + 7), which leaves pi rounded to n + 7 digits with SigDigits n + 23 and refills the
// slot. The previous value of x plays no part.
void TZorvan::Pi(int32_t n) {
    ZORVAN_PUBLIC_OP(*this, "Pi");
    const TPrecisionRequest request;
    if (!request.Accepts(n)) return;
    const int32_t b = WorkingPrecision(n, kPiCacheMargin);
    const TZorvan& slot = CachedPi();
    if (b <= slot.SigDigits) {
        if (this != &slot) Assign(slot);
        RoundToPrec(n);
        return;
    }
    ComputePi(WorkingPrecision(b, kPiRefillExtra));
}

void TZorvan::GetPi(int32_t n) {
    ZORVAN_PUBLIC_OP(*this, "GetPi");
    Pi(n);
}

namespace {

// ---- Chudnovsky's series by binary splitting ----
//
// 1/pi = 12 / 640320^(3/2) * sum over k >= 0 of (-1)^k (6k)! (A + B k) / ((3k)! (k!)^3 640320^(3k)),
// A = 13591409, B = 545140134. With a_k the k-th term's factor without (A + B k),
// a_k / a_(k-1) = -(6k-5)(2k-1)(6k-1) / (k^3 C), C = 640320^3 / 24, and the sum S = sum a_k (A + B k)
// gives pi = 426880 sqrt(10005) / S. Over a range a .. b of terms:
//   P(a, b) = prod of p_k, Q(a, b) = prod of q_k, T(a, b) = sum over k of (A + B k) p_a..p_k
//   q_(k+1)..q_(b-1),
// with p_k = -(6k-5)(2k-1)(6k-1), q_k = k^3 C (p_0 = q_0 = 1), so that S_N = T(0, N) / Q(0, N), and
// for a < m < b: P = P(a, m) P(m, b), Q = Q(a, m) Q(m, b), T = T(a, m) Q(m, b) + P(a, m) T(m, b).
constexpr int64_t kChudnovskyA = 13591409;
constexpr int64_t kChudnovskyB = 545140134;
constexpr int64_t kChudnovskyC = 10939058860032000;  // 640320^3 / 24
constexpr int64_t kChudnovskyScale = 426880;         // 640320^(3/2) / 12 = 426880 sqrt(10005)
constexpr int64_t kChudnovskyRadicand = 10005;
// |a_k / a_(k-1)| rises toward 24 * 72 / 640320^3 = 10^-14.18164746...; the series takes
// floor(P / 14.18) + kChudnovskyExtraTerms terms for P digits (see ChudnovskyPi).
constexpr double kChudnovskyDigitsPerTerm = 14.18;
constexpr int64_t kChudnovskyExtraTerms = 2;
struct TSplitTerms {
    TInteger p, q, t;
};

__extension__ typedef unsigned __int128 TWide;

// v := sign * magnitude, limbs in the engine's base.
void AssignWide(TInteger& v, TWide magnitude, int32_t sign) {
    const auto base = static_cast<TWide>(BaseVal());
    v.Base = BaseVal();
    v.fDigits.clear();
    while (magnitude > 0) {
        v.fDigits.push_back(static_cast<int64_t>(magnitude % base));
        magnitude /= base;
    }
    if (v.fDigits.empty()) v.fDigits.push_back(0);
    v.Sign = v.fDigits.size() == 1 && v.fDigits[0] == 0 ? 0 : sign;
}

// Below this k the leaf terms are formed in 128 bits: |p_k| < 72 k^3 < 2^70, q_k = k^3 C < 2^117
// and |t_k| < 2^70 (A + B k) < 2^120. Ten million digits take about 705,000 terms.
constexpr int64_t kWideLeafLimit = int64_t{1} << 21;

// The single term k: p_k, q_k and t_k = (A + B k) p_k (each factor below 2^63 on the long path,
// since a 32-bit precision asks for fewer than 2^28 terms).
void LeafTerms(int64_t k, TSplitTerms& r) {
    if (k == 0) {
        r.p.Assign(int64_t{1});
        r.q.Assign(int64_t{1});
        r.t.Assign(kChudnovskyA);
        return;
    }
    if (k < kWideLeafLimit) {
        const auto u = static_cast<TWide>(k);
        const TWide p = (6 * u - 5) * (2 * u - 1) * (6 * u - 1);
        AssignWide(r.p, p, -1);
        AssignWide(r.q, u * u * u * static_cast<TWide>(kChudnovskyC), 1);
        AssignWide(r.t, p * static_cast<TWide>(kChudnovskyA + kChudnovskyB * k), -1);
        return;
    }
    r.p.Assign(6 * k - 5);
    r.p.Multiply(2 * k - 1);
    r.p.Multiply(-(6 * k - 1));
    r.q.Assign(k);
    r.q.Multiply(k);
    r.q.Multiply(k);
    r.q.Multiply(kChudnovskyC);
    r.t.Assign(r.p);
    r.t.Multiply(kChudnovskyA + kChudnovskyB * k);
}

// r := P(a, b), Q(a, b), T(a, b) for a < b, halving the range; P is left out where no caller needs
// it (the right edge of the whole range), r.p then holds a partial product.
void SplitTerms(int64_t a, int64_t b, bool needP, TSplitTerms& r) {
    if (b - a == 1) {
        LeafTerms(a, r);
        return;
    }
    const int64_t mid = a + (b - a) / 2;
    SplitTerms(a, mid, true, r);
    TSplitTerms right;
    SplitTerms(mid, b, needP, right);
    r.t.Multiply(right.q);
    right.t.Multiply(r.p);
    r.t.Add(right.t);
    r.q.Multiply(right.q);
    if (needP) r.p.Multiply(right.p);
}

}  // namespace

// x := the integer v (moved in) cut toward zero to whole limbs: floor(digits / 6) + 2 limbs of base
// 10^6 hold at least 1 + 6 (floor(digits / 6) + 1) >= digits + 2 digits, so the relative error is
// below 10^(-1 - digits).
void transc_detail::AssignCutInteger(TZorvan& x, TInteger&& v, int64_t digits) {
    static_cast<TInteger&>(x.Mantissa) = std::move(v);
    x.Exponent = x.Mantissa.DigitCount();
    const int64_t limbs = static_cast<int64_t>(x.Mantissa.fDigits.size());
    const int64_t keep = digits / x.Mantissa.GetBasePower() + 2;
    if (limbs > keep) x.ShiftRightBase(static_cast<int32_t>(limbs - keep));
}

// x := pi, cut to P = w + 8 significant digits, SigDigits w; returns P - 1, the count of
// significant digits it is good to (its error is below one unit of digit P - 1).
// Error bound, with P digits and N = floor(P / 14.18) + 2 terms:
// 1. The series: |a_k / a_(k-1)| < 72 k^3 24 / (k^3 640320^3) = 10^-14.1816, so |a_k| < 10^(-14.1816 k);
//    the terms a_k (A + B k) alternate in sign and fall in magnitude (each step by at most
//    10^-14.18 (A + B k) / (A + B (k - 1)) < 41 10^-14.18), so the part left out is below the first
//    term left out, (A + B N) 10^(-14.1816 N) < (1 + 41 N) A 10^(-P - 14.18), since
//    14.1816 N >= 14.1816 (P / 14.18 + 1) > P + 14.18. S lies within 10^-6 of A (the second term is
//    about -2.6 10^-7), so the relative error of S_N is below 2 (1 + 41 N) 10^(-P - 14.18)
//    < 10^(-P - 4) for N < 1.5 10^8 (every 32-bit precision).
// 2. Q and T are exact; AssignCutInteger(P) keeps at least P + 2 digits of each: relative errors
//    below 10^-(P + 1).
// 3. Divide(t, P) is cut with P + 1 true digits: a relative error below 10^-P; with step 2 the
//    quotient is Q/T to a relative error below 10^-P + 2.1 10^-(P + 1) < 1.3 10^-P.
// 4. Sqrt(P) of 10005 is cut with P + 1 true digits: a relative error below 10^-P.
// 5. The two products are exact. Relative error of the product (steps 1, 3, 4): below 2.4 10^-P; pi < 3.15,
// so
//    the absolute error is below 7.6 10^-P.
// 6. Cutting to P digits (pi has Exponent 1: P - 1 digits after the point) adds below 10^(1 - P).
// In all below 1.8 10^(1 - P) < 10^(2 - P), one unit of digit P - 1.
int32_t transc_detail::ChudnovskyPi(TZorvan& x, int32_t w) {
    const int32_t digits = WorkingPrecision(w, kChudnovskyGuardDigits);
    const int64_t terms =
        static_cast<int64_t>(static_cast<double>(digits) / kChudnovskyDigitsPerTerm) + kChudnovskyExtraTerms;
    TSplitTerms sums;
    SplitTerms(0, terms, false, sums);
    TZorvan q(digits), t(digits), root(digits), scale(digits);
    AssignCutInteger(q, std::move(sums.q), digits);
    AssignCutInteger(t, std::move(sums.t), digits);
    q.Divide(t, digits);
    root.Assign(kChudnovskyRadicand, digits);
    root.Sqrt(digits);
    q.MultiplyExact(root);
    scale.Assign(kChudnovskyScale, digits);
    q.MultiplyExact(scale);
    q.Trunc(SaturatedPrecision(int64_t{digits} - q.Exponent));
    x.Assign(q, w);
    return digits - 1;
}

namespace {

// Pi's first kPiTableDigits digits (the last one cut, not rounded).
constexpr char kPiLeadingDigits[] =
    "3141592653589793238462643383279502884197169399375105820974944592307816406286208998628034825342117067"
    "9821480865132823066470938446095505822317253594081284811174502841027019385211055596446229489549303819"
    "644288109756659334461284";
static_assert(sizeof(kPiLeadingDigits) - 1 == kPiTableDigits);

// x := pi cut to P <= kPiTableDigits digits from the table, SigDigits w, in the engine's base: the
// value Chudnovsky's series leaves for P = w + kChudnovskyGuardDigits (ChudnovskyPi), as the tests
// check for every such P. The limbs are read from the table's P-th digit up.
void AssignTablePi(TZorvan& x, int32_t w, int32_t digits) {
    TInteger& mantissa = x.Mantissa;
    mantissa.Base = BaseVal();
    mantissa.fDigits.clear();
    const int32_t basePower = mantissa.GetBasePower();
    for (int32_t end = digits; end > 0; end -= basePower) {
        int64_t limb = 0;
        for (int32_t i = std::max(0, end - basePower); i < end; ++i)
            limb = limb * 10 + (kPiLeadingDigits[i] - '0');
        mantissa.fDigits.push_back(limb);
    }
    mantissa.Sign = 1;
    x.Exponent = 1;
    x.SigDigits = w;
}

}  // namespace

// x := pi rounded to m digits (SigDigits W = m + 16); CachedPi := Chudnovsky's value for W, cut to
// W + 8 digits (SigDigits W), which is right to W + 7 (up to kPiTableDigits digits from the table of
// pi's digits, which holds that value). When x is the slot itself, the slot keeps that cut value.
// The rounding to m is pi's: a value right to m + 23 digits rounds otherwise only where pi's
// digits m + 1 .. m + 22 read 4999...9 or 5000...0, and in pi's first 10^7 + 100 digits (as far as
// any precision reaches) no 4 is followed by more than six 9s and no 5 by more than five 0s (the
// longest: after digits 761 and 6951811, 4 and six 9s), so no recomputation near a tie is needed.
void TZorvan::ComputePi(int32_t m) {
    ZORVAN_PUBLIC_OP(*this, "ComputePi");
    const TPrecisionRequest request;
    if (!request.Accepts(m)) return;
    const int32_t w = WorkingPrecision(m, kPiGuardDigits);
    TZorvan an(w);
    const int32_t digits = WorkingPrecision(w, kChudnovskyGuardDigits);
    if (digits <= kPiTableDigits) {
        AssignTablePi(an, w, digits);
    } else {
        transc_detail::ChudnovskyPi(an, w);
    }

    // The slot takes the value last, by a swap that cannot fail: running out of memory before it
    // leaves the slot as it was.
    TZorvan& slot = CachedPi();
    if (this != &slot) {
        Assign(an);
        RoundToPrec(m);
    }
    CommitCacheSlot(slot, an);
}

}  // namespace zorvan
