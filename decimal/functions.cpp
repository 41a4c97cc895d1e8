// zorvan::Decimal arithmetic: the operators, roots, powers, exp, the logarithms, pi and rounding.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "decimal/engine_call.h"
#include "decimal/wide_range.h"
#include "float/constants.h"
#include "float/engine.h"
#include "float/messages.h"
#include "integer/digit_count.h"
#include "zorvan/decimal.h"

// The sum's steps are compiled into each call that runs them: at 34 digits the call boundaries
// cost a twentieth of the sum.
#if defined(__GNUC__)
#define ZORVAN_DECIMAL_INLINE inline __attribute__((always_inline))
#else
#define ZORVAN_DECIMAL_INLINE inline
#endif

namespace zorvan {

using decimal_detail::CheckPrecision;
using decimal_detail::DigitAt;
using decimal_detail::EngineCall;
using decimal_detail::RoundsAway;

namespace {

// ---- Digits of a mantissa, counted from the most significant (index 0, DigitAt) ----

// True when one of the lowest n digits of the limb v >= 0 is not zero (n below 19). Constant
// divisors: the sums' flags read this on every rounding.
inline bool LowDigitsNonzero(int64_t v, int64_t n) {
    switch (n) {
        case 0:
            return false;
        case 1:
            return v % 10 != 0;
        case 2:
            return v % 100 != 0;
        case 3:
            return v % 1000 != 0;
        case 4:
            return v % 10000 != 0;
        case 5:
            return v % 100000 != 0;
        default:
            return v % kPowersOfTen[static_cast<std::size_t>(n)] != 0;
    }
}

// True when a digit of m's magnitude from index i on is not zero.
ZORVAN_DECIMAL_INLINE bool AnyNonzeroFrom(const TInteger& m, int32_t d, int64_t i) {
    if (i >= d) return false;
    const int64_t count = d - std::max<int64_t>(i, 0);  // the lowest `count` digits
    const int32_t perLimb = m.GetBasePower();
    const std::size_t whole = static_cast<std::size_t>(count / perLimb);
    for (std::size_t k = 0; k < whole; ++k) {
        if (m.fDigits[k] != 0) return true;
    }
    const int64_t part = count % perLimb;
    return part > 0 && LowDigitsNonzero(m.fDigits[whole], part);
}

// The count of m's trailing zero digits (0 for zero).
int32_t TrailingZeros(const TInteger& m) {
    if (m.Sign == 0) return 0;
    const int32_t perLimb = m.GetBasePower();
    int32_t zeros = 0;
    std::size_t k = 0;
    while (m.fDigits[k] == 0) {
        zeros += perLimb;
        ++k;
    }
    for (int64_t limb = m.fDigits[k]; limb % 10 == 0; limb /= 10) ++zeros;
    return zeros;
}

// What a rounding dropped: `rounded` when any digit went, `inexact` when a nonzero one did.
struct TDropped {
    bool inexact = false;
    bool rounded = false;
};

// r := r rounded in `mode` to p significant digits, SigDigits p. `sticky` says that the true value
// lies beyond r (further from zero) by less than one unit of r's last digit, r having p + 1 digits
// or more then: so the digits of r and sticky decide every mode. Throws RangeError ("Exponent out
// of range"), r unchanged, when a carry would take the exponent out of its range.
TDropped RoundInMode(TZorvan& r, int32_t p, RoundingMode mode, bool sticky) {
    TDropped dropped;
    if (r.IsZero()) {
        r.SigDigits = p;
        return dropped;
    }
    TFloatInt& m = r.Mantissa;
    const int32_t d = m.DigitCount();
    if (d <= p && !sticky) {
        r.SigDigits = p;
        return dropped;
    }
    const int32_t first = DigitAt(m, d, p);
    const bool rest = sticky || AnyNonzeroFrom(m, d, int64_t{p} + 1);
    const int32_t last = DigitAt(m, d, int64_t{p} - 1);
    dropped.rounded = true;
    dropped.inexact = first != 0 || rest;
    const bool up = RoundsAway(mode, m.Sign, last, first, rest);
    // A carry out of p nines adds a leading digit: the Exponent grows by one.
    if (up && r.Exponent == std::numeric_limits<int32_t>::max()) {
        bool nines = true;
        for (int32_t i = 0; i < p && nines; ++i) nines = DigitAt(m, d, i) == 9;
        if (nines) throw RangeError(std::string(kMsgExponentRange));
    }
    if (d > p) m.ShiftRightNum(d - p);
    if (d < p) m.ShiftLeftNum(p - d);
    if (up) {
        TInteger one(m);
        one.AssignOne();
        m.AbsAdd(one);
        if (m.DigitCount() > p) {
            m.ShiftRightNum(1);
            ++r.Exponent;
        }
    }
    r.SigDigits = p;
    return dropped;
}

// What RoundToPrec(p) drops from r, found before it rounds (the default mode's flags).
ZORVAN_DECIMAL_INLINE TDropped DroppedByRounding(const TZorvan& r, int32_t p) {
    TDropped dropped;
    const int32_t d = r.Mantissa.DigitCount();
    if (r.IsZero() || d <= p) return dropped;
    dropped.rounded = true;
    // Most often the last digit alone shows a nonzero digit dropped.
    dropped.inexact = r.Mantissa.fDigits[0] % 10 != 0 || AnyNonzeroFrom(r.Mantissa, d, p);
    return dropped;
}

void Note(decimal_detail::ThreadContext& context, TDropped dropped) {
    decimal_detail::NoteResult(context, dropped.inexact, dropped.rounded);
}

TZorvan& V(Decimal& x) { return DecimalAccess::Value(x); }
const TZorvan& V(const Decimal& x) { return DecimalAccess::Value(x); }

bool FitsExponent(int64_t e) {
    return e >= std::numeric_limits<int32_t>::min() && e <= std::numeric_limits<int32_t>::max();
}

// Swaps two engine numbers' contents (TZorvan copies but does not move).
void SwapNumbers(TZorvan& a, TZorvan& b) noexcept {
    std::swap(a.Mantissa, b.Mantissa);
    std::swap(a.Exponent, b.Exponent);
    std::swap(a.SigDigits, b.SigDigits);
}

// r := the last step's result rounded half away from zero to p, SigDigits p; throws for a message
// (call is null only where no message can arise).
void Finish(TZorvan& r, int32_t p, const EngineCall* call) {
    if (call != nullptr) call->ThrowIfFailed();
    r.RoundToPrec(p);
    if (call != nullptr) call->ThrowIfFailed();
    r.SigDigits = p;
}

using decimal_detail::ThreadContext;

// r := the exact sum r rounded in the thread's mode to p, SigDigits p, its flags noted; throws for
// a message (call is null only where no message can arise). The default mode rounds as Finish
// does, its flags read off the digits the rounding drops.
ZORVAN_DECIMAL_INLINE void FinishSum(TZorvan& r, int32_t p, ThreadContext& c, const EngineCall* call) {
    if (call != nullptr) call->ThrowIfFailed();
    if (c.mode != RoundingMode::HalfAwayFromZero) {
        const TDropped dropped = RoundInMode(r, p, c.mode, false);
        Note(c, dropped);
        return;
    }
    const TDropped dropped = DroppedByRounding(r, p);
    Note(c, dropped);
    // A sum that fits (nothing dropped) is left as it is: RoundToPrec would change no digit.
    if (dropped.rounded) {
        r.RoundToPrec(p);
        if (call != nullptr) call->ThrowIfFailed();
    }
    r.SigDigits = p;
}

// True when the exact sum of x and y and its rounding keep every exponent inside the 32-bit range,
// so that Add and RoundToPrec cannot show a message (p is checked where the context is set): the
// sum's Exponent lies between 1 - f (f the larger count of fraction digits) and the larger
// Exponent + 1, and the rounding's carry adds one more.
// The digit count is bounded by 19 a limb (a limb is below 2^63), which is all the test needs.
ZORVAN_DECIMAL_INLINE bool SumStaysInRange(const TZorvan& x, const TZorvan& y) {
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int64_t kLimbDigitsBound = 19;
    const int64_t highest = std::max(int64_t{x.Exponent}, int64_t{y.Exponent}) + 2;
    const int64_t fx = static_cast<int64_t>(x.Mantissa.fDigits.size()) * kLimbDigitsBound - x.Exponent;
    const int64_t fy = static_cast<int64_t>(y.Mantissa.fDigits.size()) * kLimbDigitsBound - y.Exponent;
    return highest <= kMax && std::max(fx, fy) + 2 <= kMax;
}

// r := r + sign * b rounded to p. The engine's sum is exact but drops an operand lying wholly
// below the other's SigDigits, which can move a half-way case; so the sum is formed into the
// number with the larger exponent, carrying every digit (kExactSigDigits). An operand lying more
// than three digits below both the rounding position and the other's last digit cannot change the
// rounded sum except through its sign: it is replaced by one unit just below that point, which
// keeps the exact sum's work bounded by the digits the operands have.
// The message hook is installed only when the sum may leave the exponent range: a sum well inside
// it (nearly every one) cannot show a message, and the hook's swap would cost a tenth of a
// 1000-digit sum.
// With no message possible (SumStaysInRange), every allocation comes before the first change of
// r's digits (the engine's sum allocates before it writes, a far operand's stand-in sum is formed
// aside), so that with AddRounded's SigDigits put back r is as it was after bad_alloc. check is
// the installed hook, or null where no message is possible.
ZORVAN_DECIMAL_INLINE void AddRoundedSteps(TZorvan& r, const TZorvan& b, int32_t sign, int32_t p,
                                           ThreadContext& c, const EngineCall* check) {
    if (b.IsZero()) {
        FinishSum(r, p, c, check);
        return;
    }
    if (r.IsZero()) {
        r.Assign(b);
        if (sign < 0) r.ChangeSign();
        FinishSum(r, p, c, check);
        return;
    }
    const bool receiverBig = r.Exponent >= b.Exponent;
    const TZorvan& big = receiverBig ? r : b;
    const TZorvan& small = receiverBig ? b : r;
    const int32_t smallSign = receiverBig ? b.Mantissa.Sign * sign : r.Mantissa.Sign;
    const int64_t bigExponent = big.Exponent;
    // floor <= bigExponent - p - 3: most sums are decided before the digit count is needed.
    const bool far = int64_t{small.Exponent} <= bigExponent - int64_t{p} - 4;
    const int64_t floor =
        far ? std::min(bigExponent - big.Mantissa.DigitCount(), bigExponent - int64_t{p} - 3) : 0;
    if (far && int64_t{small.Exponent} <= floor - 1 && FitsExponent(floor - 1)) {
        TZorvan sticky;
        sticky.Mantissa.AssignOne();
        sticky.Mantissa.Sign = smallSign;
        sticky.Exponent = static_cast<int32_t>(floor - 1);
        sticky.SigDigits = 1;
        if (receiverBig) {
            r.SigDigits = kExactSigDigits;
            r.Add(sticky);
        } else {
            // Formed aside: r's digits stay until nothing can fail.
            TZorvan t(b);
            if (sign < 0) t.ChangeSign();
            t.SigDigits = kExactSigDigits;
            t.Add(sticky);
            SwapNumbers(r, t);
        }
    } else if (receiverBig || int64_t{r.Exponent} >= int64_t{b.Exponent} - int64_t{b.SigDigits}) {
        r.SigDigits = kExactSigDigits;
        if (sign > 0) {
            r.Add(b);
        } else {
            r.Subtract(b);
        }
    } else {
        TZorvan t(b);
        if (sign < 0) t.ChangeSign();
        t.SigDigits = kExactSigDigits;
        t.Add(r);
        SwapNumbers(r, t);
    }
    // The unit standing in for a far operand lies above 10^(INT32_MIN) and leaves the sum's
    // Exponent near the larger one: it adds no message either.
    FinishSum(r, p, c, check);
}

// AddRoundedSteps under the hook unless inRange (SumStaysInRange(r, b)).
void AddRoundedSum(TZorvan& r, const TZorvan& b, int32_t sign, ThreadContext& c, bool inRange) {
    const int32_t p = c.precision;
    if (inRange) {
        AddRoundedSteps(r, b, sign, p, c, nullptr);
        return;
    }
    const EngineCall call;
    AddRoundedSteps(r, b, sign, p, c, &call);
}

// AddRoundedSum with r's SigDigits put back when it throws.
void AddRounded(TZorvan& r, const TZorvan& b, int32_t sign, ThreadContext& c, bool inRange) {
    const int32_t sigDigits = r.SigDigits;
    try {
        AddRoundedSum(r, b, sign, c, inRange);
    } catch (...) {
        r.SigDigits = sigDigits;
        throw;
    }
}

// True when a product or quotient of exponent sum or difference e stays clear of the range's
// ends by the margin the rvalue forms need.
bool ClearOfRangeEnds(int64_t e) { return FitsExponent(e + 3) && FitsExponent(e - 3); }

// True when the product of r and b, rounded to p, cannot show a message, so that the message hook
// need not be installed (its two swaps of a std::function cost about a tenth of a 34-digit product).
// Multiply's messages: its precision check, which p, the context's, always passes (a Precision
// scope holds only 1 .. kMaxPrecision; the call opens the outermost request); and the exponent
// range, where its exact product takes Exponent sum - 1 or sum (sum = the Exponents' sum, a zero
// factor gives Exponent 1) and the rounding's carry one more, all inside while sum - 3 .. sum + 3
// is. The integer layer's messages belong to operands out of normal form or a base change, which
// a Decimal never has or makes.
bool ProductShowsNoMessage(const TZorvan& r, const TZorvan& b) {
    return ClearOfRangeEnds(int64_t{r.Exponent} + b.Exponent);
}

// As ProductShowsNoMessage for the quotient r / b cut to p + 1 digits and rounded to p. Divide's
// messages besides the precision check: a zero divisor, and the exponent range, which only its
// last step meets: it divides the mantissas read as fractions in [0.1, 1] (the dividend rounded to
// p digits may carry to 1), whose quotient in (0.1, 10], cut, has Exponent -1 .. 2, then adds e =
// the Exponents' difference; the rounding's carry adds one more: e - 1 .. e + 3 in all.
bool QuotientShowsNoMessage(const TZorvan& r, const TZorvan& b) {
    return !b.IsZero() && ClearOfRangeEnds(int64_t{r.Exponent} - b.Exponent);
}

// What rounding the exact product of a and b to p digits drops, where the digit counts decide it
// (false where they do not). The exact product of mantissas of na and nb digits has na + nb or
// na + nb - 1 digits; stripped of the trailing zeros (za, zb of them) the factors have sa, sb
// digits and their product sa + sb - z or sa + sb - 1 - z, z its own trailing zeros, which the
// product of the factors' last six nonzero-led digits shows whenever that is not zero mod 10^6.
ZORVAN_DECIMAL_INLINE bool ProductDropped(const TZorvan& a, const TZorvan& b, int32_t p, TDropped& dropped) {
    if (a.IsZero() || b.IsZero()) return true;
    // The usual long product: its digits, at least 6 (limbs - 1) + 1 a factor (base 10^6) and
    // together one fewer, pass p, and the last digits show no trailing zero (z = 0 below).
    const int64_t la = a.Mantissa.fDigits[0], lb = b.Mantissa.fDigits[0];
    const auto limbs = static_cast<int64_t>(a.Mantissa.fDigits.size() + b.Mantissa.fDigits.size());
    if (6 * limbs - 11 > p && la % 10 != 0 && lb % 10 != 0 && la * lb % 10 != 0 &&
        a.Mantissa.Base == 1000000 && b.Mantissa.Base == 1000000) {
        dropped.rounded = true;
        dropped.inexact = true;
        return true;
    }
    const int64_t na = a.Mantissa.DigitCount(), nb = b.Mantissa.DigitCount();
    if (na + nb <= p) return true;  // nothing dropped
    if (na + nb - 1 == p) return false;
    dropped.rounded = true;
    // Neither factor ends in a zero and their last digits' product does not either (z = 0).
    if (la % 10 != 0 && lb % 10 != 0 && la * lb % 10 != 0) {
        dropped.inexact = na + nb - 1 > p;
        return true;
    }
    if (a.Mantissa.Base != 1000000 || b.Mantissa.Base != 1000000) return false;
    const int32_t za = TrailingZeros(a.Mantissa), zb = TrailingZeros(b.Mantissa);
    // The six digits above a mantissa's trailing zeros, read off its limbs (base 10^6).
    const auto lowDigits = [](const TInteger& m, int32_t zeros) {
        const std::size_t i = static_cast<std::size_t>(zeros / 6);
        const std::size_t shift = static_cast<std::size_t>(zeros % 6);
        int64_t v = m.fDigits[i] / kPowersOfTen[shift];
        if (shift > 0 && i + 1 < m.fDigits.size())
            v += m.fDigits[i + 1] % kPowersOfTen[shift] * kPowersOfTen[6 - shift];
        return v;
    };
    const int64_t low = lowDigits(a.Mantissa, za) * lowDigits(b.Mantissa, zb) % 1000000;
    if (low == 0) return false;
    int64_t z = 0;
    for (int64_t v = low; v % 10 == 0; v /= 10) ++z;
    const int64_t sa = na - za, sb = nb - zb;
    if (sa + sb - 1 - z > p) {
        dropped.inexact = true;
        return true;
    }
    if (sa + sb - z <= p) return true;
    return false;
}

// r := r * b rounded in the thread's mode to p, its flags noted. The default mode has the engine
// round the product to p itself, the flags from the digit counts where they decide them and from
// the exact product otherwise; the other modes round the exact product. With no message possible
// the engine is called bare: its results and exceptions (std::bad_alloc only) are those it has
// under the hook.
void MultiplyRounded(TZorvan& r, const TZorvan& b, ThreadContext& c) {
    const int32_t p = c.precision;
    TDropped dropped;
    if (c.mode == RoundingMode::HalfAwayFromZero && ProductDropped(r, b, p, dropped)) {
        Note(c, dropped);
        if (ProductShowsNoMessage(r, b)) {
            r.Multiply(b, p);
        } else {
            EngineCall call;
            r.Multiply(b, p);
            call.ThrowIfFailed();
        }
        r.SigDigits = p;
        return;
    }
    TZorvan t(r);
    {
        EngineCall call;
        t.MultiplyExact(b);
        call.ThrowIfFailed();
        if (c.mode == RoundingMode::HalfAwayFromZero) {
            Note(c, DroppedByRounding(t, p));
            t.RoundToPrec(p);
            call.ThrowIfFailed();
            t.SigDigits = p;
        } else {
            dropped = RoundInMode(t, p, c.mode, false);
            Note(c, dropped);
        }
    }
    SwapNumbers(r, t);
}

// True when q, cut to its first `digits` digits (its magnitude, q's sign kept), times b is a
// exactly: the quotient a / b is then that cut value. The product is formed exactly; a message
// (an exponent out of range) means it is not a.
bool CutQuotientIsExact(const TZorvan& q, int32_t digits, const TZorvan& b, const TZorvan& a) {
    TZorvan t(q);
    const int32_t d = t.Mantissa.DigitCount();
    if (d > digits) t.Mantissa.ShiftRightNum(d - digits);
    t.SigDigits = kExactSigDigits;
    const EngineCall call;
    t.MultiplyExact(b);
    return !call.Failed() && t.Compare(a) == 0;
}

// An exact quotient q (at most p digits) takes the digits of the ideal exponent, as far as p
// digits allow: its last digit at a's last digit's place less b's (1 / 8 = 0.125, 10.0 / 5 = 2.0,
// 1.000 / 0.5 = 2.00), so that it carries as many digits as the operands ask for and no more.
void TakeIdealExponent(TZorvan& q, const TZorvan& a, const TZorvan& b, int32_t p) {
    if (q.IsZero()) return;
    q.StripTrailingZeros();
    const int64_t ideal =
        (int64_t{a.Exponent} - a.Mantissa.DigitCount()) - (int64_t{b.Exponent} - b.Mantissa.DigitCount());
    const int64_t digits = q.Mantissa.DigitCount();
    const int64_t last = int64_t{q.Exponent} - digits;
    const int64_t zeros = std::min(last - ideal, int64_t{p} - digits);
    if (zeros > 0) q.Mantissa.ShiftLeftNum(static_cast<int32_t>(zeros));
}

// r := a / b (r holding a copy of a, b not r) rounded in the thread's mode to p, its flags noted.
// The engine's quotient is cut with p + 1 true digits (digits past p + 1 are not to be trusted):
// the true quotient is that cut value Q, or lies beyond it by less than a unit of its digit p + 1
// (sticky). Q and sticky decide every mode; sticky is found by multiplying Q back (exactly) only
// where the mode or the flags need it: digit p + 1 zero (exact or not), or five under a mode that
// splits ties. The default mode then rounds as before (half away from zero needs only digit
// p + 1). Bare where no message is possible, as MultiplyRounded.
void DivideSteps(TZorvan& r, const TZorvan& a, const TZorvan& b, ThreadContext& c, const EngineCall* call) {
    const int32_t p = c.precision;
    r.Divide(b, p);
    if (call != nullptr) call->ThrowIfFailed();
    if (r.IsZero()) {
        r.SigDigits = p;
        return;
    }
    const int32_t d = r.Mantissa.DigitCount();
    const int32_t first = DigitAt(r.Mantissa, d, p);
    const bool tieSplit = c.mode == RoundingMode::HalfEven || c.mode == RoundingMode::HalfTowardZero;
    if (c.mode == RoundingMode::HalfAwayFromZero) {
        // Exact only with digit p + 1 zero and the first p digits times b giving a back.
        const bool exact = first == 0 && CutQuotientIsExact(r, p, b, a);
        Note(c, TDropped{!exact, !exact});
        r.RoundToPrec(p);
        if (call != nullptr) call->ThrowIfFailed();
        if (exact) TakeIdealExponent(r, a, b, p);
        r.SigDigits = p;
        return;
    }
    const int32_t cut = p + 1;
    if (d > cut) r.Mantissa.ShiftRightNum(d - cut);
    bool sticky = true;
    if (first == 0 || (first == 5 && tieSplit)) sticky = !CutQuotientIsExact(r, cut, b, a);
    if (!sticky) r.StripTrailingZeros();
    const TDropped dropped = RoundInMode(r, p, c.mode, sticky);
    if (!sticky) TakeIdealExponent(r, a, b, p);
    Note(c, dropped);
}

void DivideRounded(TZorvan& r, const TZorvan& a, const TZorvan& b, ThreadContext& c) {
    if (QuotientShowsNoMessage(r, b)) {
        DivideSteps(r, a, b, c, nullptr);
        return;
    }
    EngineCall call;
    DivideSteps(r, a, b, c, &call);
}

// The result of `step` on a copy of x (or on a zero when x is null), rounded to p digits. A cache
// refill on the way is undone when the call ends by an exception.
template <class Step>
Decimal Computed(const Decimal* x, int32_t p, Step step) {
    CheckPrecision(p);
    const TCacheScope cacheScope;
    Decimal result = x != nullptr ? *x : Decimal();
    TZorvan& r = V(result);
    EngineCall call;
    step(r);
    Finish(r, p, &call);
    return result;
}

// The rvalue forms compute in a's own storage where no step can fail after a's first change, and
// on a copy otherwise, so that a is as it was after any exception (b may be a itself). The result's
// zero is made first, where running out of memory changes nothing, and takes a's digits at the end
// (not by the move constructor, whose zero must not fail to allocate).
//   + and -: in place when no message is possible (SumStaysInRange, see AddRoundedSteps).
//   * and /: a message leaves the receiver unchanged and the product and the quotient are formed
//   aside, then taken; in place while every exponent of the result and its rounding lies two or
//   more inside the range, where the rounding keeps no copy of the digits.
// RvalueForm runs `step` on a when `inPlace`, else on a copy; its one named result is returned
// without a move.
template <class Step>
Decimal RvalueForm(Decimal& a, bool inPlace, Step step) {
    Decimal r;
    if (inPlace) {
        step(V(a));
        SwapNumbers(V(r), V(a));
    } else {
        r = a;
        step(V(r));
    }
    return r;
}

int32_t OwnDigits(const TZorvan& x) { return std::max(1, x.Mantissa.DigitCount()); }

// x rounded at position a (a digits after the point stay) by mode, every other digit kept.
void RoundAt(TZorvan& r, int32_t a, RoundingMode mode) {
    // Round leaves out a half lying below r's SigDigits: every digit of r must count.
    r.SigDigits = kExactSigDigits;
    switch (mode) {
        case RoundingMode::HalfAwayFromZero:
            // With nothing past the position the value stays; Round would append the zeros up to
            // one fraction digit that the engine's Normal form shows, which this layer drops.
            if (int64_t{r.Mantissa.DigitCount()} > int64_t{r.Exponent} + a) r.Round(a);
            break;
        case RoundingMode::TowardZero:
            r.Trunc(a);
            break;
        case RoundingMode::Floor:
            r.Floor(a);
            break;
        case RoundingMode::Ceiling:
            r.Ceiling(a);
            break;
        case RoundingMode::HalfEven:
        case RoundingMode::HalfTowardZero:
        case RoundingMode::AwayFromZero:
        case RoundingMode::ZeroFiveUp: {
            // Zero stays zero. Otherwise k digits stand before the position; with none, every digit
            // goes and the result is zero or one unit at the position.
            if (r.IsZero()) break;
            const int32_t d = r.Mantissa.DigitCount();
            const int64_t k = int64_t{r.Exponent} + a;
            if (k >= d) break;
            if (k >= 1) {
                RoundInMode(r, static_cast<int32_t>(k), mode, false);
                break;
            }
            const int32_t first = k == 0 ? DigitAt(r.Mantissa, d, 0) : 0;
            const bool rest = k < 0 || AnyNonzeroFrom(r.Mantissa, d, 1);
            const int32_t sign = r.Mantissa.Sign;
            if (!RoundsAway(mode, sign, 0, first, rest)) {
                r.AssignZero();
                break;
            }
            const int64_t exponent = 1 - int64_t{a};
            if (!FitsExponent(exponent)) throw RangeError(std::string(kMsgExponentRange));
            r.Mantissa.AssignOne();
            r.Mantissa.Sign = sign;
            r.Exponent = static_cast<int32_t>(exponent);
            break;
        }
    }
}

}  // namespace

// r is the result's own: nothing to put back when the sum throws.
Decimal operator+(const Decimal& a, const Decimal& b) {
    ThreadContext& c = decimal_detail::Context();
    Decimal r(a);
    AddRoundedSum(V(r), V(b), 1, c, SumStaysInRange(V(a), V(b)));
    return r;
}

Decimal operator-(const Decimal& a, const Decimal& b) {
    ThreadContext& c = decimal_detail::Context();
    Decimal r(a);
    AddRoundedSum(V(r), V(b), -1, c, SumStaysInRange(V(a), V(b)));
    return r;
}

Decimal operator*(const Decimal& a, const Decimal& b) {
    ThreadContext& c = decimal_detail::Context();
    Decimal r(a);
    MultiplyRounded(V(r), V(b), c);
    return r;
}

Decimal operator/(const Decimal& a, const Decimal& b) {
    ThreadContext& c = decimal_detail::Context();
    Decimal r(a);
    DivideRounded(V(r), V(a), V(b), c);
    return r;
}

// Inside an ExactScope nothing is computed in place: the InexactError comes after the result is
// formed, which must leave the operands as they were. Nor under a mode other than the default,
// whose rounding may allocate after the sum has changed the receiver.
bool InPlaceAllowed(const ThreadContext& c) {
    return c.exactScopes == 0 && c.mode == RoundingMode::HalfAwayFromZero;
}

Decimal operator+(Decimal&& a, const Decimal& b) {
    ThreadContext& c = decimal_detail::Context();
    const bool inRange = SumStaysInRange(V(a), V(b));
    return RvalueForm(a, inRange && InPlaceAllowed(c),
                      [&b, &c, inRange](TZorvan& r) { AddRounded(r, V(b), 1, c, inRange); });
}

Decimal operator-(Decimal&& a, const Decimal& b) {
    ThreadContext& c = decimal_detail::Context();
    const bool inRange = SumStaysInRange(V(a), V(b));
    return RvalueForm(a, inRange && InPlaceAllowed(c),
                      [&b, &c, inRange](TZorvan& r) { AddRounded(r, V(b), -1, c, inRange); });
}

Decimal operator*(Decimal&& a, const Decimal& b) {
    ThreadContext& c = decimal_detail::Context();
    const bool inPlace = ClearOfRangeEnds(int64_t{V(a).Exponent} + V(b).Exponent) && InPlaceAllowed(c);
    return RvalueForm(a, inPlace, [&b, &c](TZorvan& r) { MultiplyRounded(r, V(b), c); });
}

// The quotient's exactness check needs the dividend: formed aside, then taken.
Decimal operator/(Decimal&& a, const Decimal& b) { return static_cast<const Decimal&>(a) / b; }

// Each compound form computes in the receiver's own storage where the rvalue form does (see
// RvalueForm: there no step can fail after the receiver's first change), and otherwise into a copy
// that it takes only when no error was thrown; so the receiver is unchanged after an exception. x
// may be the receiver.
namespace {

template <class Step>
Decimal& CompoundForm(Decimal& receiver, bool inPlace, Step step) {
    if (inPlace) {
        step(V(receiver));
        return receiver;
    }
    Decimal r(receiver);
    step(V(r));
    return receiver = std::move(r);
}

}  // namespace

Decimal& Decimal::operator+=(const Decimal& x) {
    ThreadContext& c = decimal_detail::Context();
    const bool inRange = SumStaysInRange(value_, V(x));
    return CompoundForm(*this, inRange && InPlaceAllowed(c),
                        [&x, &c, inRange](TZorvan& r) { AddRounded(r, V(x), 1, c, inRange); });
}

Decimal& Decimal::operator-=(const Decimal& x) {
    ThreadContext& c = decimal_detail::Context();
    const bool inRange = SumStaysInRange(value_, V(x));
    return CompoundForm(*this, inRange && InPlaceAllowed(c),
                        [&x, &c, inRange](TZorvan& r) { AddRounded(r, V(x), -1, c, inRange); });
}

Decimal& Decimal::operator*=(const Decimal& x) {
    ThreadContext& c = decimal_detail::Context();
    const bool inPlace = ClearOfRangeEnds(int64_t{value_.Exponent} + V(x).Exponent) && InPlaceAllowed(c);
    return CompoundForm(*this, inPlace, [&x, &c](TZorvan& r) { MultiplyRounded(r, V(x), c); });
}

Decimal& Decimal::operator/=(const Decimal& x) { return *this = *this / x; }

namespace {

// |x| with its trailing zeros dropped.
TZorvan StrippedMagnitude(const TZorvan& x) {
    TZorvan t(x);
    if (t.Mantissa.Sign < 0) t.Mantissa.Sign = 1;
    t.StripTrailingZeros();
    t.SigDigits = kExactSigDigits;
    return t;
}

bool IsPowerOfTen(const TZorvan& stripped) {
    return stripped.Mantissa.fDigits.size() == 1 && stripped.Mantissa.fDigits[0] == 1;
}

// True when q^n = |x| exactly (q > 0 or q < 0, its sign ignored; x not zero). The stripped digits
// rule out most q cheaply: a mantissa m of dq digits, not a power of ten, has m^n with at least
// max(n (dq - 1), floor(3n / 10)) + 1 digits (m >= 10^(dq - 1) and m >= 2 > 10^0.3), which must
// not pass |x|'s dx. Otherwise the power is formed exactly by squarings (no larger than |x|'s
// digits until the last steps), a message meaning it is not |x|.
bool IsExactRoot(const TZorvan& q, const TZorvan& x, int32_t n) {
    const TZorvan m = StrippedMagnitude(q);
    const TZorvan ax = StrippedMagnitude(x);
    if (m.IsZero()) return ax.IsZero();
    if (IsPowerOfTen(m)) {
        return IsPowerOfTen(ax) && int64_t{ax.Exponent} - 1 == int64_t{n} * (int64_t{m.Exponent} - 1);
    }
    const int64_t dq = m.Mantissa.DigitCount(), dx = ax.Mantissa.DigitCount();
    const int64_t fewest = std::max<int64_t>(int64_t{n} * (dq - 1), int64_t{n} * 3 / 10) + 1;
    if (fewest > dx) return false;
    TZorvan power;
    power.AssignOne();
    power.SigDigits = kExactSigDigits;
    TZorvan square(m);
    const EngineCall call;
    for (int32_t k = n;;) {
        if (k % 2 == 1) power.MultiplyExact(square);
        k /= 2;
        if (k == 0 || call.Failed()) break;
        square.SquareExact();
    }
    return !call.Failed() && power.Compare(ax) == 0;
}

// r := the n-th root of x (r holding a copy of x) rounded in `mode` to p, its flags noted. The
// engine's root is cut with p + 1 true digits or is exact: cut there, it is the true root or lies
// below it in magnitude by less than a unit of digit p + 1 (sticky), which multiplying back tells.
// sqrt takes the engine's Sqrt and root its NRoot, even for n = 2: their messages differ ("Can't
// take the square root ..." and "Can't take an even root ...").
Decimal RootInMode(const Decimal& x, int32_t n, int32_t p, RoundingMode mode, bool squareRoot) {
    CheckPrecision(p);
    ThreadContext& c = decimal_detail::Context();
    Decimal result(x);
    TZorvan& r = V(result);
    {
        EngineCall call;
        if (squareRoot) {
            r.Sqrt(p);
        } else {
            r.NRoot(n, p);
        }
        call.ThrowIfFailed();
    }
    if (r.IsZero()) {
        r.SigDigits = p;
        return result;
    }
    const int32_t cut = p + 1;
    const int32_t d = r.Mantissa.DigitCount();
    if (d > cut) r.Mantissa.ShiftRightNum(d - cut);
    const bool sticky = !IsExactRoot(r, V(x), n);
    if (!sticky) r.StripTrailingZeros();
    const TDropped dropped = RoundInMode(r, p, mode, sticky);
    Note(c, dropped);
    return result;
}

// ---- The functions rounded from approximations: exp, log, log10, the powers, pi ----

// The error bound. The engine's result at P = p + g digits (Exp, Log10, Power, Pi, IntPower) is the
// true value t rounded half away from zero to P: within half a unit of t's digit P; Log below 360
// digits is cut with P + 1 true digits and rounded to P here, within 0.1 + 0.5 of that unit. In the
// approximation v's own units of digit P, t's unit is at most ten times larger (t and v on two
// sides of a power of ten), so |t - v| < 6 units < 10 units of v's digit P, one unit of its digit
// P - 1. The rounding in the mode at p depends only on where t lies between the mode's boundaries
// (p-digit values for the directed modes and ZeroFiveUp, the midpoints between them for the
// nearest modes); v decides it when its digits p + 1 .. P - 1 (the tail, g - 1 digits) keep it at
// least 10 units of digit P from every boundary, that is unless the tail is all zeros or all
// nines (directed) or 49...9 or 50...0 (nearest). Then t and v lie strictly on the same side of
// every boundary and round alike. Otherwise the digits are doubled (Ziv's loop): a t that is not a
// boundary itself is decided at some P, and the exact results, boundaries among them, are found
// before the loop. At kZivLimit the loop stops and v's rounding is taken.
bool NearBoundary(const TZorvan& v, int32_t p, int32_t big, RoundingMode mode) {
    const TFloatInt& m = v.Mantissa;
    const int32_t d = m.DigitCount();
    const bool nearest = mode == RoundingMode::HalfAwayFromZero || mode == RoundingMode::HalfEven ||
                         mode == RoundingMode::HalfTowardZero;
    const int32_t lead = DigitAt(m, d, p);
    int32_t fill = 0;
    if (nearest) {
        if (lead != 4 && lead != 5) return false;
        fill = lead == 4 ? 9 : 0;
    } else {
        if (lead != 0 && lead != 9) return false;
        fill = lead;
    }
    for (int64_t i = int64_t{p} + 1; i <= int64_t{big} - 2; ++i) {
        if (DigitAt(m, d, i) != fill) return false;
    }
    return true;
}

constexpr int32_t kFirstGuardDigits = 10;

// The loop's last precision: 5p + 1000 digits (kMaxPrecision at most). A value nearer a boundary
// than that, and not exact, is taken as v rounds (the first 10^7 digits of pi hold no such case;
// e^x with |x| below 10^-(4p + 1000) is one).
constexpr int32_t kZivLimit(int32_t p) {
    return static_cast<int32_t>(std::min<int64_t>(int64_t{5} * p + 1000, kMaxPrecision));
}

// The true value, an inexact one, rounded in `mode` to p into r: `approximate(t, P)` leaves in t
// (a copy of r) the engine's result at P digits (within the bound above). A message throws.
template <class Approximate>
void ZivRounded(TZorvan& r, int32_t p, RoundingMode mode, Approximate approximate) {
    for (int64_t g = kFirstGuardDigits;; g *= 2) {
        const int32_t big = static_cast<int32_t>(std::min<int64_t>(p + g, kZivLimit(p)));
        TZorvan t(r);
        {
            EngineCall call;
            approximate(t, big);
            call.ThrowIfFailed();
            if (t.Mantissa.DigitCount() > big) {
                t.RoundToPrec(big);
                call.ThrowIfFailed();
            }
        }
        if (big <= p + 1) {
            // No guard digit fits below kMaxPrecision: the engine's own rounding at p.
            t.RoundToPrec(p);
            t.SigDigits = p;
            SwapNumbers(r, t);
            return;
        }
        if (big == kZivLimit(p) || !NearBoundary(t, p, big, mode)) {
            RoundInMode(t, p, mode, false);
            SwapNumbers(r, t);
            return;
        }
    }
}

// The exact result `exact` rounded in the mode to p into the result, its flags noted.
Decimal ExactRounded(TZorvan exact, int32_t p, RoundingMode mode) {
    ThreadContext& c = decimal_detail::Context();
    Decimal result;
    exact.StripTrailingZeros();
    TDropped dropped;
    if (mode == RoundingMode::HalfAwayFromZero) {
        dropped = DroppedByRounding(exact, p);
        EngineCall call;
        exact.RoundToPrec(p);
        call.ThrowIfFailed();
        exact.SigDigits = p;
    } else {
        dropped = RoundInMode(exact, p, mode, false);
    }
    Note(c, dropped);
    SwapNumbers(V(result), exact);
    return result;
}

// An inexact function value: the default mode keeps its one engine call at p (Computed), the
// others take Ziv's loop. Either way the result is inexact and rounded.
template <class Step>
Decimal InexactFunction(const Decimal* x, int32_t p, RoundingMode mode, Step step) {
    CheckPrecision(p);
    ThreadContext& c = decimal_detail::Context();
    if (mode == RoundingMode::HalfAwayFromZero) {
        Decimal result = Computed(x, p, [&step, p](TZorvan& r) { step(r, p); });
        Note(c, TDropped{true, true});
        return result;
    }
    Decimal result = x != nullptr ? *x : Decimal();
    {
        const TCacheScope cacheScope;
        ZivRounded(V(result), p, mode, step);
    }
    Note(c, TDropped{true, true});
    return result;
}

// x^n exactly when it has at most `limit` digits (limit < kMaxPrecision). For n >= 0 the engine
// keeps an exact power's own digits where they are at most its precision, and gives every other
// power that many. A negative n comes from a reciprocal whose trailing zeros say nothing: the
// engine's power, rounded at limit + 1 digits, is the exact value with zeros appended when that
// has at most `limit` digits; the candidate it gives, stripped, is checked by c x^|n| = 1, x^|n|
// formed exactly only where it is short enough to be the reciprocal of a short decimal (1 / m^k
// for a mantissa m of twos or fives alone has at most log 5 / log 2 < 2.33 times m^k's digits).
bool ShortIntPower(const TZorvan& x, int32_t n, int32_t limit, TZorvan& out) {
    TZorvan t(x);
    {
        EngineCall call;
        t.IntPower(n, limit + 1);
        call.ThrowIfFailed();
    }
    if (n < 0) t.StripTrailingZeros();
    if (t.Mantissa.DigitCount() > limit) return false;
    if (n < 0) {
        const TZorvan m = StrippedMagnitude(x);
        const int64_t k = -int64_t{n};
        const int64_t dm = m.Mantissa.DigitCount();
        if (!IsPowerOfTen(m)) {
            const int64_t fewest = std::max<int64_t>(k * (dm - 1), k * 3 / 10) + 1;
            if (fewest > 3 * int64_t{limit} + 10) return false;
        }
        TZorvan product = StrippedMagnitude(t);
        TZorvan square(m);
        const EngineCall call;
        for (int64_t e = k;;) {
            if (e % 2 == 1) product.MultiplyExact(square);
            e /= 2;
            if (e == 0 || call.Failed()) break;
            square.SquareExact();
        }
        TZorvan one;
        one.AssignOne();
        if (call.Failed() || product.Compare(one) != 0) return false;
    }
    out = t;
    return true;
}

// The integer value of y when it is an integer in the 32-bit range.
bool SmallInteger(const TZorvan& y, int32_t& n) {
    if (y.IsZero()) {
        n = 0;
        return true;
    }
    TZorvan t(y);
    t.StripTrailingZeros();
    if (t.Exponent < t.Mantissa.DigitCount() || t.Exponent > 10) return false;
    int64_t v = 0;
    if (!t.ConvertToInt64(v) || v < std::numeric_limits<int32_t>::min() ||
        v > std::numeric_limits<int32_t>::max())
        return false;
    n = static_cast<int32_t>(v);
    return true;
}

// x^y exactly when it is a decimal of at most `limit` digits (x not zero). A whole y in the 32-bit
// range is an integer power. For y = a / b in lowest terms (b > 1: y has k fraction digits and
// b = 10^k over the twos and fives a shares with it), x^y is rational only when x is an exact b-th
// power q^b (a and b coprime), and then x^y = q^a. A power of ten x = 10^e gives 10^(e y), a power
// of ten when e y is whole; any other x = q^b has a mantissa of at least floor(3b / 10) + 1
// digits, which bounds b by x's digits (and by 2^25, k at most 25, for x within kMaxPrecision).
bool ExactPower(const TZorvan& x, const TZorvan& y, int32_t limit, TZorvan& out) {
    int32_t n = 0;
    if (SmallInteger(y, n)) return ShortIntPower(x, n, limit, out);
    const TZorvan ax = StrippedMagnitude(x);
    TZorvan sy(y);
    sy.StripTrailingZeros();
    const int32_t dy = sy.Mantissa.DigitCount();
    if (x.Mantissa.Sign < 0) {
        // A whole y beyond 32 bits (else the engine's message): (-1)^y is 1 or -1 by y's last
        // digit; any other negative x has a power of too many digits or beyond the range.
        TZorvan one;
        one.AssignOne();
        if (sy.Exponent < dy || ax.Compare(one) != 0) return false;
        const bool odd = decimal_detail::IsOddWhole(sy);
        out = one;
        if (odd) out.ChangeSign();
        return true;
    }
    const int64_t fraction = int64_t{dy} - sy.Exponent;  // y's fraction digits
    if (IsPowerOfTen(ax)) {
        // e y with e = Exponent - 1, formed exactly.
        TZorvan e;
        e.Assign(int64_t{ax.Exponent} - 1);
        e.SigDigits = kExactSigDigits;
        e.MultiplyExact(sy);
        int32_t z = 0;
        if (!SmallInteger(e, z) || !FitsExponent(int64_t{z} + 1)) return false;
        out.AssignOne();
        out.Exponent = z + 1;
        return true;
    }
    if (fraction <= 0 || fraction > 25) return false;
    // a mod 2^k and a mod 5^k (below 2^25 and 5^25: no overflow in 64 bits) give its twos and
    // fives up to k; one of them is 0, a having no factor 10.
    const int32_t k = static_cast<int32_t>(fraction);
    uint64_t twoPower = 1, fivePower = 1;
    for (int32_t i = 0; i < k; ++i) {
        twoPower *= 2;
        fivePower *= 5;
    }
    uint64_t modTwo = 0, modFive = 0;
    for (int32_t i = 0; i < dy; ++i) {
        const auto digit = static_cast<uint64_t>(DigitAt(sy.Mantissa, dy, i));
        modTwo = (modTwo * 10 + digit) % twoPower;
        modFive = (modFive * 10 + digit) % fivePower;
    }
    int32_t twos = 0, fives = 0;
    if (modTwo == 0) twos = k;
    for (uint64_t v = modTwo; v != 0 && v % 2 == 0; v /= 2) ++twos;
    if (modFive == 0) fives = k;
    for (uint64_t v = modFive; v != 0 && v % 5 == 0; v /= 5) ++fives;
    const int64_t dx = ax.Mantissa.DigitCount();
    const uint64_t largest = static_cast<uint64_t>(10 * dx / 3 + 1);
    uint64_t b = 1;
    for (int32_t i = twos; i < k && b <= largest; ++i) b *= 2;
    for (int32_t i = fives; i < k && b <= largest; ++i) b *= 5;
    if (b > largest || b > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
    const auto order = static_cast<int32_t>(b);
    // q has at most (dx - 1) / b + 1 digits: the root cut at one more is q itself when exact.
    const int32_t qDigits = static_cast<int32_t>((dx - 1) / order + 2);
    TZorvan q(ax);
    {
        EngineCall call;
        q.NRoot(order, qDigits);
        call.ThrowIfFailed();
    }
    const int32_t d = q.Mantissa.DigitCount();
    if (d > qDigits) q.Mantissa.ShiftRightNum(d - qDigits);
    if (!IsExactRoot(q, ax, order)) return false;
    q.StripTrailingZeros();
    // The numerator y b, whole.
    TZorvan numerator;
    numerator.Assign(static_cast<int64_t>(order));
    numerator.SigDigits = kExactSigDigits;
    numerator.MultiplyExact(sy);
    int32_t a = 0;
    if (!SmallInteger(numerator, a)) return false;  // q^a with |a| beyond 2^31 has too many digits
    return ShortIntPower(q, a, limit, out);
}

}  // namespace

Decimal sqrt(const Decimal& x) { return sqrt(x, precision(), rounding()); }
Decimal sqrt(const Decimal& x, int32_t digits) { return sqrt(x, digits, rounding()); }
Decimal sqrt(const Decimal& x, int32_t digits, RoundingMode mode) {
    return RootInMode(x, 2, digits, mode, true);
}

Decimal root(const Decimal& x, int32_t n) { return root(x, n, precision(), rounding()); }
Decimal root(const Decimal& x, int32_t n, int32_t digits) { return root(x, n, digits, rounding()); }
Decimal root(const Decimal& x, int32_t n, int32_t digits, RoundingMode mode) {
    return RootInMode(x, n, digits, mode, false);
}

Decimal pow(const Decimal& x, int32_t n) { return pow(x, n, precision(), rounding()); }
Decimal pow(const Decimal& x, int32_t n, int32_t digits) { return pow(x, n, digits, rounding()); }
// The power at p + 1 digits tells whether it is exact in p + 1 digits or fewer (a boundary or an
// exact result): then it is rounded from its exact digits, else approximated (Ziv's loop).
Decimal pow(const Decimal& x, int32_t n, int32_t digits, RoundingMode mode) {
    CheckPrecision(digits);
    if (mode == RoundingMode::HalfAwayFromZero && n >= 0) {
        // The default mode's one engine call: a power with fewer than p digits is exact, one whose
        // exact digits would pass p (see IsExactRoot for the bound) is not; only the rest asks
        // ShortIntPower.
        Decimal result = Computed(&x, digits, [n, digits](TZorvan& r) { r.IntPower(n, digits); });
        const TZorvan m = StrippedMagnitude(V(x));
        bool exact = V(result).Mantissa.DigitCount() < digits || m.IsZero() || IsPowerOfTen(m);
        if (!exact) {
            const int64_t dm = m.Mantissa.DigitCount();
            const int64_t fewest = std::max<int64_t>(int64_t{n} * (dm - 1), int64_t{n} * 3 / 10) + 1;
            TZorvan power;
            exact = fewest <= digits && digits < kMaxPrecision && ShortIntPower(V(x), n, digits, power);
        }
        Note(decimal_detail::Context(), TDropped{!exact, !exact});
        return result;
    }
    const TCacheScope cacheScope;
    TZorvan exact;
    if (digits < kMaxPrecision && ShortIntPower(V(x), n, digits + 1, exact))
        return ExactRounded(exact, digits, mode);
    return InexactFunction(&x, digits, mode, [n](TZorvan& r, int32_t q) { r.IntPower(n, q); });
}

Decimal pow(const Decimal& x, const Decimal& y) { return pow(x, y, precision(), rounding()); }
Decimal pow(const Decimal& x, const Decimal& y, int32_t digits) { return pow(x, y, digits, rounding()); }
Decimal pow(const Decimal& x, const Decimal& y, int32_t digits, RoundingMode mode) {
    CheckPrecision(digits);
    if (!x.is_zero() && digits < kMaxPrecision) {
        const TCacheScope cacheScope;
        TZorvan exact;
        if (ExactPower(V(x), V(y), digits + 1, exact)) return ExactRounded(exact, digits, mode);
    }
    if (x.is_zero()) {
        // 0^y is 0, 1 or the engine's message: exact.
        return Computed(&x, digits, [&y, digits](TZorvan& r) { r.Power(V(y), digits); });
    }
    return InexactFunction(&x, digits, mode,
                           [&y](TZorvan& r, int32_t q) { decimal_detail::PowerOverWholeRange(r, V(y), q); });
}

Decimal exp(const Decimal& x) { return exp(x, precision(), rounding()); }
Decimal exp(const Decimal& x, int32_t digits) { return exp(x, digits, rounding()); }
Decimal exp(const Decimal& x, int32_t digits, RoundingMode mode) {
    CheckPrecision(digits);
    if (x.is_zero()) {
        TZorvan one;
        one.AssignOne();
        return ExactRounded(one, digits, mode);
    }
    return InexactFunction(&x, digits, mode,
                           [](TZorvan& r, int32_t q) { decimal_detail::ExpOverWholeRange(r, q); });
}

Decimal log(const Decimal& x) { return log(x, precision(), rounding()); }
Decimal log(const Decimal& x, int32_t digits) { return log(x, digits, rounding()); }
Decimal log(const Decimal& x, int32_t digits, RoundingMode mode) {
    CheckPrecision(digits);
    if (x == Decimal(1)) return ExactRounded(TZorvan(), digits, mode);
    return InexactFunction(&x, digits, mode, [](TZorvan& r, int32_t q) { r.Log(q); });
}

Decimal log10(const Decimal& x) { return log10(x, precision(), rounding()); }
Decimal log10(const Decimal& x, int32_t digits) { return log10(x, digits, rounding()); }
// log10 x is rational only for x a power of ten (x^b = 10^a has no other decimal solution).
Decimal log10(const Decimal& x, int32_t digits, RoundingMode mode) {
    CheckPrecision(digits);
    if (x.sign() > 0) {
        const TZorvan ax = StrippedMagnitude(V(x));
        if (IsPowerOfTen(ax)) {
            TZorvan k;
            k.Assign(int64_t{ax.Exponent} - 1);
            return ExactRounded(k, digits, mode);
        }
    }
    return InexactFunction(&x, digits, mode, [](TZorvan& r, int32_t q) { r.Log10(q); });
}

Decimal pi() { return pi(precision(), rounding()); }
Decimal pi(int32_t digits) { return pi(digits, rounding()); }
Decimal pi(int32_t digits, RoundingMode mode) {
    return InexactFunction(nullptr, digits, mode, [](TZorvan& r, int32_t q) { r.Pi(q); });
}

Decimal round_to_digits(const Decimal& x, int32_t digits, RoundingMode mode) {
    CheckPrecision(digits);
    Decimal result(x);
    TZorvan& r = V(result);
    if (r.IsZero()) return result;
    EngineCall call;
    if (mode == RoundingMode::HalfAwayFromZero) {
        r.RoundToPrec(digits);
    } else if (mode != RoundingMode::TowardZero && mode != RoundingMode::Floor &&
               mode != RoundingMode::Ceiling) {
        RoundInMode(r, digits, mode, false);
    } else {
        // A cut to significant digits does not depend on the scale: it is made with the leading
        // digit just after the point (Exponent 0, where digits places stay), and the exponent is
        // put back after it, one higher where a carry made a new leading digit (Exponent 1). No
        // position is formed from the exponent, which near -2^31 would leave the 32-bit range.
        const int64_t exponent = r.Exponent;
        r.Exponent = 0;
        RoundAt(r, digits, mode);
        const int64_t rounded = exponent + r.Exponent;
        if (!FitsExponent(rounded)) throw RangeError(std::string(kMsgExponentRange));
        r.Exponent = static_cast<int32_t>(rounded);
    }
    call.ThrowIfFailed();
    r.SigDigits = OwnDigits(r);
    return result;
}

Decimal round_to_places(const Decimal& x, int32_t places, RoundingMode mode) {
    Decimal result(x);
    TZorvan& r = V(result);
    EngineCall call;
    RoundAt(r, places, mode);
    call.ThrowIfFailed();
    r.SigDigits = OwnDigits(r);
    return result;
}

}  // namespace zorvan
