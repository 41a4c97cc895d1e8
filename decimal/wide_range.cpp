// The exponential and the real power over the whole exponent range (see wide_range.h).
#include "decimal/wide_range.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "decimal/engine_call.h"
#include "float/constants.h"
#include "float/messages.h"
#include "float/precision.h"
#include "platform/message_box.h"

namespace zorvan::decimal_detail {
namespace {

// The guard digits of the first try; each undecided try doubles them.
constexpr int64_t kWideGuardDigits = 12;

void ShowRangeMessage() { ShowMessage(kMsgExponentRange, static_cast<int>(TMessageId::ExponentRange)); }

// True when e fits the 32-bit Exponent; otherwise shows "Exponent out of range".
bool CheckExponentRangeMessage(int64_t e) {
    if (e >= std::numeric_limits<int32_t>::min() && e <= std::numeric_limits<int32_t>::max()) return true;
    ShowRangeMessage();
    return false;
}

// Runs `step` on r under a handler of its own: true when it showed the exponential's refusal
// ("EXP ERROR"), r then unchanged. Any other message goes on to the caller's handler.
template <class Step>
bool RefusedByEngineExp(Step step) {
    int refused = 0;
    std::string other;
    int otherCode = 0;
    {
        const MessageHandler previous = SetMessageHandler([&](const TMessage& m) {
            if (refused != 0 || !other.empty()) return;
            if (m.code == static_cast<int>(TMessageId::ExpTooBig)) {
                refused = 1;
            } else {
                other.assign(m.text);
                otherCode = m.code;
            }
        });
        try {
            step();
        } catch (...) {
            SetMessageHandler(previous);
            throw;
        }
        SetMessageHandler(previous);
    }
    if (!other.empty()) ShowMessage(other, otherCode);
    return refused != 0;
}

// True when x is a whole number.
bool IsWhole(const TZorvan& x) {
    if (x.IsZero()) return true;
    TZorvan whole(x);
    whole.SigDigits = kExactSigDigits;
    whole.Trunc(0);
    return whole.Compare(x) == 0;
}

// The digits p + 1 .. p + g of y's mantissa (zeros past its end) as an integer, g <= 18.
int64_t TailDigits(const TZorvan& y, int64_t p, int64_t g) {
    const int32_t d = y.Mantissa.DigitCount();
    int64_t v = 0;
    for (int64_t i = p; i < p + g; ++i) v = 10 * v + DigitAt(y.Mantissa, d, i);
    return v;
}

// e^t ~ y * 10^n: y within 2 units of its digit `digits` of e^t / 10^n. Small t (the engine's
// reduction serves): y = e^t rounded to `digits`, n = 0, half a unit. Otherwise n = t / ln 10 to
// the nearest integer and y = e^(t - n L), L ln 10 to q = digits + 11 digits: |L - ln 10| <
// 10^(1 - q) (the logarithm's digits are cut or rounded at q), and |n| < 10^10, so the argument
// is off by less than 10^-digits and y by less than 1.01 * 10^-digits relative, below one unit of
// its digit `digits` (y < 10^Exponent); its own rounding adds half a unit. False when |n| puts
// the result beyond the exponent range.
bool ApproximateExp(const TZorvan& t, int64_t digits, TZorvan& y, int64_t& n) {
    y = t;
    n = 0;
    const int32_t d = SaturatedPrecision(digits);
    if (!RefusedByEngineExp([&] { y.Exp(d); })) return true;
    // |t| >= 10^10 puts e^t beyond 10^(4.3 10^9) or below its reciprocal: out of range either way.
    if (t.Exponent > 10) return false;
    long double estimate = 0.0L;
    t.ConvertToExtended(estimate);  // |t| < 10^10: far inside the 80-bit range
    const long double ln10 = 2.302585092994045684017991454684364208L;
    const long double scaled = std::nearbyint(estimate / ln10);
    if (std::fabs(scaled) > 2.2e9L) return false;  // 10^n beyond the exponent range
    n = static_cast<int64_t>(scaled);
    TZorvan l;
    l.Assign(int64_t{10});
    l.Log(SaturatedPrecision(digits + 11));
    TZorvan k;
    k.Assign(n);
    l.MultiplyExact(k);
    l.ChangeSign();
    y = t;
    y.SigDigits = kExactSigDigits;
    y.Add(l);  // |t - n L| <= ln 10 / 2 + 1e-9: inside the engine's reduction
    y.Exp(d);
    return true;
}

// Rounds y * 10^n, within `error` units of digit p + g of the true value, to p digits half away
// from zero into r. False when that cannot be decided: the tail past digit p lies within `error`
// units of the half-way point (an error of -1 decides every tail).
bool RoundDecided(TZorvan& r, TZorvan& y, int64_t n, int64_t p, int64_t g, int64_t error) {
    const int64_t shown = std::min<int64_t>(g, 18);
    const int64_t half = 5 * static_cast<int64_t>(std::pow(10.0L, static_cast<long double>(shown - 1)));
    const int64_t tail = TailDigits(y, p, shown);
    // error units of digit p + g are error / 10^(g - shown) units of digit p + shown: at most error.
    if (tail >= half - error && tail <= half + error) return false;
    y.RoundToPrec(static_cast<int32_t>(p));
    const int64_t e = int64_t{y.Exponent} + n;
    if (!CheckExponentRangeMessage(e)) return true;
    y.Exponent = static_cast<int32_t>(e);
    y.SigDigits = static_cast<int32_t>(p);
    r = y;
    return true;
}

}  // namespace

void ExpOverWholeRange(TZorvan& r, int32_t p) {
    if (!RefusedByEngineExp([&] { r.Exp(p); })) return;
    const TZorvan t(r);
    // e^t is transcendental for t != 0, so it is never a tie: some guard count decides.
    for (int64_t g = kWideGuardDigits;; g *= 2) {
        TZorvan y;
        int64_t n = 0;
        if (!ApproximateExp(t, p + g, y, n)) {
            ShowRangeMessage();
            return;
        }
        if (RoundDecided(r, y, n, p, g, 2)) return;
    }
}

void PowerOverWholeRange(TZorvan& r, const TZorvan& y, int32_t p) {
    const bool whole = IsWhole(y);
    int64_t n = 0;
    if (whole && (y.IsZero() || (y.ConvertToInt64(n) && n >= std::numeric_limits<int32_t>::min() &&
                                 n <= std::numeric_limits<int32_t>::max()))) {
        r.IntPower(static_cast<int32_t>(n), p);
        return;
    }
    if (!whole || r.IsZero()) {
        if (!RefusedByEngineExp([&] { r.Power(y, p); })) return;
    }
    // A whole y beyond 32 bits, or e^(y ln |r|) beyond the engine's exponential.
    const int32_t sign = r.Mantissa.Sign < 0 && IsOddWhole(y) ? -1 : 1;
    TZorvan a(r);
    a.Mantissa.Sign = 1;
    TZorvan stripped(a);
    stripped.StripTrailingZeros();
    if (stripped.Mantissa.DigitCount() == 1 && stripped.Mantissa.fDigits[0] == 1 && whole) {
        // |r| = 10^k exactly, so the power is 10^(k y): 1 for k = 0, otherwise |k y| > 2^31.
        if (a.Exponent != 1) {
            ShowRangeMessage();
            return;
        }
        r.Mantissa.AssignOne();
        r.Mantissa.Sign = sign;
        r.Exponent = 1;
        r.SigDigits = p;
        return;
    }
    // t = y ln |r| with |t| < 10^D, D the sum of the two factors' Exponents: from D = 11 on,
    // |t| >= 10^9 ln 10-fold beyond 10^(2^31) either way. With ln |r| to q = p + g + D + 1 digits
    // (relative error below 10^(1 - q): the logarithm's digits are cut or rounded at q), t is off
    // by less than 10^(D + 1 - q) = 10^-(p + g), which moves the power by less than 1.01 *
    // 10^-(p + g) relative: one more unit of its digit p + g beside ApproximateExp's two.
    TZorvan estimate(a);
    estimate.Log(20);
    const int64_t d = int64_t{estimate.Exponent} + y.Exponent;
    if (d > 11) {
        ShowRangeMessage();
        return;
    }
    // An exact tie needs an exact power with p + 1 digits; undecided after this many guard digits
    // the power is taken to be that tie (rounded away from zero).
    const int64_t lastGuard = 2 * int64_t{p} + 64;
    for (int64_t g = kWideGuardDigits;; g *= 2) {
        TZorvan t(a);
        t.Log(SaturatedPrecision(p + g + std::max<int64_t>(d, 0) + 1));
        t.MultiplyExact(y);
        TZorvan z;
        int64_t shift = 0;
        if (!ApproximateExp(t, p + g, z, shift)) {
            ShowRangeMessage();
            return;
        }
        z.Mantissa.Sign = sign;
        if (RoundDecided(r, z, shift, p, g, g >= lastGuard ? -1 : 3)) return;
    }
}

}  // namespace zorvan::decimal_detail
