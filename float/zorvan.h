// TZorvan: decimal floating-point number of unlimited size, declared here, defined across float/.
//
// Representation:
//   Mantissa   a TFloatInt in normal form; its digits d1..dn (n = DigitCount, no leading zero)
//              and its Sign. Trailing zero digits are allowed and do not change the value.
//   Exponent   signed 32-bit: value = Sign * 0.d1d2...dn * 10^Exponent, i.e. Exponent is the
//              position of the leading digit relative to the decimal point. A zero's Exponent
//              varies (0 for a new number, 1 after AssignZero, -f after a cancelling sum). Every
//              value of the type is allowed: the range is kept where exponents are computed (in
//              64 bits, checked before they are stored), not by a bound on the stored value.
//   SigDigits  1 .. 2^31 - 1: the digits the number is meant to carry (16 for a new number).
//              It governs display, rounding defaults and how much a product keeps; it does not
//              bound the mantissa. Operations store precisions in it whole (float/precision.h),
//              so none leaves it below 1. ConvertToString alone also reads a count below 1 (0: a
//              Scientific form of one digit; a negative count shows as 0). A number holding one
//              (set through the constructor, SetSigDigits or Assign) is outside the model for
//              every other operation: a checking build stops after the first that changes it.
// Contracts that hold for every operation below:
// - It works in place on the receiver and leaves its argument's value unchanged (an argument's
//   mantissa may gain trailing zeros). The argument may be the receiver itself unless stated.
// - Precision p: a count of significant digits in 1 .. kMaxPrecision (10,000,000, float/constants.h).
//   Outside it the operation shows "Precision must be at least 1" or "Precision must be at most
//   10000000" and leaves the receiver unchanged (digits, Exponent and SigDigits). An operation
//   asked for p digits gives them whatever the receiver's SigDigits was before.
// - "Rounded to p" means half away from zero at p significant digits: the shown digits are those
//   of the true value so rounded. "Cut" means not rounded: every digit the Scientific form shows
//   (SigDigits + 1) is a digit of the true value, cut toward zero.
// - Every exponent is computed in 64 bits; an operation whose result exponent would leave the
//   32-bit range shows "Exponent out of range" and leaves the receiver unchanged.
// - Messages go through ShowMessage, each with its identifier (TMessageId, float/messages.h);
//   after a message the receiver is unchanged unless stated. The engine raises no exception of its own; text
//   that is not an integer raises EConvertError (platform/str_to_int.h), exhausted memory std::bad_alloc.
// Each thread has its own engine, started by the thread's first TZorvan or by any operation after a
// stop there; a number may be used in another thread after a synchronised hand-over (float/engine.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "float/floatint.h"

namespace zorvan {

enum class TViewFormat : int32_t { Normal = 0, Scientific = 1 };

class TZorvan {
public:
    TFloatInt Mantissa;
    int32_t SigDigits = 16;
    int32_t Exponent = 0;

    // ---- Number model and conversions (float/model.cpp) ----
    TZorvan();                            // value 0, SigDigits 16, Exponent 0
    explicit TZorvan(int32_t sigDigits);  // value 0 with the given SigDigits
    ~TZorvan() = default;
    TZorvan(const TZorvan&) = default;
    TZorvan& operator=(const TZorvan&) = default;

    void SetSigDigits(int32_t sigDigits) { SigDigits = sigDigits; }
    void Assign(const TZorvan& x);                     // digits, Exponent and SigDigits of x
    void Assign(const TZorvan& x, int32_t sigDigits);  // digits and Exponent of x
    void Assign(int64_t v);                            // Exponent = DigitCount (0 for 0)
    void Assign(int64_t v, int32_t sigDigits);
    void Assign(int v) { Assign(static_cast<int64_t>(v)); }
    void Assign(int v, int32_t sigDigits) { Assign(static_cast<int64_t>(v), sigDigits); }

    void AssignZero();  // mantissa 0, Exponent 1
    void AssignHalf();  // mantissa 5, Exponent 0
    void AssignOne();   // mantissa 1, Exponent 1
    void AssignTwo();
    void AssignThree();
    void AssignFour();

    bool IsZero() const { return Mantissa.fDigits.empty() || Mantissa.fDigits.back() == 0; }
    // The smallest k >= 1 with 10^k >= the mantissa's own Base.
    int32_t GetBasePower() const {
        if (Mantissa.Base == 1000000) return 6;  // the engine's usual base
        int32_t k = 1;
        for (int64_t p = 10; Mantissa.Base > p; p *= 10) ++k;
        return k;
    }
    // IntDigits := max(Exponent, 0); FracDigits := DigitCount - Exponent (mantissa digits after
    // the point, negative when the last digit stands left of it).
    void GetDigitSplit(int32_t& intDigits, int32_t& fracDigits) const;
    void ShiftLeftBase(int32_t n);   // appends n zero limbs; value unchanged; n < 0: right
    void ShiftRightBase(int32_t n);  // drops n limbs (truncates); all limbs: AssignZero
    // v := the value from the leading limbs; false with a message (v = 0) when |Exponent| > 4932.
    bool ConvertToExtended(long double& v) const;

    // True when the representation keeps the invariants at the top of this file.
    bool CheckInvariants() const;

    // ---- Text forms (float/text.cpp) ----
    // Reads s (see the grammar there); on a complaint shows its message, keeps what was read
    // before it and returns false. Throws EConvertError for an unreadable exponent text.
    bool ParseNumber(std::string_view s);
    // The same with the given separators in place of the regional ones (internal conversions,
    // and texts that always use '.').
    bool ParseNumber(std::string_view s, char decimalSeparator, char thousandSeparator);
    // ParseNumber(s) with the regional separators, every digit of s kept (not rounded); the
    // second form then sets SigDigits. Messages and EConvertError as ParseNumber.
    void Assign(std::string_view s);
    void Assign(std::string_view s, int32_t sigDigits);
    void Assign(const char* s) { Assign(std::string_view(s)); }
    void Assign(const char* s, int32_t sigDigits) { Assign(std::string_view(s), sigDigits); }
    void Assign(const std::string& s) { Assign(std::string_view(s)); }
    void Assign(const std::string& s, int32_t sigDigits) { Assign(std::string_view(s), sigDigits); }
    // Via 18-digit scientific text.
    void Assign(long double v);
    // The number as text with the regional decimal separator and no grouping, cut (not rounded):
    // Scientific shows up to SigDigits + 1 digits ("1.5 E -3"), Normal up to SigDigits placed by
    // the point, or "****" when |Exponent| exceeds SigDigits. Shows no message.
    std::string ConvertToString(TViewFormat format) const;
    std::string ConvertToString(int32_t format) const;  // 1: Scientific, else Normal

    // ---- Addition and comparison (float/add.cpp) ----
    // Receiver := receiver + x (- x), exact, except that an operand lying wholly below the digits
    // the other carries (its SigDigits) is dropped. SigDigits stays the receiver's; x - x is 0.
    // What the result holds, whichever way its limbs are formed: a zero x leaves the receiver as it
    // is, and so does an x below the receiver's digits (receiver's Exponent - SigDigits > x's
    // Exponent); a zero receiver, or one below x's digits (its Exponent < x's Exponent - x's
    // SigDigits), takes x's digits and Exponent with the sign of +x (-x). Otherwise the mantissa is
    // the exact sum of the two mantissas with their points aligned, so that it carries f =
    // max(fraction digits) digits after the point (fraction digits: DigitCount - Exponent), the
    // trailing zeros of either operand kept and none added; a sum that cancels out is zero with
    // Exponent -f (1 where -f does not fit).
    void Add(const TZorvan& x);
    void Subtract(const TZorvan& x);
    void ChangeSign();
    // -1, 0 or +1 as the receiver is below, equal to or above y, by value (2.0 equals 2.00).
    int32_t Compare(const TZorvan& y) const;

    // ---- Rounding (float/round.cpp) ----
    // Rounded to n (see above); SigDigits raised to n where it was smaller, never lowered.
    void RoundToPrec(int32_t n);
    // To the number's own SigDigits (only a SigDigits below 1 is refused).
    void RoundToPrec();
    // At position a (a digits after the point stay; negative a: left of the point): toward zero,
    // toward minus infinity, toward plus infinity, half away from zero. SigDigits stays.
    void Trunc(int32_t a);
    void Floor(int32_t a);
    void Ceiling(int32_t a);
    void Round(int32_t a);
    // One unit of the last mantissa digit away from zero; a zero stays zero.
    void IncLastDigit();

    // ---- Products and quotients (float/multiply.cpp, float/reciprocal.cpp, float/divide.cpp) ----
    // The exact product (below), then cut: with s = SigDigits, a product longer than 2s + 16 + 6
    // digits keeps between 2s + 22 and 2s + 28 of them (whole limbs dropped, toward zero).
    // SigDigits stays.
    void Multiply(const TZorvan& x);
    // Rounded to p; SigDigits raised to p where it was smaller. The mantissa is what RoundToPrec(p)
    // leaves of the exact product, whichever way it is formed: the exact product itself when it has
    // at most p digits (trailing zeros kept), otherwise its first p digits rounded; where the
    // rounding carry runs through nines it leaves 1 and p zeros, or 1 and p - 1 zeros when the
    // nines filled the top limb too (a top limb of Base - 1).
    void Multiply(const TZorvan& x, int32_t p);
    // Every digit of the product: the mantissa is the integer product of the two mantissas (the
    // trailing zeros of both kept), SigDigits stays. A product or square with a zero factor is 0
    // with Exponent 1.
    void MultiplyExact(const TZorvan& x);
    // The exact square, cut as Multiply with s = p; SigDigits raised to p where it was smaller.
    void Square(int32_t p);
    void SquareExact();
    // 1/x rounded half away from zero to W = p + 4 digits, SigDigits W. Zero: "Can't divide by 0".
    // Mantissa: exactly W digits where the rounded value's digit W is not 0. Where it is 0, the
    // digits Newton's iteration from an 80-bit start leaves (reciprocal_detail::
    // NewtonReciprocalOfFraction), at most W + 1 and at least the value's own, trailing zeros
    // kept: the Normal form shows ".0" after an integer by that length. Every algorithm forms that
    // length or declines (Newton's iteration then serves). The constant cache is not touched.
    void Reciprocal(int32_t p);
    // Receiver / x, cut, never rounded: the result cut at any length up to p + 1 digits is the true
    // quotient cut there (Scientific shows p + 1 true digits, Normal p). SigDigits p. x zero:
    // "Can't divide by 0"; a zero receiver stays zero. Mantissa: at least p + 1 digits, trailing
    // zeros kept, except where the quotient is the receiver times Reciprocal(p) cut as Multiply
    // with s = p, which is what Divide forms for a divisor of at most kShortDivisorMaxDigits digits
    // and for any quotient reading as an integer with fewer than p integer digits in the Normal
    // form: that product's digits, fewer where both factors are short (the Normal form then shows
    // the integer without ".0"). Which algorithm serves, and so the digits past p + 1, follows
    // from the divisor's length and p alone, not from whether Divide is called inside another
    // operation. The constant cache is not touched.
    void Divide(const TZorvan& x, int32_t p);

    // ---- Integer powers and roots (float/powers.cpp, float/roots.cpp) ----
    // Receiver^n rounded to p, SigDigits p (p + 4 for a negative n, from its reciprocal), for every
    // 32-bit n (x^0 = 1). 0 to a negative power: "Can't divide by 0".
    // Result rule: the true power rounded half away from zero to p digits. Mantissa: a power exact
    // in at most p digits keeps its own digits (the base's trailing zeros go first, so it has
    // none); every other power has p digits, trailing zeros kept. The constant cache is not used.
    // Every algorithm (float/roots_detail.h) meets it: the short power in local words (up to
    // kShortPowerMaxDigits) hands exact powers, powers near a rounding boundary and those whose
    // rounding carries to the cut power, which hands exact powers and powers near a rounding
    // boundary to the exact running product.
    void IntPower(int32_t n, int32_t p);
    // The square root, cut, SigDigits p; sqrt 0 = 0. Negative: "Can't take the square root of a
    // negative number".
    // Result rule (Sqrt and NRoot): the value is the true root cut toward zero at p + 1 digits or
    // further, so both text forms show the true root cut. Mantissa: an inexact root has at least
    // p + 1 digits, trailing zeros kept; an exact root holds its digits, perhaps with trailing
    // zeros, perhaps fewer than p + 1. An exact integer root with fewer integer digits than p has
    // the length the Newton iteration gives it (p + 1 digits for a small p, but from an exact start
    // value, such as sqrt 100's, no more than some 160 to 190 digits however large p is), because
    // that length decides whether the Normal form shows ".0" after it (sqrt 1e60 at p = 4000 shows
    // "...000.0", sqrt 1e376 at p = 300 no ".0"): the fast algorithms hand those roots to the
    // Newton iteration (float/roots_detail.h). The constant cache is not used.
    void Sqrt(int32_t p);
    // The n-th root, cut, SigDigits p; a negative receiver with odd n gives the negative real
    // root, the root of 0 is 0, n = 1 leaves the number. n < 1: "Root order must be at least 1"
    // (checked before p); even n of a negative number: "Can't take an even root of a negative
    // number". Result rule: Sqrt's.
    void NRoot(int32_t n, int32_t p);
    // Drops the mantissa's trailing zero digits; the value stays.
    void StripTrailingZeros();

    // ---- Exponential and the constant cache (float/exp.cpp, float/cache.cpp) ----
    // e^x rounded to p (half away from zero), e^0 = 1. Below kExpFastMinDigits working digits by
    // the reduction algorithm, from it by the fast one (float/exp_detail.h); up to
    // kExpWordMaxDigits the word path (float/exp_word.h) serves in their place wherever its result
    // is theirs in every respect below. Whichever serves, the result holds beyond its value:
    // - SigDigits p for |x| below 0.01; otherwise p + 8, or p + 12 where the reduction's power of
    //   two is negative: k < 0 for k = x / ln 2 rounded half away from zero, then moved by whole
    //   steps until 0.1 <= |x - k ln 2| < 1 (as found at p + 8 digits);
    // - the approximation's digits rounded to p, trailing zeros kept (an approximation that is 1
    //   exactly, for a tiny x, keeps its one digit); p + 1 digits, the last a zero, where the
    //   rounding carried into a new leading digit, so that a result next to a power of ten shows
    //   10.0 when its approximation lay below it and 10 when on or above: there alone the two
    //   algorithms may show different digits of the same value;
    // - for |x| of 0.01 or more the cache's ln 2, ln 10 and 1/ln 10 asked for p + 8 digits
    //   (ComputeLogConstants(p + 8), the message case included); below 0.01 the cache untouched;
    //   nor is it asked for anything where the fast algorithm sums the series of a short x itself
    //   (exp_fast::ServesShort(x, p + 5): at most kExpShortMaxDigits mantissa digits and as many
    //   after the point, |x| < 10, p + 5 >= kExpShortSplitMinDigits), e^1 among them.
    // When x / ln 2 rounds to 2^31 - 1 or more in magnitude: "EXP ERROR:  Number too big for
    // TZorvan!", x unchanged.
    void Exp(int32_t p);
    // Refills the cache's ln 2, ln 10 and 1/ln 10 when CachedLn2 records fewer than n + 4 digits;
    // the receiver plays no part. A refill leaves in CachedLn2 and CachedLn10 a mantissa of
    // P = n + floor(log10 n) + 12 digits or more (ln 2 off by below one unit of its digit P, ln 10
    // of its digit P - 1), SigDigits n + 4, and in CachedInvLn10 the reciprocal of that ln 10
    // rounded to n + 8 digits, SigDigits n + 8. Otherwise the slots stay as they are, also when
    // they record more (float/cache.cpp).
    void ComputeLogConstants(int32_t n);
    // The Legendre form of the arithmetic-geometric mean of a0 and b0, 1 / (1 - S) with its sum S
    // formed at n + 16 digits (see float/agm.cpp): the final reciprocal rounded to n + 20 digits,
    // right to n + 7 (the sum's stop leaves out a term below 10^-(n + 8)), SigDigits n.
    void AGMRatio(const TZorvan& a0, const TZorvan& b0, int32_t n);
    // The Taylor series of e^x for small |x|, not rounded, SigDigits p.
    void ExpSeries(int32_t p);
    // The integer part (toward zero) when Exponent is 0..18 and |x| <= 2^63 - 2; else false, v = 0.
    bool ConvertToInt64(int64_t& v) const;

    // ---- Pi (float/pi.cpp) ----
    // Pi rounded half away from zero: to n digits from CachedPi when it records n + 2 digits or
    // more (SigDigits: what the slot records; the slot itself as receiver is rounded in place and
    // keeps recording as much), otherwise to n + 7 digits by ComputePi(n + 7) (SigDigits n + 23),
    // which refills the slot. Either way pi's own rounding: the slot is right to 9 digits past
    // any n it serves, and pi's first 10^7 digits hold no near tie that close. The receiver's
    // value plays no part; GetPi is Pi.
    void Pi(int32_t n);
    void GetPi(int32_t n);
    // Pi rounded half away from zero to m digits (pi's own rounding), SigDigits m + 16, by
    // Chudnovsky's series (up to m = 200 its value from a table of pi's digits). Leaves in CachedPi pi cut to
    // m + 24 digits (right to m + 23), SigDigits m + 16, also when it recorded more; the slot itself as
    // receiver keeps that cut value.
    void ComputePi(int32_t m);

    // ---- Logarithms and real powers (float/log.cpp) ----
    // ln x to p digits; ln 1 = 0. x <= 0: "Can't take the log of a number <= 0", x unchanged.
    // What the result holds, whichever algorithm computes it (float/log_detail.h):
    // - |x - 1| below 10^-3, and x from 1000 on or below 10^-4933: rounded half away from zero to
    //   p digits (at most p mantissa digits).
    // - x below 1000 down to 10^-4933 away from 1: from 360 digits on rounded as above; below 360
    //   digits not rounded: the mantissa may hold more than p + 1 digits (how many is the
    //   algorithm's own); the first p + 1, those the Scientific form shows, are ln x cut toward zero.
    // - SigDigits p, but p + 8 for x from 1000 on and below 10^-4933.
    // - Cache: every algorithm that reads ln 2, ln 10 or 1/ln 10 first asks the cache for p + 33
    //   digits (for more where it works with more, x near 1); the series near 1 reads none. The pi
    //   slot is left as it was.
    void Log(int32_t p);
    // log10 x rounded half away from zero to p digits (at most p mantissa digits), SigDigits p;
    // x <= 0 as Log. Cache: Log's at p + 4, then a request for p + 4 digits (which refills the
    // constants only after the series near 1); the pi slot is left as it was.
    void Log10(int32_t p);
    // x^y rounded half away from zero to p digits (at most p mantissa digits), SigDigits p.
    // 0^y: 0 for y > 0, 1 for y = 0, "Can't divide by 0" for y < 0. A negative x needs a whole y
    // (odd y gives a negative result), otherwise "Can't raise a negative number to a non-integer
    // power". After any message, also that of Exp, x is unchanged. y may be the receiver.
    // Cache: where |x| lies 10^-3 or more from 1, ln 2, ln 10 and 1/ln 10 are asked for p + 65
    // digits before anything else, whatever working digits Power takes (which covers what the
    // logarithm asks for then, but for a second try of the fast one); within 10^-9 of 1 only the logarithm of
    // |x| at p + 32 digits asks (the series near 1 reads none); in between the requests depend on the
    // algorithm (p + 65 first where the guard follows y ln |x|, from 60 digits on). The pi slot is left as it
    // was.
    void Power(const TZorvan& y, int32_t p);
    // ln(1 + x) by its series for small x, rounded to n; x <= -1: the log message.
    void LogOnePlusSeries(int32_t n);
    // ln x by Newton's iteration on Exp, not rounded, SigDigits n.
    void LogNewton(int32_t n);
    // ln x for x in the 80-bit range: LogNewton below 360 digits, a corrected series from there.
    void LogCore(int32_t n);
};

}  // namespace zorvan
