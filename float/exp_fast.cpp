// The fast exponential of a reduced argument: r halvings, a rectangularly split Taylor series, r squarings.
#include "float/exp_fast.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "float/algorithms.h"
#include "float/precision.h"
#include "float/zorvan.h"
#include "integer/decimal_digits.h"
#include "integer/short_divider.h"

namespace zorvan::exp_fast {
namespace {

// Below this precision Exp keeps its reference algorithm, which is as fast there.
constexpr int32_t kExpFastMinDigits = 60;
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

// v := v / d for a non-zero v and 1 <= d <= 10^12, cut toward zero with a relative error below
// 2 10^-(W+2); SigDigits W. Long division limb by limb (d times the base stays below 2^63): v's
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
    for (size_t i = m.fDigits.size(); i-- > 0;) m.fDigits[i] = divider.Divide(rest * base + m.fDigits[i], rest);
    m.Trim();
    // value = M 10^(Exponent - digits of M): the cut or appended limbs moved the digit count by
    // -dropped g; the leading digit now stands DigitCount digits above the last one.
    const int64_t lastDigit = int64_t{v.Exponent} - before + dropped * g;
    v.Exponent = static_cast<int32_t>(lastDigit + m.DigitCount());
    v.SetSigDigits(W);
}

// The digits, clamped to 2 .. w, that a number below 10^e needs for an absolute error below
// 10^(-w-1) * 15 relative to one: w + e + 1.
int32_t DigitsBelow(int64_t w, int64_t e) { return SaturatedPrecision(std::clamp<int64_t>(w + e + 1, 2, w)); }

}  // namespace

bool Serves(int32_t p) { return AlgorithmChoice() == TAlgorithms::Fast && p >= kExpFastMinDigits; }

// Error bound. u = 10^(1-w); every step below errs by at most u relative (a rounding to w digits by
// 5 10^-w, a division by a small integer (DivideBySmall) by 2 10^-(w+2), an Add drops only an operand below the
// other's w digits).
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
// - e^t >= e^-0.5 > 0.6: the sum errs by delta0 <= (B (m^2 + 4m + 8) u + u / 50) / 0.6 + u (the
//   last u for the rounding of t) <= (1.7 B (m^2 + 4m + 8) + 1.04) u relative.
// - Each squaring (cut after 2w + 22 digits, rounded to w) turns delta into (1 + delta)^2 (1 + u/2)
//   - 1 <= 2.01 delta + 0.51 u while delta <= 0.005; after s of them
//   delta_s <= 2.01^s (delta0 + u) <= 2.01^s (1.7 B (m^2 + 4m + 8) + 3) u.
// w is the least count with that below 10^-target:
//   w >= target + 1 + s log10 2.01 + log10(1.7 B (m^2 + 4m + 8) + 3).
void ExpOfReduced(TZorvan& y, const TZorvan& a, int32_t target) {
    const double la = Log10Above(a);
    const int64_t h = std::max<int64_t>(1, std::llround(kHalvingsPerRootDigit * std::sqrt(static_cast<double>(target))));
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
    // t^m to the digits the block products need.
    const TZorvan& tm = powers[static_cast<size_t>(m)];
    const int32_t blockDigits = DigitsBelow(w, tm.Exponent);

    TZorvan v(W);
    for (int64_t i = blocks - 1; i >= 0; --i) {
        // Invariant: v = T_(i+1) (zero before the last block).
        if (!v.IsZero()) ShortProduct(v, v, tm, blockDigits, W);
        for (int64_t l = m - 1; l >= 0; --l) {
            if (!v.IsZero()) {
                DivideBySmall(v, i * m + l + 1, W);
            }
            v.Add(powers[static_cast<size_t>(l)]);
        }
    }

    for (int64_t i = 0; i < s; ++i) {
        v.Square(W);
        v.RoundToPrec(W);
    }
    y.Assign(v, W);
}

}  // namespace zorvan::exp_fast
