// Fast square root by the inverse square root's Newton iteration at doubling precision, and fast powers.
#include "float/roots_fast.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

#include "float/boundary_retry.h"
#include "float/constants.h"
#include "float/precision.h"
#include "float/thresholds.h"
#include "float/truncation_fix.h"
#include "float/zorvan.h"
#include "integer/decimal_digits.h"
#include "integer/sqrt_rem.h"

namespace zorvan::roots_fast {
namespace {

using truncation_fix::TTrueSide;

// The 80-bit start value 1/sqrt(v) has a relative error below 10^-kRootStartDigits
// (float/thresholds.h): v is read from 20 and more leading digits, the root and the quotient are
// correct to about 10^-19 and the start is taken to 17 digits after the point (StartValue: below
// 5 * 10^-17 relative, as 1/sqrt(v) > 0.31). The root is formed with a relative error below 10^-f,
// f = max(p + kSqrtExtraDigits, kSqrtLeastDigits); in units of its digit p + 1 the error is below
// 10^-(f - p - 1). FractionPower's passes (kPowerPasses) are derived beside FractionPower.

// x cut toward zero to at most k significant digits; the Exponent stays. The low n - k digits
// go in one pass over the kept limbs (a cut to k < 1 digits gives zero, as the shift right by
// n - k digits does).
void CutTo(TZorvan& x, int64_t k) {
    const int64_t n = x.Mantissa.DigitCount();
    if (x.IsZero() || n <= k) return;
    if (n - k > std::numeric_limits<int32_t>::max()) {
        x.Mantissa.AssignZero();
        return;
    }
    x.Mantissa.ShiftRightNum(static_cast<int32_t>(n - k));
}

// c := x cut as CutTo does (SigDigits and Exponent those of x), reading only the limbs kept and
// reusing c's limb storage. c must not be x.
void CutInto(const TZorvan& x, int64_t k, TZorvan& c) {
    c.SigDigits = x.SigDigits;
    c.Exponent = x.Exponent;
    const int64_t n = x.Mantissa.DigitCount();
    c.Mantissa.AssignShiftedRight(x.Mantissa, x.IsZero() || n <= k ? 0 : n - k);
}

// x cut as CutTo does, into a new number.
TZorvan Cut(const TZorvan& x, int64_t k) {
    TZorvan c(x.SigDigits);
    CutInto(x, k, c);
    return c;
}

// y := t (0.1 < t <= 20) as the integer nearest t * 10^17 times 10^-17: within 5 * 10^-18 of t, so
// within 5 * 10^-17 relative, as close as the 18-digit text form of t would be.
void StartValue(long double t, TZorvan& y) {
    y.Assign(static_cast<int64_t>(std::llround(t * 1e17L)));
    y.Exponent -= 17;
}

// 10^n in the 80-bit float for 0 <= n < kStartPowers, formed once by the same std::pow call
// ConvertToExtended makes for every reading.
constexpr int64_t kStartPowers = 64;
// The leading digits the start reads at least (the top limb and kStartReadDigits / g + 2 below it,
// as ConvertToExtended does): more than the 64-bit significand holds.
constexpr int64_t kStartReadDigits = 20;
long double StartPowerOfTen(int64_t n) {
    static const std::array<long double, kStartPowers> powers = [] {
        std::array<long double, kStartPowers> p{};
        for (size_t i = 0; i < p.size(); ++i) p[i] = std::pow(10.0L, static_cast<long double>(i));
        return p;
    }();
    return powers[static_cast<size_t>(n)];
}

// s := x as ConvertToExtended reads it (the same limbs, the same sum, the same scaling, so the same
// value), for x > 0 with an Exponent of -1, 0 or 1, without a power formed on every call.
void ReadStart(const TZorvan& x, long double& s) {
    const TDigits& limbs = x.Mantissa.fDigits;
    const int64_t bp = x.Mantissa.GetBasePower();
    const int64_t h = static_cast<int64_t>(limbs.size()) - 1;
    const int64_t lo = std::max<int64_t>(0, h - kStartReadDigits / bp - 2);
    const long double base = static_cast<long double>(x.Mantissa.Base);
    long double g = static_cast<long double>(limbs[static_cast<size_t>(h)]);
    for (int64_t i = h - 1; i >= lo; --i)
        g = g * base + static_cast<long double>(limbs[static_cast<size_t>(i)]);
    const int64_t l = DecimalDigitCount(limbs[static_cast<size_t>(h)]) + bp * (h - lo) - 1;  // top limb > 0
    const int64_t k = int64_t{x.Exponent} - l - 1;
    if (k >= 0 && k < kStartPowers) {
        s = g * StartPowerOfTen(k);
    } else if (k < 0 && -k < kStartPowers) {
        s = g / StartPowerOfTen(-k);
    } else {
        x.ConvertToExtended(s);
    }
}

// The digits of x after the point (trailing zeros counted).
int64_t FractionDigits(const TZorvan& x) { return int64_t{x.Mantissa.DigitCount()} - x.Exponent; }

// k plus the fewest digits (0 .. g - 1, g those of a limb) that put the last place of x cut to
// them a whole number of limbs from a last place `fraction` digits after the point: a sum of the
// two then needs no digit shift. A cut to more digits only lowers its error.
int64_t AlignedLength(const TZorvan& x, int64_t k, int64_t fraction) {
    const int64_t g = x.GetBasePower();
    return k + (((fraction + x.Exponent - k) % g) + g) % g;
}

// The work numbers of one square root, kept from pass to pass so that their limb storage is
// reused instead of formed afresh for every intermediate value.
struct TRootWork {
    TZorvan a, cut, r, halfR, c, half;
};

// w.c := y r / 2 with each of y and r cut to m digits and the result to m digits or up to g - 1
// more (AlignedLength with `partner`, the number it is to be added to). Uses w.halfR and w.half;
// y, r and partner must not be among w's numbers other than w.r.
void HalfProductCut(const TZorvan& y, const TZorvan& r, int64_t m, const TZorvan& partner, TRootWork& w) {
    CutInto(r, m, w.halfR);
    // The exact product by 0.5 on the shorter factor: 5 times the mantissa in one pass, and the
    // Exponent of 0.A * 0.5 = 0.C * 10^(c - a - 1) for the a digits of A and the c of C.
    if (w.halfR.IsZero() || w.halfR.Exponent <= std::numeric_limits<int32_t>::min() + 1) {
        w.half.AssignHalf();
        w.halfR.MultiplyExact(w.half);
    } else {
        const int64_t a = w.halfR.Mantissa.DigitCount();
        w.halfR.Mantissa.Multiply(int64_t{5});
        w.halfR.Exponent =
            static_cast<int32_t>(int64_t{w.halfR.Exponent} + w.halfR.Mantissa.DigitCount() - a - 1);
    }
    CutInto(y, m, w.c);
    w.c.MultiplyExact(w.halfR);
    CutTo(w.c, AlignedLength(w.c, m, FractionDigits(partner)));
}

// a := a + b with every digit.
void AddExact(TZorvan& a, const TZorvan& b) {
    a.SetSigDigits(kExactSigDigits);
    a.Add(b);
}

// a - b with every digit.
TZorvan ExactDifference(const TZorvan& a, const TZorvan& b) {
    TZorvan d(a);
    d.SetSigDigits(kExactSigDigits);
    d.Subtract(b);
    return d;
}

// r := 1 - a with every digit (r is not a). For 0.1 <= a < 10 with F >= 1 digits after the point
// (the Newton residuals) it is formed on the limbs: 1 - a = +-|10^F - m| * 10^-F for a's mantissa
// m, and 10^F is one digit in one limb, so no digit shift is needed; the result has the F digits
// after the point that the sum gives it, so it is the same number. Every other a goes through the
// sum.
void OneMinusExactInto(const TZorvan& a, TZorvan& r) {
    const TFloatInt& m = a.Mantissa;
    const int64_t n = m.DigitCount();
    const int64_t f = n - a.Exponent;
    if (a.Mantissa.Sign <= 0 || (a.Exponent != 0 && a.Exponent != 1) || f < 1 ||
        n > std::numeric_limits<int32_t>::max()) {
        TZorvan one;
        one.AssignOne();
        r = ExactDifference(one, a);
        return;
    }
    r.SigDigits = kExactSigDigits;
    r.Mantissa.AssignPowerOfTenDifference(m, f);
    if (r.Mantissa.IsZero()) {
        r.AssignZero();
        return;
    }
    r.Exponent = static_cast<int32_t>(int64_t{r.Mantissa.DigitCount()} - f);
}

TZorvan OneMinusExact(const TZorvan& a) {
    TZorvan r(kExactSigDigits);
    OneMinusExactInto(a, r);
    return r;
}

// d := cut(v, k) - b with every digit (d is neither v nor b). Where the cut leaves fewer digits
// after the point than b has, and not a whole number of limbs fewer, zeros appended up to the next
// such count let the difference go without a digit shift; its digits after the point, b's, are
// the same either way.
void CutDifference(const TZorvan& v, int64_t k, const TZorvan& b, TZorvan& d) {
    CutInto(v, k, d);
    const int64_t g = d.Mantissa.GetBasePower();
    const int64_t gap = FractionDigits(b) - FractionDigits(d);
    if (!d.IsZero() && !b.IsZero() && gap > 0 && gap % g != 0 &&
        d.Mantissa.DigitCount() + g <= std::numeric_limits<int32_t>::max()) {
        d.Mantissa.ShiftLeftNum(static_cast<int32_t>(gap % g));
    }
    d.SetSigDigits(kExactSigDigits);
    d.Subtract(b);
}

// One Newton pass for T = 1/sqrt(v), from an iterate y = T (1 + e) with |e| <= 10^-k (k >= 15)
// to one with |e'| < 10^-(2k - 1). With q = 2k + 1 and m = k + 4:
//   a  = cut(cut(v, q + 2) y^2, q + 2) = v y^2 (1 - g),  0 <= g < 2 * 10^-(q + 1)
//   r  = 1 - a, exact                  = r0 + eta,        r0 = 1 - v y^2 = -2e - e^2,
//        |r0| <= 2.01 * 10^-k, |eta| <= v y^2 g <= 2.02 * 10^-(q + 1)   (v y^2 = (1 + e)^2)
//   c  = cut(cut(y, m) cut(r, m) / 2, m) = y r (1 - th) / 2,  0 <= th < 3 * 10^-(m - 1)
//   y' = cut(y + c, q + 2)             = (y + c)(1 - l),  0 <= l < 10^-(q + 1)
// The exact step y + y r0 / 2 = T (1 + e)(1 - e - e^2 / 2) = T (1 - 3e^2 / 2 - e^3 / 2) is off
// by at most 1.51 * 10^-2k relative; eta adds |y eta / 2| <= 1.03 * 10^-(q + 1) T, th adds
// |y r th / 2| <= 3.1 * 10^-(k + m - 1) T, l adds 1.01 * 10^-(q + 1) T. In all
// |e'| <= 1.51 * 10^-2k + 2.04 * 10^-(2k + 2) + 3.1 * 10^-(2k + 3) < 1.54 * 10^-2k < 10^-(2k - 1).
// The last cut of c may keep up to g - 1 digits more (AlignedLength), which only lowers th.
void InverseSqrtPass(const TZorvan& v, TZorvan& y, int64_t k, TRootWork& w) {
    const int64_t q = 2 * k + 1;
    const int64_t m = k + 4;
    w.a = y;
    w.a.SquareExact();
    CutInto(v, q + 2, w.cut);
    w.a.MultiplyExact(w.cut);
    CutTo(w.a, q + 2);
    OneMinusExactInto(w.a, w.r);
    if (!w.r.IsZero()) {
        HalfProductCut(y, w.r, m, y, w);
        AddExact(y, w.c);
    }
    CutTo(y, q + 2);
}

// The accuracies (in digits) the passes must reach, the last one first: k_0 with 2 k_0 >= f + 1,
// and each earlier one the least k with 2k - 1 >= the next, down to one the start value meets.
std::vector<int64_t> InverseSqrtSchedule(int64_t f) {
    std::vector<int64_t> ks{(f + 2) / 2};
    while (ks.back() > kRootStartDigits) ks.push_back((ks.back() + 2) / 2);
    return ks;
}

// sqrt(v) for v = x / 10^(2h), h = Exponent div 2 (0.01 <= v < 10), with a relative error below
// 10^-f (f as above). y = 1/sqrt(v) to k_0 digits (2 k_0 >= f + 1, |e| <= 10^-k_0) by the passes
// above, then the Karp-Markstein step, with m = k_0 + 4:
//   s   = cut(cut(v, k_0 + 3) y, k_0 + 3)  = sqrt(v)(1 + sg),  |sg| <= 10^-k_0 + 2 * 10^-(k_0 + 2)
//                                                                  <= 1.03 * 10^-k_0
//   rho = cut(v, f + 2) - s^2, exact       = v (-2 sg - sg^2) - v al,  0 <= al < 10^-(f + 1)
//   c   = cut(cut(y, m) cut(rho, m) / 2, m) = y rho (1 - th) / 2,  0 <= th < 3 * 10^-(m - 1)
//   z   = cut(s + c, f + 2)
// Without al, th and the last cut, s + y rho / 2 = sqrt(v)(1 - sg^2 / 2 - e sg - e sg^2 / 2): off
// by at most 1.58 * 10^-2k_0 relative. al adds y v al / 2 <= 0.51 * 10^-(f + 1) sqrt(v); th adds
// |y rho / 2| th <= 1.06 * 10^-k_0 * 3 * 10^-(k_0 + 3) sqrt(v); the cut 1.01 * 10^-(f + 1) sqrt(v).
// With 10^-2k_0 <= 10^-(f + 1): |z / sqrt(v) - 1| < 3.2 * 10^-(f + 1) < 10^-f, below
// 10^-(f - p - 1) units of z's digit p + 1. FixCutDigits then checks the cut boundary with
// c^2 against v exactly, as NewtonSqrt does. The cut of v in rho and the last cut of c may keep
// up to g - 1 digits more (AlignedLength), which only lowers al and th.
//
// z := sqrt(v) with |z / sqrt(v) - 1| < 10^-f, at most f + 2 digits, by the inverse root's passes
// and the Karp-Markstein step above; y := the inverse root those passes leave, y = (1 + e_y) /
// sqrt(v) with |e_y| <= 10^-k_0, where k_0 = (f + 2) div 2 (2 k_0 >= f + 1).
void RootByInverse(const TZorvan& v, int64_t f, TZorvan& z, TZorvan& y, TRootWork& w) {
    long double s = 0.0L;
    ReadStart(v, s);
    StartValue(1.0L / std::sqrt(s), y);

    const std::vector<int64_t> ks = InverseSqrtSchedule(f);
    for (size_t i = ks.size() - 1; i > 0; --i) InverseSqrtPass(v, y, ks[i], w);
    const int64_t k = ks.front();
    const int64_t m = k + 4;

    CutInto(v, k + 3, z);
    z.MultiplyExact(y);
    CutTo(z, k + 3);
    w.a = z;
    w.a.SquareExact();                                                         // the square
    CutDifference(v, AlignedLength(v, f + 2, FractionDigits(w.a)), w.a, w.r);  // rho
    if (!w.r.IsZero()) {
        HalfProductCut(y, w.r, m, z, w);
        AddExact(z, w.c);
    }
    CutTo(z, f + 2);
}

}  // namespace

// z := sqrt(v) cut toward zero to at least f + 2 digits, SigDigits v's: for v = V * 10^e (V the
// mantissa as an integer of L digits), M = floor(V * 10^m) with m = 2f + 3 - L, or one more so that
// m - e is even: M has at least 2f + 3 digits, so s = floor(sqrt(M)) has at least f + 2. A long
// mantissa (m < 0) loses its lowest -m digits: the root's work follows the precision, not L. The
// floor costs nothing: for X = V * 10^m, s^2 <= M <= X and X < M + 1 <= (s + 1)^2, so
// s = floor(sqrt(X)) as well, and z = s * 10^((e - m) / 2) <= sqrt(v) < z + 10^((e - m) / 2), a
// relative error below 10^-(f + 1) < 10^-f, the bound of RootByInverse. False, z untouched, for
// limbs it does not take.
bool RootByIntegerSqrt(const TZorvan& v, int64_t f, TZorvan& z) {
    const TFloatInt& mantissa = v.Mantissa;
    if (v.IsZero() || mantissa.Base != BaseVal() || !SqrtRemFits(mantissa.Base)) return false;
    const int64_t l = mantissa.DigitCount();
    const int64_t e = int64_t{v.Exponent} - l;
    int64_t m = 2 * f + 3 - l;
    if ((m - e) % 2 != 0) ++m;
    if (m > std::numeric_limits<int32_t>::max()) return false;
    TFloatInt scaled;
    if (m >= 0) {
        scaled = mantissa;
        scaled.ShiftLeftNum(static_cast<int32_t>(m));
    } else {
        scaled.AssignShiftedRight(mantissa, -m);
    }
    scaled.Sign = 1;
    TZorvan root(v.SigDigits);
    SqrtRem(scaled, root.Mantissa, nullptr);
    const int64_t exponent = int64_t{root.Mantissa.DigitCount()} + (e - m) / 2;
    if (exponent > std::numeric_limits<int32_t>::max() || exponent < std::numeric_limits<int32_t>::min())
        return false;
    root.Exponent = static_cast<int32_t>(exponent);
    z = std::move(root);
    return true;
}

// The coupled form for f >= kSqrtCoupledDigits, step by step (S = sqrt(v), f2 = (f + 2) div 2, so
// 2 f2 >= f + 1; k_0 = (f2 + 2) div 2, so 2 k_0 >= f2 + 1):
// 1. RootByInverse(v, f2): z1 = S (1 + e), |e| < 10^-f2, and y = (1 + e_y) / S, |e_y| <= 10^-k_0.
// 2. One Newton pass of the reciprocal of z1 at f2 digits, with t = f2 + 3, m' = f2 + 3 - k_0:
//      a  = cut(cut(z1, t) y, t) = z1 y (1 - la),   0 <= la < 2 * 10^-(t-1) = 2 * 10^-(f2+2)
//      g  = 1 - a, exact;  |g| <= |e| + |e_y| + |e e_y| + 1.01 la < 1.02 * 10^-k_0
//      Y1 = y + cut(cut(y, m') cut(g, m'), m') = y + y g (1 - mu),  0 <= mu < 3 * 10^-(m'-1)
//    With w = 1 + e_y: y (1 + g) = (w / S)(2 - (1 + e) w (1 - la)) and w (2 - w) = 1 - e_y^2, so
//    Y1 = (1 + d) / S with |d| <= e_y^2 + |e| w^2 + w^2 (1 + e) la + w |g| mu
//    < (0.1 + 1.01 + 0.021 + 0.031) * 10^-f2 < 1.2 * 10^-f2.
// 3. The Karp-Markstein step at f digits, F = f + 2, j = f + 3 - f2 (f2 + j - 1 = f + 2):
//      rho = cut(v, F) - z1^2, exact      = v (-2e - e^2 - al),  0 <= al < 10^-(F-1)
//      c   = cut(cut(Y1, j) cut(rho, j) / 2, j) = Y1 rho (1 - nu) / 2,  0 <= nu < 3 * 10^-(j-1)
//      z   = cut(z1 + c, F)
//    z1 + Y1 rho / 2 = S (1 - e^2 / 2 - al / 2 - d (e + e^2 / 2 + al / 2)): off by at most
//    (0.5 + 1.21) * 10^-(f+1) + 0.5 * 10^-(f+1) relative; nu adds 1.01 * 10^-f2 * 3 * 10^-(j-1)
//    < 0.31 * 10^-(f+1), the last cut 10^-(F-1) = 10^-(f+1). In all |z / S - 1| < 3.6 * 10^-(f+1)
//    < 10^-f: the bound of the single-level form, which the rest of Sqrt relies on. The last cuts
//    of Y1's correction and of c and the cut of v may keep up to g - 1 digits more
//    (AlignedLength), which only lowers mu, nu and al.
//
// The result rule (float/zorvan.h): the digits shown are the true root cut. The one thing the texts
// show of the mantissa's length is whether an integer root carries ".0" in the Normal form (a
// mantissa longer than its integer digits); for an exact integer root with fewer integer digits
// than p that length is NewtonSqrt's, so such a root is left to it. Every other inexact result
// keeps at least p + 1 digits (a radicand whose leading f + 2 digits are an exact square can leave
// z with fewer).
bool Sqrt(const TZorvan& x, int32_t p, TZorvan& result) {
    const int64_t f = std::max(int64_t{p} + kSqrtExtraDigits, kSqrtLeastDigits);
    const int32_t h = x.Exponent / 2;
    TZorvan v(x);
    v.Exponent = x.Exponent - 2 * h;

    TZorvan z, y;
    TRootWork w;
    // The working numbers take their storage once, for the longest value they hold (a square of at
    // most f + 3 digits, or a sum aligned by up to g - 1 digits more), instead of growing pass by pass.
    const auto limbs = static_cast<std::size_t>((2 * f + 16) / x.GetBasePower() + 4);
    for (TZorvan* t : {&z, &y, &w.a, &w.cut, &w.r, &w.halfR, &w.c}) t->Mantissa.fDigits.reserve(limbs);
    if (f <= kSqrtIntegerDigits && RootByIntegerSqrt(v, f, z)) {
        // the exact root's digits
    } else if (f < kSqrtCoupledDigits) {
        RootByInverse(v, f, z, y, w);
    } else {
        const int64_t f2 = (f + 2) / 2;
        const int64_t k0 = (f2 + 2) / 2;
        TZorvan z1;
        z1.Mantissa.fDigits.reserve(limbs);
        RootByInverse(v, f2, z1, y, w);
        CutInto(z1, f2 + 3, w.a);
        w.a.MultiplyExact(y);
        CutTo(w.a, f2 + 3);
        OneMinusExactInto(w.a, w.r);  // g
        if (!w.r.IsZero()) {
            CutInto(y, f2 + 3 - k0, w.c);
            CutInto(w.r, f2 + 3 - k0, w.cut);
            w.c.MultiplyExact(w.cut);
            CutTo(w.c, AlignedLength(w.c, f2 + 3 - k0, FractionDigits(y)));
            AddExact(y, w.c);
        }
        w.a = z1;
        w.a.SquareExact();                                                         // the square
        CutDifference(v, AlignedLength(v, f + 2, FractionDigits(w.a)), w.a, w.r);  // rho
        z = std::move(z1);
        if (!w.r.IsZero()) {
            HalfProductCut(y, w.r, f + 3 - f2, z, w);
            AddExact(z, w.c);
        }
        CutTo(z, f + 2);
    }

    TTrueSide side = TTrueSide::Unknown;
    truncation_fix::FixCutDigits(z, SaturatedPrecision(int64_t{p} + 1), static_cast<int32_t>(f - p - 1),
                                 [&](const TZorvan& c) {
                                     TZorvan cc(c);
                                     cc.SquareExact();
                                     side = truncation_fix::CompareMagnitudes(v, cc);
                                     return side;
                                 });
    z.Exponent += h;  // |h| <= 2^30 and z's Exponent is 0 or 1
    if (side == TTrueSide::Equal) {
        TZorvan stripped(z);
        stripped.StripTrailingZeros();
        const bool integer = stripped.Mantissa.DigitCount() <= stripped.Exponent;
        if (integer && stripped.Exponent < p) return false;
    } else if (z.Mantissa.DigitCount() < int64_t{p} + 1) {
        z.Mantissa.ShiftLeftNum(static_cast<int32_t>(int64_t{p} + 1 - z.Mantissa.DigitCount()));
    }
    z.SetSigDigits(p);
    if (result.Mantissa.Base == z.Mantissa.Base) {
        result = std::move(z);  // what Assign copies: the limbs, Sign, Exponent and SigDigits
    } else {
        result.Assign(z);
    }
    return true;
}

namespace {

// |x|^m (m >= 1) by square-and-multiply with every square and product cut to k digits (toward
// zero); with c = 10^-(k - 1), T (1 - m c) <= |result| <= T for the true power T (see FractionPower).
TZorvan CutPower(const TZorvan& x, int64_t m, int64_t k) {
    TZorvan base = Cut(x, k);
    base.Mantissa.Sign = 1;
    TZorvan power;
    power.AssignOne();
    for (int64_t e = m; e > 0;) {
        if (e % 2 == 1) {
            power.MultiplyExact(base);
            CutTo(power, k);
        }
        e /= 2;
        if (e > 0) {
            base.SquareExact();
            CutTo(base, k);
        }
    }
    return power;
}

// One Newton pass for T = v^(-1/n) from accuracy k towards 2k - D - 1 (D the digits of n):
// y := y + y (1 - v y^n) / n, with the power and v y^n cut to q + 2 digits, q = 2k + 4, and the
// correction, about e y for y = T (1 + e), cut to k + D + 8 digits. The passes need no error bound
// of their own: the root they lead to is checked by its residual (NRootApproximation).
void InverseRootPass(const TZorvan& v, int64_t n, const TZorvan& inverseN, TZorvan& y, int64_t k) {
    const int64_t q = 2 * k + 4;
    const int64_t m = k + DecimalDigitCount(n) + 8;
    TZorvan a = CutPower(y, n, q + 2);
    a.MultiplyExact(Cut(v, q + 2));
    CutTo(a, q + 2);
    const TZorvan r = OneMinusExact(a);
    if (!r.IsZero()) {
        TZorvan c = Cut(y, m);
        c.MultiplyExact(Cut(r, m));
        c.MultiplyExact(Cut(inverseN, m));
        CutTo(c, m);
        AddExact(y, c);
    }
    CutTo(y, q + 2);
}

}  // namespace

// z := v^(1/n) for v > 0 with Exponent strictly between -n and n (NRoot's scaling), and the error
// bound: |z / T - 1| < 10^-(p + 1 + errorDigits) for the true root T. y = v^(-1/n) to about
// f + D + 2 digits (f = max(p + 16, 40)) by the passes above from the 80-bit start, then
// z = cut(cut(v, f + D + 4) cut(y^(n-1), f + D + 4), f + 2).
// The bound comes from the residual, not from the passes: with P = z^n cut as CutPower does at
// K = f + 6 digits (z^n (1 - n 10^-(K - 1)) <= P <= z^n) and d = v - P exact,
//   u = z^n / v - 1 satisfies |u| <= |d| / v + 1.01 n 10^-(K - 1) (z^n / v <= 1.01),
//   z / T = (1 + u)^(1/n), so |z / T - 1| <= 1.0102 |u| / n <= 1.03 (|d| / (v n) + 10^-(K - 1)).
// |d| < 10^E(d), v >= 10^(E(v) - 1), n >= 10^(D - 1): |d| / (v n) < 10^g, g = E(d) - E(v) + 2 - D.
// So |z / T - 1| < 2.06 * 10^max(g, -(f + 5)) < 10^G, G = max(g, -(f + 5)) + 1, which is below
// 10^-(p + 1 + errorDigits) with errorDigits = -(G + p + 1); false when that is below 1 (or the
// start value cannot be formed): NewtonNRoot then takes over.
bool NRootApproximation(const TZorvan& v, int32_t n, int32_t p, TZorvan& z, int32_t& errorDigits) {
    if (std::abs(int64_t{v.Exponent}) > kExtendedExponentLimit) return false;
    const int64_t digitsOfN = DecimalDigitCount(n);
    const int64_t f = std::max(int64_t{p} + kSqrtExtraDigits, kSqrtLeastDigits);
    long double s = 0.0L;
    v.ConvertToExtended(s);
    TZorvan y;
    y.Assign(std::pow(s, -1.0L / static_cast<long double>(n)));
    TZorvan inverseN;
    inverseN.Assign(int64_t{n});
    inverseN.Reciprocal(SaturatedPrecision(f + digitsOfN + 8));

    std::vector<int64_t> ks{f + digitsOfN + 2};
    while (ks.back() > kRootStartDigits) ks.push_back((ks.back() + digitsOfN + 2) / 2);
    for (size_t i = ks.size() - 1; i > 0; --i) InverseRootPass(v, n, inverseN, y, ks[i]);

    const int64_t w = f + digitsOfN + 4;
    z = CutPower(y, int64_t{n} - 1, w);
    z.MultiplyExact(Cut(v, w));
    CutTo(z, f + 2);

    const TZorvan d = ExactDifference(v, CutPower(z, n, f + 6));
    int64_t g = -(f + 5);
    if (!d.IsZero()) g = std::max(g, int64_t{d.Exponent} - v.Exponent + 2 - digitsOfN);
    const int64_t bound = -(g + 1 + int64_t{p} + 1);
    if (bound < 1) return false;
    errorDigits = static_cast<int32_t>(std::min<int64_t>(bound, std::numeric_limits<int32_t>::max()));
    return true;
}

namespace {

// b^m (m >= 1) by square-and-multiply with the base, every square and every product cut to k
// digits toward zero; `cut` tells whether any cut took digits. The sign is b's to the power m. Only
// the k leading digits of b are read, so a long base costs no more than a short one.
TZorvan CutRunningPower(const TZorvan& b, int64_t m, int64_t k, bool& cut) {
    cut = b.Mantissa.DigitCount() > k;
    const auto cutTo = [&](TZorvan& x) {
        if (x.Mantissa.DigitCount() > k) {
            CutTo(x, k);
            cut = true;
        }
    };
    TZorvan base = Cut(b, k);
    TZorvan a;
    a.AssignOne();
    for (int64_t e = m; e > 0;) {
        if (e % 2 == 1) {
            a.MultiplyExact(base);
            cutTo(a);
        }
        e /= 2;
        if (e > 0) {
            base.SquareExact();
            cutTo(base);
        }
    }
    return a;
}

}  // namespace

// The power of IntPower with cut running products. The exact running product keeps the running
// product R exact and cuts the squares of the base at p + 8 digits (about 2p + 38 digits kept);
// with T the true power, T (1 - eR) <= |R| <= T, eR < 4m * 10^-(2p + 37). A pass with g guard
// digits cuts the base, every square and every product to K = p + D + g digits (D the decimal
// digits of m, so m < 10^D and D <= 10), each cut toward zero with a relative error below
// c = 10^-(K - 1). The cut base carries c, the square b_i of b^(2^i) then at most (2^(i+1) - 1) c,
// the running product the sum of those of its factors plus one c per product: T (1 - 2m c) <= |A|
// <= T (the factors of a product of cut values (1 - c_j)^(e_j) stay above 1 - sum e_j c_j). R and
// A both lie in [T (1 - e), T] with e = max(eR, 2m c), so |R - A| <= T e <= |A| e / (1 - 2m c). In
// units of A's digit p (|A| is below 10^p of them):
//   2m c 10^p < 2 * 10^D 10^(1 - p - D - g) 10^p = 2 * 10^(1 - g),
//   eR 10^p < 4 * 10^(D - p - 37) <= 4 * 10^-28   (D <= 10, p >= 1),
//   1 / (1 - 2m c) < 1.01,
// so |R - A| < 1.01 max(2 * 10^(1 - g), 4 * 10^-28) units: g = 16 gives 2.02 * 10^-15, g = 32
// gives 4.04 * 10^-28. A pass checks for a rounding boundary at p digits within 10^-check units of A,
// check = 11 and 24 (each at least three decades above its bound); where there is none, the
// half-away-from-zero rounding of A is that of R, and otherwise the next pass, with twice the
// guard digits, tries again (the last one hands over to the exact running product). The guard digits cost
// little beside the p digits of every product, and the wider check leaves far fewer powers to
// the next pass than a narrow one would. A negative power goes through 1/A rounded to K + 4 digits, which
// adds half a unit of its digit K + 4, below 10^-(D + g + 3) units of digit p: 1/A stays within the same
// bounds of 1/R (each below 10^-(check + 3) units). The exact running product rounds 1/R to p + 4 digits,
// moves it to the true side of the cut boundary at p + 1 next to it (exactly, unless 1/R lies within a
// relative 10^-(2p + 25) of it, under 10^-26 units of digit p) and rounds to p, so it shows
// round(1/R) whenever no tie lies within 10^-check units of digit p. Both reciprocals hold p + 4
// digits, so both rounded powers hold p. A product that no cut touched is exact: the exact running
// product forms it with no more work, so it goes there (a shortcut; the result is the same).
bool FractionPower(const TZorvan& b, int64_t m, bool negative, int32_t p, TZorvan& r, int64_t& shift) {
    const int32_t position = p;
    for (const TPowerPass& pass : kPowerPasses) {
        const int64_t k = int64_t{p} + DecimalDigitCount(m) + pass.guard;
        bool cut = false;
        const TZorvan a = CutRunningPower(b, m, k, cut);
        if (!cut) return false;
        if (!negative) {
            if (boundary_retry::NearBoundary(a, position, pass.check,
                                             boundary_retry::TShownDigits::Rounded)) {
                continue;
            }
            r.Assign(a, p);
            return true;
        }
        TZorvan q(a);
        q.Mantissa.Sign = 1;
        q.Exponent = 0;
        q.Reciprocal(SaturatedPrecision(k));
        if (boundary_retry::NearBoundary(q, position, pass.check, boundary_retry::TShownDigits::Rounded))
            continue;
        shift = -(shift + a.Exponent);
        q.Mantissa.Sign = a.Mantissa.Sign;
        r.Assign(q, SaturatedPrecision(int64_t{p} + kReciprocalGuardDigits));  // as Reciprocal(p) leaves it
        return true;
    }
    return false;
}

}  // namespace zorvan::roots_fast
