// The fast exponential: a reduced argument by halvings, a split Taylor series and squarings, a long one in
// pieces and a short one by binary splitting.
#include "float/exp_fast.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "float/precision.h"
#include "float/reciprocal_detail.h"
#include "float/thresholds.h"
#include "float/transc_detail.h"
#include "float/zorvan.h"
#include "integer/decimal_digits.h"
#include "integer/integer.h"
#include "integer/short_divider.h"

namespace zorvan::exp_fast {
namespace {

// The argument is halved until |t| <= 2^-h with h = kHalvingsPerRootDigit * sqrt(target) (at least
// 1): the squarings cost h full products, the series about 2 sqrt(terms) of them.
constexpr double kHalvingsPerRootDigit = 0.6;
// The block length m of the rectangular splitting: kBlockPerRootTerm * sqrt(terms), at least 2.
constexpr double kBlockPerRootTerm = 1.25;
// 5^13 = 1220703125: the largest power of five taken in one exact product step.
constexpr int32_t kFivePowerStep = 13;
constexpr int64_t kFiveToTheStep = 1220703125;
// log10 2 and log10 2.01 (the growth of a relative error per squaring, see below), rounded up.
constexpr double kLog10Two = 0.30102999566398125;
constexpr double kLog10TwoPointZeroOne = 0.30319605742048883;

// An upper bound of log10 |a| for a non-zero a.
double Log10Above(const TZorvan& a) {
    TZorvan f(a);
    f.Exponent = 0;  // 0.1 <= |f| < 1, ConvertToExtended reads it
    long double v = 0.0L;
    f.ConvertToExtended(v);
    return static_cast<double>(std::log10(std::fabs(v))) + 1e-9 + a.Exponent;
}

// A lower bound of log10 n! for a whole n >= 0: Stirling's series cut after its 1/(12n) term less
// the next one, 1/(360n^3) (the series' remainders alternate in sign, so that is below ln n!),
// then 1e-6 lower for the double roundings. std::lgamma would do, but it writes the process-wide
// signgam, which two threads' engines would race on.
double Log10FactorialBelow(double n) {
    if (n < 1.0) return -1e-6;
    constexpr double kTwoPi = 6.283185307179586;
    const double ln =
        n * std::log(n) - n + 0.5 * std::log(kTwoPi * n) + 1.0 / (12.0 * n) - 1.0 / (360.0 * n * n * n);
    return ln / std::log(10.0) - 1e-6;
}

// The smallest n with term_(n+1) = |t|^(n+1) / (n+1)! <= 10^-(w+1), |t| <= 10^lt (lt < 0).
int64_t TermsFor(double lt, int64_t w) {
    double logTerm = 0.0;  // log10 of the bound of term n
    int64_t n = 0;
    for (;;) {
        logTerm += lt - std::log10(static_cast<double>(n + 1));
        if (logTerm <= -static_cast<double>(w + 1)) return n;
        ++n;
    }
}

// z := a * b rounded to d digits, from copies of a and b rounded to d digits (the product of the
// long operands would cost their full length); SigDigits sig.
void ShortProduct(TZorvan& z, const TZorvan& a, const TZorvan& b, int32_t d, int32_t sig) {
    TZorvan bd;
    bd.Assign(b, d);
    bd.RoundToPrec(d);
    z.Assign(a, d);
    z.RoundToPrec(d);
    z.Multiply(bd, d);
    z.SetSigDigits(sig);
}

// The digits, clamped to 2 .. w, that a number below 10^e needs for an absolute error below
// 10^(-w-1) * 15 relative to one: w + e + 1.
int32_t DigitsBelow(int64_t w, int64_t e) { return SaturatedPrecision(std::clamp<int64_t>(w + e + 1, 2, w)); }

// Binary splitting serves a short argument (at most kExpShortMaxDigits digits, as many after the
// point) from kExpShortSplitMinDigits on.

// v := v 10^n for n >= 0: a product by 10^(n mod g), then n / g zero limbs below (g digits per limb).
void ShiftDecimal(TInteger& v, int64_t n) {
    if (v.IsZero() || n == 0) return;
    const int64_t g = v.GetBasePower();
    int64_t small = 1;
    for (int64_t i = 0; i < n % g; ++i) small *= 10;
    if (small != 1) v.Multiply(small);
    v.fDigits.insert(v.fDigits.begin(), static_cast<size_t>(n / g), 0);
}

// The sums of a range a <= n < b of the series sum over n >= 1 of prod_(j <= n) M / (j D) for an
// integer M and D = 10^k: P = M^(b-a), Q = prod j, T = sum_n P(a, n + 1) Q(n + 1, b)
// D^(b - n - 1), so that the range adds T / (Q D^(b-a)) times the product of the terms before it.
struct TExpTerms {
    TInteger p, q, t;
};

// needP: P is wanted (the right-most ranges never need theirs); mOne: M = 1, whose powers are not
// formed (P stays unset, every product by it left out).
void ExpSplit(const TInteger& m, int64_t k, bool mOne, int64_t a, int64_t b, bool needP, TExpTerms& r) {
    if (b - a == 1) {
        if (needP && !mOne) r.p.Assign(m);
        r.q.Assign(a);
        r.t.Assign(m);
        return;
    }
    const int64_t mid = a + (b - a) / 2;
    ExpSplit(m, k, mOne, a, mid, true, r);
    TExpTerms right;
    ExpSplit(m, k, mOne, mid, b, needP, right);
    // T = T_left Q_right D^(b-mid) + P_left T_right, Q = Q_left Q_right, P = P_left P_right.
    r.t.Multiply(right.q);
    ShiftDecimal(r.t, k * (b - mid));
    if (!mOne) right.t.Multiply(r.p);
    r.t.Add(right.t);
    r.q.Multiply(right.q);
    if (needP && !mOne) r.p.Multiply(right.p);
}

// e^x ~ num / den for x = M 10^-k from terms 0 .. N of its series: num = Q D^N + T, den = Q D^N
// (exact integers), each cut to `digits` digits (AssignCutInteger: relative below 10^-(digits-1)),
// with D^N only in the exponents, both less k N. SigDigits `digits`.
void SeriesQuotientParts(const TInteger& m, int64_t k, int64_t terms, int32_t digits, TZorvan& num,
                         TZorvan& den) {
    TExpTerms sums;
    TInteger one;
    one.AssignOne();
    ExpSplit(m, k, m.Sign > 0 && m.AbsCompare(one) == 0, 1, terms + 1, false, sums);
    TInteger numerator(sums.q);
    ShiftDecimal(numerator, k * terms);
    numerator.Add(sums.t);
    num.SetSigDigits(digits);
    den.SetSigDigits(digits);
    transc_detail::AssignCutInteger(num, std::move(numerator), digits);
    transc_detail::AssignCutInteger(den, std::move(sums.q), digits);
    num.Exponent = static_cast<int32_t>(int64_t{num.Exponent} - k * terms);  // e^x < e^10: near den's
}

// The first piece of a long argument holds this many digits, each later one twice the one before.
constexpr int64_t kLongFirstPieceDigits = 12;

}  // namespace

// Error bound (relative, u = 10^-W with W = target + 1; J the count of non-zero pieces, J < 40
// for every 32-bit precision):
// - a is cut to W + 2 significant digits, a' = r_0 + r_1 + ... exactly, e^a' = prod e^(r_j):
//   |a - a'| < 10^-(W+1) |a| < 10^-(W+1), so e^a' is off from e^a by below 1.01 10^-(W+1) = 0.11 u.
// - A piece r = M 10^-k (|r| < 1): e^r = 1 + sigma, sigma = sum_(n >= 1) r^n / n!, is cut after term
//   N, the least N >= 1 with 2 |r|^(N+1) / (N+1)! <= 10^-(W+2); the terms after N fall at least by
//   half each (|r| < 1 <= (N+2) / 2), so they add below 10^-(W+2), against e^r > e^-1 > 0.36 below
//   0.028 u relative. What is left is the exact quotient (Q D^N + T) / (Q D^N) of two integers.
// - Each numerator and each Q cut to W + 3 digits (AssignCutInteger): below 10^-(W+2) = 0.01 u
//   relative each; D^N only moves the exponent. The J numerators and the J denominators are
//   multiplied in turn, each product rounded to W + 3 digits (below 0.005 u each), and one quotient
//   (ApproximateQuotient at W digits) adds below 0.02 u.
// In all below (1 + 0.11 u) prod (1 + 0.048 u) (1 + 0.005 u)^(2J) (1 + 0.02 u) - 1 < (0.06 J + 0.14) u
// < 2.6 u for J < 40: below 0.26 10^-target.

void ExpOfPieces(TZorvan& y, const TZorvan& a, int32_t target) {
    const int64_t lead = -int64_t{a.Exponent};  // digits after the point before a's leading digit
    const int64_t w = int64_t{target} + 1;
    const int32_t W = SaturatedPrecision(w);
    const int32_t operandDigits = SaturatedPrecision(w + 3);
    const int64_t cut = w + 2;
    // The piece ends (digits after a's leading one): c, 2c, 4c, ..., the last at the cut.
    std::vector<int64_t> ends;
    for (int64_t e = kLongFirstPieceDigits; e < cut; e *= 2) ends.push_back(e);
    ends.push_back(cut);

    TZorvan cutA(kExactSigDigits);
    cutA.Assign(a, kExactSigDigits);
    cutA.Trunc(SaturatedPrecision(lead + cut));
    TZorvan before(kExactSigDigits), upTo(kExactSigDigits), piece(kExactSigDigits);
    before.Assign(int64_t{0}, kExactSigDigits);
    TZorvan numProduct, denProduct, num, den;
    bool first = true;
    for (const int64_t end : ends) {
        upTo.Assign(cutA, kExactSigDigits);
        upTo.Trunc(SaturatedPrecision(lead + end));
        piece.Assign(upTo, kExactSigDigits);
        piece.Subtract(before);
        before.Assign(upTo, kExactSigDigits);
        if (piece.IsZero()) continue;
        // piece = M 10^-k exactly.
        int32_t intDigits = 0, fracDigits = 0;
        piece.GetDigitSplit(intDigits, fracDigits);
        const int64_t k = fracDigits;
        const double lr = Log10Above(piece);
        double logTerm = std::log10(2.0);  // log10 of the bound 2 |r|^n / n! for n = N + 1
        int64_t terms = 0;
        for (;;) {
            logTerm += lr - std::log10(static_cast<double>(terms + 1));
            if (logTerm <= -static_cast<double>(w + 2) && terms >= 1) break;
            ++terms;
        }
        SeriesQuotientParts(piece.Mantissa, k, terms, operandDigits, num, den);
        if (first) {
            numProduct.Assign(num, operandDigits);
            denProduct.Assign(den, operandDigits);
            first = false;
        } else {
            numProduct.Multiply(num, operandDigits);
            denProduct.Multiply(den, operandDigits);
        }
    }
    if (first) {
        y.AssignOne();  // every digit of a below the cut (not reached for |a| >= 10^kExpLongMinExponent)
    } else {
        ApproximateQuotient(y, numProduct, denProduct, W);
    }
    y.SetSigDigits(W);
}

// Long division limb by limb (d times the base stays below 2^63): v's
// mantissa M is first cut to K = ceil((W + 2 + digits of d + g) / g) limbs (g digits per limb),
// an error below Base^-(K-1) of it, or given zero limbs up to K; the quotient then has at least
// K - 1 limbs above d's size, so its cut errs by less than d Base^-(K-1) <= 10^-(W+2) of it.
void DivideBySmall(TZorvan& v, int64_t d, int32_t W) {
    TFloatInt& m = v.Mantissa;
    const int64_t base = m.GetBase();
    const int64_t g = m.GetBasePower();
    const int64_t before = m.DigitCount();
    const int64_t dDigits = DecimalDigitCount(d);
    const int64_t K = (int64_t{W} + 2 + dDigits + g + g - 1) / g;
    const auto limbs = static_cast<int64_t>(m.fDigits.size());
    int64_t dropped = 0;  // limbs cut off the bottom (K - limbs zero limbs added when negative)
    if (limbs > K) {
        dropped = limbs - K;
        m.fDigits.erase(m.fDigits.begin(), m.fDigits.begin() + dropped);
    } else if (limbs < K) {
        dropped = limbs - K;
        m.fDigits.insert(m.fDigits.begin(), static_cast<size_t>(K - limbs), 0);
    }
    const TShortDivider divider(d);
    int64_t rest = 0;
    for (size_t i = m.fDigits.size(); i-- > 0;)
        m.fDigits[i] = divider.Divide(rest * base + m.fDigits[i], rest);
    m.Trim();
    // value = M 10^(Exponent - digits of M): the cut or appended limbs moved the digit count by
    // -dropped g; the leading digit now stands DigitCount digits above the last one.
    const int64_t lastDigit = int64_t{v.Exponent} - before + dropped * g;
    v.Exponent = static_cast<int32_t>(lastDigit + m.DigitCount());
    v.SetSigDigits(W);
}

// Error bound, relative, for the fraction f = 0.d1d2... of den's magnitude (r = 1/f, 1 < r <= 10):
// 1. x = DoublingNewton(f, digits + 3) has |x - r| < 2 10^-(digits+3) (derived beside it), a
//    relative error below 2 10^-(digits+3) since r > 1.
// 2. num's fraction cut to digits + 3 digits: relative below 10^-(digits+2); the product rounded
//    to digits + 3 digits: 0.5 10^-(digits+2). In all below 1.7 10^-(digits+2) < 0.02 10^-digits.
void ApproximateQuotientByReciprocal(TZorvan& q, const TZorvan& num, const TZorvan& den, int32_t digits) {
    TZorvan f(kExactSigDigits);
    f.Assign(den, kExactSigDigits);
    f.Exponent = 0;
    f.Mantissa.Sign = 1;  // 0.1 <= f < 1

    TZorvan x(kExactSigDigits);
    reciprocal_detail::DoublingNewton(f, int64_t{digits} + 3, x);
    const int32_t d3 = WorkingPrecision(digits, 3);
    TZorvan n(kExactSigDigits);
    n.Assign(num, kExactSigDigits);
    const int64_t exponent = int64_t{num.Exponent} - den.Exponent;
    n.Exponent = 0;
    n.Mantissa.Sign = 1;
    n.Trunc(d3);
    n.SetSigDigits(d3);
    n.Multiply(x, d3);
    n.Exponent = static_cast<int32_t>(int64_t{n.Exponent} + exponent);
    n.Mantissa.Sign = num.Mantissa.Sign * den.Mantissa.Sign;
    q.Assign(n);
}

namespace {

// v cut toward zero to its first k significant digits (v non-zero, exact SigDigits).
void CutSignificant(TZorvan& v, int64_t k) { v.Trunc(SaturatedPrecision(k - v.Exponent)); }

}  // namespace

// Error bound, relative. f and n are the magnitudes of den and num read as fractions (0.1 <= f, n
// < 1, exact); Q = n / f, 0.1 < Q < 10. D = digits + 3, h = ceil(D / 2) + 3, so 2h >= D + 6.
// 1. y = DoublingNewton(f, h): |y - 1/f| < 2 10^-h, so |1 - y f| < 2 10^-h.
// 2. f' = f cut to D + 2 digits, n' = n cut to D + 2 digits: relative errors below 10^-(D+1) each,
//    so Q' = n' / f' lies within 2.1 10^-(D+1) of Q; |1 - y f'| < 2 10^-h + 10^-(D+1) y f' < 2.1 10^-h.
// 3. q0 = cut(cut(n', h) y, h): relative error below 10^-(h-1) + 2 10^-h + 10^-(h-1) = 2.2 10^-(h-1)
//    from Q' (y's and the cuts'), so |q0 - Q'| < 2.2 10^-(h-1) Q'.
// 4. rho = n' - q0 f', exact; q0 + rho / f' = Q' exactly, and
//    q0 + y rho - Q' = (q0 - Q')(1 - y f'): below 2.2 10^-(h-1) 2.1 10^-h Q' < 4.7 10^-(2h-1) Q'.
// 5. c = cut(cut(y, h) cut(rho, h), h) = y rho (1 - th), 0 <= th < 3 10^-(h-1); |y rho| <=
//    |q0 - Q'| + |q0 - Q'| |1 - y f'| < 2.3 10^-(h-1) Q', so th adds below 7 10^-(2h-2) Q'.
// 6. q = cut(q0 + c, D): 10^-(D-1) relative.
// In all below 2.1 10^-(D+1) + 4.7 10^-(2h-1) + 7 10^-(2h-2) + 10^-(D-1) < 1.03 10^-(D-1) =
// 1.03 10^-(digits+2) < 0.02 10^-digits (2h - 2 >= D + 4).
void ApproximateQuotient(TZorvan& q, const TZorvan& num, const TZorvan& den, int32_t digits) {
    if (digits < kSeriesQuotientHalfMinDigits) {
        ApproximateQuotientByReciprocal(q, num, den, digits);
        return;
    }
    const int64_t D = int64_t{digits} + 3;
    const int64_t h = (D + 1) / 2 + 3;
    TZorvan f(kExactSigDigits), n(kExactSigDigits);
    f.Assign(den, kExactSigDigits);
    f.Exponent = 0;
    f.Mantissa.Sign = 1;
    n.Assign(num, kExactSigDigits);
    n.Exponent = 0;
    n.Mantissa.Sign = 1;
    TZorvan y(kExactSigDigits);
    reciprocal_detail::DoublingNewton(f, h, y);
    CutSignificant(y, h);
    CutSignificant(f, D + 2);
    CutSignificant(n, D + 2);

    TZorvan q0(kExactSigDigits);
    q0.Assign(n, kExactSigDigits);
    CutSignificant(q0, h);
    q0.MultiplyExact(y);
    CutSignificant(q0, h);
    TZorvan rho(kExactSigDigits);
    rho.Assign(q0, kExactSigDigits);
    rho.MultiplyExact(f);
    rho.ChangeSign();
    rho.Add(n);  // n' - q0 f', exact
    TZorvan c(kExactSigDigits);
    c.Assign(q0, kExactSigDigits);
    if (!rho.IsZero()) {
        CutSignificant(rho, h);
        rho.MultiplyExact(y);
        CutSignificant(rho, h);
        c.Add(rho);
    }
    CutSignificant(c, D);
    // D digits as the product rounded to D digits holds them: a cut that ends in zeros keeps them.
    if (c.Mantissa.DigitCount() < D)
        c.Mantissa.ShiftLeftNum(static_cast<int32_t>(D - c.Mantissa.DigitCount()));
    const int64_t exponent = int64_t{num.Exponent} - den.Exponent;
    c.Exponent = static_cast<int32_t>(int64_t{c.Exponent} + exponent);
    c.Mantissa.Sign = num.Mantissa.Sign * den.Mantissa.Sign;
    c.SetSigDigits(SaturatedPrecision(D));
    q.Assign(c);
}

// The series e^x = sum x^n / n! for x = M 10^-k (|M| < 10^12, k <= 12, |x| < 10), summed by binary
// splitting over n = 1 .. N: e^x ~ (Q D^N + T) / (Q D^N) (SeriesQuotientParts).
// Error bound (relative, with W = target + 1):
// - N is the least count with 2 |x|^(N+1) / (N+1)! <= 10^-(W+6) and N + 2 >= 2 |x|: the terms
//   after term N fall at least by half each, so they add at most 10^-(W+6); against
//   e^x > e^-10 > 4.5 10^-5 that is below 0.23 10^-(W+1) relative. T and Q are exact.
// - Q D^N + T and Q cut to W + 3 digits (AssignCutInteger): below 10^-(W+2) relative each, the
//   quotient (ApproximateQuotient at W + 1): below 0.02 10^-(W+1).
// In all below 0.5 10^-(W+1) < 10^-target.
bool ServesShort(const TZorvan& x, int32_t target) {
    if (x.IsZero() || target < kExpShortSplitMinDigits || x.Exponent > 1) return false;
    const int64_t mantissaDigits = x.Mantissa.DigitCount();
    // Digits after the point, >= 0 as Exponent <= 1.
    return mantissaDigits <= kExpShortMaxDigits && mantissaDigits - x.Exponent <= kExpShortMaxDigits;
}

bool ExpOfShort(TZorvan& y, const TZorvan& x, int32_t target) {
    if (!ServesShort(x, target)) return false;
    const int64_t mantissaDigits = x.Mantissa.DigitCount();
    const int64_t k = mantissaDigits - x.Exponent;
    TZorvan whole(x);
    whole.Exponent = static_cast<int32_t>(mantissaDigits);
    int64_t m = 0;
    if (!whole.ConvertToInt64(m)) return false;
    int64_t scale = 1;  // 10^k
    for (int64_t i = 0; i < k; ++i) scale *= 10;

    const int64_t w = int64_t{target} + 1;
    long double ax = std::fabs(static_cast<long double>(m)) / static_cast<long double>(scale);
    const long double lx = std::log10(ax);
    long double logTerm = std::log10(2.0L);  // log10 of 2 |x|^n / n! for n = N + 1
    int64_t terms = 0;                       // N
    for (;;) {
        logTerm += lx - std::log10(static_cast<long double>(terms + 1));
        if (logTerm <= -static_cast<long double>(w + 6) && static_cast<long double>(terms + 2) >= 2.0L * ax)
            break;
        ++terms;
    }
    if (terms == 0) terms = 1;

    TInteger mantissa(m);
    TZorvan num, den;
    SeriesQuotientParts(mantissa, k, terms, SaturatedPrecision(w + 3), num, den);
    ApproximateQuotient(y, num, den, SaturatedPrecision(w));
    y.SetSigDigits(SaturatedPrecision(w));
    return true;
}

// Error bound. u = 10^(1-w); every step below errs by at most u relative (a rounding to w digits by
// 5 10^-w, a division by a small integer (DivideBySmall) by 2 10^-(w+2), an Add drops only an operand below
// the other's w digits).
// - t = a / 2^s: a rounded to w + 2 digits, times 5^s exactly, 10^-s, rounded to w: below u
//   relative; with h >= 1, |t| <= 1/2.
// - The series is cut after term N, where |t|^(N+1) / (N+1)! <= 10^-(w+1); the rest is at most
//   twice that (|t| <= 1/2): below u / 50.
// - P[l] = t^l, l < m: P[l-1] and t rounded to w_l = w + E_l + 1 digits (|t^l| < 10^E_l) and
//   multiplied rounded to w_l; its relative error is at most 1.5 l 10^(1-w_l), its absolute error
//   at most 0.15 l u (a clamp to 2 digits only happens for |t^l| < u / 10, a clamp to w only for
//   E_l = 0, both inside that bound). Per block the adds carry at most 0.075 m^2 u of them.
// - Horner in blocks of m terms, T_i = sum_(j >= im) t^(j-im) (im)! / j!:
//   T_i = (...((t^m T_(i+1)) / (im+m) + t^(m-1)) / (im+m-1) + ... + t) / (im+1) + 1. Every partial
//   sum v lies within 2 of zero (a sum of |t|^l terms); errors are only divided (by j >= 1) or
//   multiplied by |t^m| < 1 later, so each block adds its own: m Divides and m Adds at most 2.2 m u,
//   the product v t^m (both rounded to w + E_m + 1 digits) 0.3 (m + 1) u, the powers 0.075 m^2 u:
//   below (m^2 + 4m + 8) u per block, B (m^2 + 4m + 8) u in all.
//   An error of T_i reaches T_0 multiplied by t^(im) / (im)! (the products by t^m and the
//   divisions by 1 .. im of the blocks before it), below 10^F_i with F_i = ceil(im lt -
//   log10 (im)!) (lt bounds log10 |t|; the factorial's log10 from below, by Log10FactorialBelow). So
//   block i runs at D_i = w + F_i digits (clamped to 2 .. w: below 2 the weight is under 10^(1-w)
//   anyway) in place of w: its Divides, its product (to D_i + E_m + 1 digits) and its Adds (an
//   operand below v's D_i digits dropped) err by (m^2 + 4m + 8) 10^(1-D_i) in T_i, at most
//   (m^2 + 4m + 8) u after the weight: the sum of the blocks keeps its bound.
// - e^t >= e^-0.5 > 0.6: the sum errs by delta0 <= (B (m^2 + 4m + 8) u + u / 50) / 0.6 + u (the
//   last u for the rounding of t) <= (1.7 B (m^2 + 4m + 8) + 1.04) u relative.
// - Each squaring (cut after 2w + 22 digits, rounded to w) turns delta into (1 + delta)^2 (1 + u/2)
//   - 1 <= 2.01 delta + 0.51 u while delta <= 0.005; after s of them
//   delta_s <= 2.01^s (delta0 + u) <= 2.01^s (1.7 B (m^2 + 4m + 8) + 3) u.
// w is the least count with that below 10^-target:
//   w >= target + 1 + s log10 2.01 + log10(1.7 B (m^2 + 4m + 8) + 3).
void ExpOfHalvings(TZorvan& y, const TZorvan& a, int32_t target) {
    const double la = Log10Above(a);
    const int64_t h =
        std::max<int64_t>(1, std::llround(kHalvingsPerRootDigit * std::sqrt(static_cast<double>(target))));
    // |a| <= 2^(la / log10 2): s halvings bring it to at most 2^-h.
    const int64_t s = std::max<int64_t>(0, h + static_cast<int64_t>(std::ceil(la / kLog10Two)));
    // log10 of a bound of |t| (its rounding to w digits may raise it by a hair).
    const double lt = la - static_cast<double>(s) * kLog10Two + 1e-9;

    int64_t w = int64_t{target} + 4;
    int64_t terms = 0, m = 2, blocks = 1;
    for (;;) {
        terms = TermsFor(lt, w) + 1;  // terms 0 .. N
        m = std::max<int64_t>(2, std::llround(kBlockPerRootTerm * std::sqrt(static_cast<double>(terms))));
        blocks = (terms + m - 1) / m;
        const double md = static_cast<double>(m);
        const double g = 1.0 + static_cast<double>(s) * kLog10TwoPointZeroOne +
                         std::log10(1.7 * static_cast<double>(blocks) * (md * md + 4.0 * md + 8.0) + 3.0);
        const int64_t needed = int64_t{target} + static_cast<int64_t>(std::ceil(g));
        if (needed <= w) break;
        w = needed;
    }
    const int32_t W = SaturatedPrecision(w);

    // t := a / 2^s rounded to W digits.
    TZorvan t;
    t.Assign(a, WorkingPrecision(W, 2));
    t.RoundToPrec(WorkingPrecision(W, 2));
    TZorvan five;
    for (int64_t left = s; left > 0; left -= kFivePowerStep) {
        const int64_t step = std::min<int64_t>(left, kFivePowerStep);
        int64_t f = 1;
        for (int64_t i = 0; i < step; ++i) f *= 5;
        five.Assign(step == kFivePowerStep ? kFiveToTheStep : f);
        t.MultiplyExact(five);
    }
    t.Exponent = static_cast<int32_t>(int64_t{t.Exponent} - s);  // |a| < 1 and s halvings: no overflow
    t.RoundToPrec(W);
    t.SetSigDigits(W);

    if (terms == 1 && s == 0) {
        // |a| <= 10^-(w+1), no halving: e^a = 1 + a within u / 50, and no power of a is formed (a^2 could
        // leave the exponent range).
        y.AssignOne();
        y.SetSigDigits(W);
        y.Add(t);
        return;
    }
    // P[l] = t^l for l = 0 .. m, each to the digits its size needs.
    std::vector<TZorvan> powers(static_cast<size_t>(m) + 1);
    powers[0].AssignOne();
    powers[0].SetSigDigits(W);
    powers[1].Assign(t, W);
    for (int64_t l = 2; l <= m; ++l) {
        const TZorvan& previous = powers[static_cast<size_t>(l - 1)];
        const int64_t e = int64_t{previous.Exponent} + t.Exponent;
        ShortProduct(powers[static_cast<size_t>(l)], previous, t, DigitsBelow(w, e), W);
    }
    const TZorvan& tm = powers[static_cast<size_t>(m)];
    // The digits D_i of block i (see the bound above).
    const auto blockDigits = [&](int64_t i) {
        const double first = static_cast<double>(i * m);
        const double weight = first * lt - Log10FactorialBelow(first);
        const int64_t f = static_cast<int64_t>(std::ceil(std::min(weight, 0.0)));
        return SaturatedPrecision(std::clamp<int64_t>(w + f, 2, w));
    };

    TZorvan v(W);
    for (int64_t i = blocks - 1; i >= 0; --i) {
        // Invariant: v = T_(i+1) (zero before the last block).
        const int32_t digits = blockDigits(i);
        v.SetSigDigits(digits);
        // t^m to the digits the block product needs.
        if (!v.IsZero()) ShortProduct(v, v, tm, DigitsBelow(digits, tm.Exponent), digits);
        for (int64_t l = m - 1; l >= 0; --l) {
            if (!v.IsZero()) {
                DivideBySmall(v, i * m + l + 1, digits);
            }
            v.Add(powers[static_cast<size_t>(l)]);
        }
    }
    v.SetSigDigits(W);

    for (int64_t i = 0; i < s; ++i) {
        v.Square(W);
        v.RoundToPrec(W);
    }
    y.Assign(v, W);
}

void ExpOfReduced(TZorvan& y, const TZorvan& a, int32_t target) {
    if (target >= kExpLongSplitMinDigits && target <= kExpLongSplitMaxDigits &&
        a.Exponent >= kExpLongMinExponent) {
        ExpOfPieces(y, a, target);
    } else {
        ExpOfHalvings(y, a, target);
    }
}

}  // namespace zorvan::exp_fast
