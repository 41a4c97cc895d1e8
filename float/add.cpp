// TZorvan addition, subtraction, sign change and three-way comparison.
#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <type_traits>

#include "float/add_detail.h"
#include "float/add_signed.h"
#include "float/exponent.h"
#include "float/invariant_check.h"
#include "float/limb_digits.h"
#include "float/thresholds.h"
#include "float/zorvan.h"
#include "integer/base_dispatch.h"
#include "integer/integer.h"
#include "integer/lazy_carry.h"

namespace zorvan {
namespace {

// Decimal digits per limb of m's base, the engine's base 1000000 without the count.
inline int32_t LimbDigits(const TInteger& m) { return m.Base == 1000000 ? 6 : BasePowerOf(m.Base); }

// DigitCount of a mantissa in normal form, in 64 bits.
inline int64_t MantissaDigits(const TInteger& m) {
    return int64_t{LimbDigits(m)} * (static_cast<int64_t>(m.fDigits.size()) - 1) +
           DecimalDigitCount(m.fDigits.back());
}

// Mantissa digits standing after the decimal point, in 64 bits: DigitCount - Exponent.
int64_t FractionDigits(const TZorvan& z) { return MantissaDigits(z.Mantissa) - int64_t{z.Exponent}; }

// The point alignment of a sum shifts one mantissa up by k = limbs * d + r digits (d digits per
// limb, 0 <= r < d): whole limbs, then r digits within the limbs. With q = Base / 10^r, limb i of
// m * 10^r is (m[i] mod q) * 10^r + m[i - 1] div q (m[-1] and m[n] read as 0), so a pass from the
// bottom forms it limb by limb, keeping the high part of the limb before. TNoDigitShift stands
// for r = 0, where the limbs are m's own and the lazy-carry kernels take them.
struct TNoDigitShift {};

template <class QT>
inline constexpr bool kShiftsDigits = !std::is_same_v<QT, TNoDigitShift>;

// The limbs of m * 10^r from the bottom up: Next(m[i]) gives limb i; after m's top limb one more
// Next(0) gives the digits pushed out of it. Limbs are below 10^6, so 32 bits hold every part.
template <class BaseT, class QT>
class TDigitShifter {
public:
    TDigitShifter(BaseT base, QT q) {
        if constexpr (kShiftsDigits<QT>) {
            q_ = static_cast<uint32_t>(int64_t{q});
            factor_ = static_cast<uint32_t>(int64_t{base} / int64_t{q});
        }
    }
    int64_t Next(int64_t limb) {
        if constexpr (kShiftsDigits<QT>) {
            const auto v = static_cast<uint32_t>(limb);
            const uint32_t high = v / q_;
            const uint32_t shifted = (v - high * q_) * factor_ + pushed_;
            pushed_ = high;
            return int64_t{shifted};
        } else {
            return limb;
        }
    }
    // Limbs of m * 10^r for m with n limbs and top limb `top`: one more when r digits do not fit
    // above the top limb's digits.
    size_t Length(size_t n, int64_t top) const {
        if constexpr (kShiftsDigits<QT>) return n + (static_cast<uint32_t>(top) / q_ != 0 ? 1 : 0);
        return n;
    }
    // Limb i of m * 10^r, read directly (for comparisons from the top).
    int64_t At(const int64_t* m, size_t n, size_t i) const {
        if constexpr (kShiftsDigits<QT>) {
            const uint32_t low = i < n ? static_cast<uint32_t>(m[i]) % q_ * factor_ : 0;
            const uint32_t high = i > 0 ? static_cast<uint32_t>(m[i - 1]) / q_ : 0;
            return int64_t{low + high};
        }
        return m[i];
    }

private:
    uint32_t q_ = 1;
    uint32_t factor_ = 1;
    uint32_t pushed_ = 0;
};

// Runs f(base, q) with q = Base / 10^r for a shift by r digits (TNoDigitShift for r = 0, with the
// engine's base 1000000 a compile-time constant). A shift by r > 0 digits reaches here in the
// smaller bases only (base 1000000 takes AddMisaligned), so q stays a run-time value.
template <class F>
void WithDigitShift(int64_t base, int32_t r, F&& f) {
    if (r != 0) {
        f(base, base / kPowersOfTen[static_cast<size_t>(r)]);
    } else if (base == 1000000) {
        f(LimbBase<1000000>{}, TNoDigitShift{});
    } else {
        f(base, TNoDigitShift{});
    }
}

// One limb of a sum or difference with its carry or borrow (0 or 1) in and out.
inline int64_t AddStep(int64_t u, int64_t v, int64_t& carry, int64_t base) {
    const int64_t t = u + v + carry;
    carry = t >= base ? 1 : 0;
    return t - carry * base;
}
inline int64_t SubtractStep(int64_t u, int64_t v, int64_t& borrow, int64_t base) {
    const int64_t t = u - v - borrow;
    borrow = t < 0 ? 1 : 0;
    return t + borrow * base;
}

// Orders two magnitudes of na and nb limbs (no zero top limb) given limb by limb, from the top.
template <class LimbA, class LimbB>
int32_t CompareMagnitudes(size_t na, LimbA a, size_t nb, LimbB b) {
    if (na != nb) return na > nb ? 1 : -1;
    for (size_t j = na; j-- > 0;) {
        const int64_t u = a(j);
        const int64_t v = b(j);
        if (u != v) return u > v ? 1 : -1;
    }
    return 0;
}

// s := s + xSign * |x| * 10^k, k = limbs * d + r digits, in place, for non-zero s and x in normal
// form; x may be s itself (then k = 0). Below `limbs` the shifted x is zero, so there s's limbs
// stay as they are, and above x's top the carry or borrow stops at the first limb that absorbs it,
// unless a difference takes s from the larger x. A shift by whole limbs (TNoDigitShift) takes the
// limbs x meets through the lazy-carry kernels, a shift by digits through one shifting pass.
template <class BaseT, class QT>
void AddShiftedArgument(TInteger& s, const TInteger& x, int32_t xSign, size_t limbs, QT q, BaseT baseArg) {
    constexpr bool lazy = !kShiftsDigits<QT>;
    const int64_t base = baseArg;
    const size_t nx = x.fDigits.size();
    const size_t ns = s.fDigits.size();
    TDigitShifter<BaseT, QT> shifter(baseArg, q);
    const size_t shifted = shifter.Length(nx, x.fDigits.back());
    const size_t ny = shifted + limbs;  // limbs of |x| * 10^k
    int32_t order = 1;
    if (s.Sign != xSign) {
        const int64_t* xs = x.fDigits.data();
        const int64_t* d = s.fDigits.data();
        order = CompareMagnitudes(
            ns, [d](size_t j) { return d[j]; }, ny,
            [&](size_t j) { return j < limbs ? int64_t{0} : shifter.At(xs, nx, j - limbs); });
    }
    if (s.Sign == xSign || order >= 0) {
        const bool add = s.Sign == xSign;
        if (add) s.fDigits.resize(std::max(ns, ny) + 1, int64_t{0});
        // Taken after the resize: when x is s, its limbs moved with it.
        const int64_t* xs = x.fDigits.data();
        int64_t* d = s.fDigits.data() + limbs;
        int64_t carry = 0;
        if constexpr (lazy) {
            if (add) {
                carry = LimbsAddLazy(d, d, xs, nx, base, 0);
                for (size_t i = nx; carry != 0; ++i) d[i] = AddStep(d[i], 0, carry, base);
            } else {
                carry = LimbsSubtractLazy(d, d, xs, nx, base, 0);
                for (size_t i = nx; carry != 0; ++i) d[i] = SubtractStep(d[i], 0, carry, base);
            }
        } else if (add) {
            for (size_t i = 0; i < nx; ++i) d[i] = AddStep(d[i], shifter.Next(xs[i]), carry, base);
            size_t i = nx;
            if (shifted > nx) {
                d[i] = AddStep(d[i], shifter.Next(0), carry, base);
                ++i;
            }
            for (; carry != 0; ++i) d[i] = AddStep(d[i], 0, carry, base);  // the zero top limb ends it
        } else {
            for (size_t i = 0; i < nx; ++i) d[i] = SubtractStep(d[i], shifter.Next(xs[i]), carry, base);
            size_t i = nx;
            if (shifted > nx) {
                d[i] = SubtractStep(d[i], shifter.Next(0), carry, base);
                ++i;
            }
            for (; carry != 0; ++i) d[i] = SubtractStep(d[i], 0, carry, base);  // s is the larger
        }
    } else {
        // |x| * 10^k is the larger, so ny >= ns: every limb of s is taken from it, with x's sign.
        s.fDigits.resize(ny, int64_t{0});
        const int64_t* xs = x.fDigits.data();
        int64_t* d = s.fDigits.data();
        int64_t borrow = 0;
        for (size_t j = 0; j < limbs; ++j) d[j] = SubtractStep(0, d[j], borrow, base);
        d += limbs;
        if constexpr (lazy) {
            borrow = LimbsSubtractLazy(d, xs, d, nx, base, borrow);
        } else {
            for (size_t i = 0; i < nx; ++i) d[i] = SubtractStep(shifter.Next(xs[i]), d[i], borrow, base);
        }
        if (shifted > nx) d[nx] = SubtractStep(shifter.Next(0), d[nx], borrow, base);
        s.Sign = xSign;
    }
    s.Trim();
}

// s := s * 10^k + xSign * |x|, k = limbs * d + r digits, for non-zero s and x in normal form, x
// not s: the limbs are resized once and whole limbs move up by one block move, then one pass from
// the bottom forms each limb of the digit shift and adds or subtracts x's limb at once. A shift by
// whole limbs (TNoDigitShift) takes the paired limbs through the lazy-carry kernels.
template <class BaseT, class QT>
void AddShiftedReceiver(TInteger& s, const TInteger& x, int32_t xSign, size_t limbs, QT q, BaseT baseArg) {
    const int64_t base = baseArg;
    const size_t nx = x.fDigits.size();
    const int64_t* xs = x.fDigits.data();
    const size_t ns = s.fDigits.size();
    TDigitShifter<BaseT, QT> shifter(baseArg, q);
    const size_t shifted = shifter.Length(ns, s.fDigits.back()) + limbs;  // limbs of |s| * 10^k
    int32_t order = 1;
    if (s.Sign != xSign) {
        const int64_t* d = s.fDigits.data();
        order = CompareMagnitudes(
            shifted, [&](size_t j) { return j < limbs ? int64_t{0} : shifter.At(d, ns, j - limbs); }, nx,
            [xs](size_t j) { return xs[j]; });
    }
    // The limbs the result is formed in: the longer operand's, and one for the carry of a sum.
    const size_t length = s.Sign == xSign ? std::max(shifted, nx) + 1 : (order >= 0 ? shifted : nx);
    s.fDigits.resize(length, int64_t{0});
    int64_t* d = s.fDigits.data();
    if (limbs > 0) {
        std::copy_backward(d, d + ns, d + ns + limbs);
        std::fill(d, d + limbs, int64_t{0});
    }
    const size_t paired = std::min(nx, length);
    int64_t carry = 0;
    size_t j = 0;
    if constexpr (!kShiftsDigits<QT>) {
        j = paired;
        if (s.Sign == xSign) {
            carry = LimbsAddLazy(d, d, xs, paired, base, 0);
            for (; j < length && carry != 0; ++j) d[j] = AddStep(d[j], 0, carry, base);
        } else if (order >= 0) {
            carry = LimbsSubtractLazy(d, d, xs, paired, base, 0);
            for (; j < length && carry != 0; ++j) d[j] = SubtractStep(d[j], 0, carry, base);
        } else {
            LimbsSubtractLazy(d, xs, d, paired, base, 0);
            s.Sign = xSign;
        }
    } else if (s.Sign == xSign) {
        for (; j < paired; ++j) d[j] = AddStep(shifter.Next(d[j]), xs[j], carry, base);
        for (; j < length; ++j) d[j] = AddStep(shifter.Next(d[j]), 0, carry, base);
    } else if (order >= 0) {
        for (; j < paired; ++j) d[j] = SubtractStep(shifter.Next(d[j]), xs[j], carry, base);
        for (; j < length; ++j) d[j] = SubtractStep(shifter.Next(d[j]), 0, carry, base);
    } else {
        for (; j < paired; ++j) d[j] = SubtractStep(xs[j], shifter.Next(d[j]), carry, base);
        s.Sign = xSign;
    }
    s.Trim();
}

// Points 1 .. 5 digits (plus whole limbs) apart in base 1000000: the mantissa
// to be shifted is first taken times 10^r by the digit-shift kernel, then the sum or difference,
// now whole limbs apart, goes through the lazy-carry kernels. The result is s + xSign * |x| *
// 10^k (shiftArgument) or s * 10^k + xSign * |x|, k = limbs * 6 + r, in normal form, so the limbs
// are those of the shifting pass.
void AddMisaligned(TInteger& s, const TInteger& x, int32_t xSign, bool shiftArgument, size_t limbs,
                   int32_t r) {
    using B = LimbBase<1000000>;
    if (shiftArgument) {
        // x * 10^r in a pad (x is not s: their points differ), then added `limbs` limbs up.
        const TScratchPad pad;
        TDigits& shifted = pad->fDigits;
        const size_t nx = x.fDigits.size();
        shifted.resize(nx + 1);
        LimbsShiftDigitsUp(shifted.data(), x.fDigits.data(), nx, r);
        if (shifted.back() == 0) shifted.pop_back();
        pad->Sign = x.Sign;
        AddShiftedArgument(s, *pad, xSign, limbs, TNoDigitShift{}, B{});
        return;
    }
    // s becomes s * 10^k in place: its limbs move `limbs` up (zeros below them), then are taken
    // times 10^r where they lie. The storage the sum below needs is taken first, so that running
    // out of memory leaves s as it was: s * 10^k has `shifted` limbs (one more when the top limb's
    // digits and r exceed 6); a sum takes the longer operand's limbs and one for its carry, a
    // difference larger than s * 10^k takes x's. When more is needed, the capacity grows as a
    // resize would grow it (to twice the length at least).
    const size_t ns = s.fDigits.size();
    const size_t nx = x.fDigits.size();
    const size_t shifted =
        limbs + ns + (s.fDigits.back() >= kPowersOfTen[static_cast<size_t>(6 - r)] ? 1 : 0);
    const size_t need = std::max(limbs + ns + 1, s.Sign == xSign ? std::max(shifted, nx) + 1 : nx);
    if (s.fDigits.capacity() < need) s.fDigits.reserve(std::max(need, 2 * ns));
    s.fDigits.resize(limbs + ns + 1);
    int64_t* d = s.fDigits.data();
    if (limbs > 0) {
        std::copy_backward(d, d + ns, d + ns + limbs);
        std::fill(d, d + limbs, int64_t{0});
    }
    LimbsShiftDigitsUp(d + limbs, d + limbs, ns, r);
    if (s.fDigits.back() == 0) s.fDigits.pop_back();
    AddShiftedArgument(s, x, xSign, 0, TNoDigitShift{}, B{});
}

// s := s + xSign * |x| for non-zero s and x in normal form, the point aligned: the mantissa with
// fewer fraction digits (fs, fx) is taken times the power of ten that evens them, x read so and
// never changed, s shifted in place. Points whole limbs apart take the lazy-carry kernels, points
// r digits more apart the digit-shift kernel and then those (base 1000000) or one shifting pass
// (the smaller bases).
void AddAligned(TInteger& s, const TInteger& x, int32_t xSign, int64_t fs, int64_t fx) {
    const int64_t d = LimbDigits(s);
    const int64_t k = fs >= fx ? fs - fx : fx - fs;
    const auto limbs = static_cast<size_t>(k / d);
    const auto r = static_cast<int32_t>(k % d);
    if (r != 0 && s.Base == 1000000 && x.Base == 1000000) {
        AddMisaligned(s, x, xSign, fs >= fx, limbs, r);
    } else if (fs >= fx) {
        WithDigitShift(s.Base, r,
                       [&](auto base, auto q) { AddShiftedArgument(s, x, xSign, limbs, q, base); });
    } else {
        WithDigitShift(s.Base, r,
                       [&](auto base, auto q) { AddShiftedReceiver(s, x, xSign, limbs, q, base); });
    }
}

// The Exponent of a sum that cancelled out: minus its fraction digits f, or 1 (as AssignZero
// leaves a zero) when -f does not fit the field. A zero's Exponent carries no magnitude.
int32_t CancelledZeroExponent(int64_t f) { return ExponentFits(-f) ? static_cast<int32_t>(-f) : 1; }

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

// a * 10^r against b for 1 <= r < digits per limb, in the bases up to 100000 (base 1000000 takes
// CompareShiftedBlocks), so that Q = Base / 10^r is 10 .. 10000.
int32_t CompareShifted(const TInteger& a, const TInteger& b, int32_t r) {
    assert(a.GetBasePower() <= 5);
    switch (a.GetBasePower() - r) {
        case 1:
            return CompareShifted<10>(a, b);
        case 2:
            return CompareShifted<100>(a, b);
        case 3:
            return CompareShifted<1000>(a, b);
        default:
            return CompareShifted<10000>(a, b);
    }
}

// a * 10^r against b in base 1000000, 1 <= r <= 5: the top kCompareLimbwiseTopLimbs limbs one by
// one (most comparisons end there), then blocks of kCompareBlockLimbs limbs of a * 10^r formed by
// the digit-shift kernel from the top down and compared with b's; the limbs beyond the shorter one
// as CompareFromTop reads them. The shift adds no limb since a's top limb has r digits fewer than b's.
int32_t CompareShiftedBlocks(const TInteger& a, const TInteger& b, int32_t r) {
    const int64_t* da = a.fDigits.data();
    const int64_t* db = b.fDigits.data();
    const size_t na = a.fDigits.size();
    const size_t nb = b.fDigits.size();
    int64_t q = 1;
    for (int32_t i = r; i < 6; ++i) q *= 10;
    const int64_t factor = 1000000 / q;
    // Limb i of a * 10^r.
    const auto shifted = [&](size_t i) { return da[i] % q * factor + (i > 0 ? da[i - 1] / q : 0); };
    const size_t paired = std::min(na, nb);
    constexpr size_t kTopLimbs = kCompareLimbwiseTopLimbs;
    constexpr size_t kBlock = kCompareBlockLimbs;
    size_t k = 0;  // limbs below the top compared so far
    for (; k < std::min(paired, kTopLimbs); ++k) {
        const int64_t u = shifted(na - 1 - k);
        const int64_t v = db[nb - 1 - k];
        if (u != v) return u > v ? 1 : -1;
    }
    int64_t block[kBlock + 2];
    while (k < paired) {
        const size_t count = std::min(kBlock, paired - k);
        const size_t low = na - k - count;  // limbs low .. low + count - 1 of a * 10^r
        // With the limb below as the first one read, the kernel's limb j + 1 is a * 10^r's limb low + j.
        const int64_t* from = low > 0 ? da + low - 1 : da;
        const int64_t* limbs = low > 0 ? block + 1 : block;
        LimbsShiftDigitsUp(block, from, low > 0 ? count + 1 : count, r);
        const int64_t* other = db + (nb + low - na);  // nb + low >= na: low >= na - paired
        if (std::equal(limbs, limbs + count, other)) {
            k += count;
            continue;
        }
        for (size_t j = count; j-- > 0;) {
            if (limbs[j] != other[j]) return limbs[j] > other[j] ? 1 : -1;
        }
        k += count;
    }
    for (; k < na; ++k) {
        if (shifted(na - 1 - k) != 0) return 1;
    }
    for (; k < nb; ++k) {
        if (db[nb - 1 - k] != 0) return -1;
    }
    return 0;
}

// a * 10^r against b: in blocks through the digit-shift kernel in base 1000000, limb by limb in
// the smaller bases.
int32_t CompareShiftedChosen(const TInteger& a, const TInteger& b, int32_t r) {
    if (a.Base == 1000000) return CompareShiftedBlocks(a, b, r);
    return CompareShifted(a, b, r);
}

// Orders the magnitudes of two non-zero mantissas read as fractions 0.d1d2...: the mantissa whose
// top limb has fewer digits is taken times the power of ten that evens them (computed limb by
// limb, nothing is changed), then limbs are compared pairwise from the top.
int32_t CompareFractions(const TInteger& a, const TInteger& b) {
    const int32_t da = DecimalDigitCount(a.fDigits.back());
    const int32_t db = DecimalDigitCount(b.fDigits.back());
    if (da < db) return CompareShiftedChosen(a, b, db - da);
    if (db < da) return -CompareShiftedChosen(b, a, da - db);
    const size_t na = a.fDigits.size();
    const size_t nb = b.fDigits.size();
    return CompareFromTop(
        na, nb, [&](size_t k) { return a.fDigits[na - 1 - k]; },
        [&](size_t k) { return b.fDigits[nb - 1 - k]; });
}

}  // namespace

// Every allocation (a resize, a pad, the copy kept near the range's ends) comes before the first
// change of s's digits: after std::bad_alloc s is as it was.
// Zero operands skip the early exits: a zero x leaves s as it is, a zero s takes x's digits and
// Exponent. Otherwise an operand lying wholly below the digits the other one carries is dropped
// (s unchanged, or s takes x), else the mantissas are added exactly with their points aligned:
// the one with fewer fraction digits is taken times the power of ten that evens them (x read so,
// never changed; s shifted in place), so the sum carries max(fraction digits) of them.
namespace {

// The general sum's body, inlined into AddSigned so that long operands pay no call for the dispatch.
inline bool GeneralSumOf(TZorvan& s, const TZorvan& x, int32_t sign) {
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

    AddAligned(s.Mantissa, x.Mantissa, xSign, fs, fx);

    if (s.Mantissa.IsZero()) {
        s.Exponent = CancelledZeroExponent(f);
        return true;
    }
    const int64_t exponent = MantissaDigits(s.Mantissa) - f;
    if (!CheckExponentRange(exponent)) {
        assert(saved.has_value());
        if (saved) s.Mantissa.Assign(**saved);
        return false;
    }
    s.Exponent = static_cast<int32_t>(exponent);
    return true;
}

}  // namespace

bool add_detail::GeneralSum(TZorvan& s, const TZorvan& x, int32_t sign) { return GeneralSumOf(s, x, sign); }

namespace {

// Short operands: the word sum, or the general one where it declines.
bool ShortSum(TZorvan& s, const TZorvan& x, int32_t sign) {
    return add_detail::WordSum(s, x, sign) || add_detail::GeneralSum(s, x, sign);
}

}  // namespace

// Short operands take the word sum (kWordSumMaxLimbs, kWordSumMaxDigits), every other the general
// one. The lengths are checked here and the short ones jump to ShortSum, so that the general
// sum's body, inlined below, pays nothing for the word path.
bool AddSigned(TZorvan& s, const TZorvan& x, int32_t sign) {
    if (s.Mantissa.fDigits.size() <= kWordSumMaxLimbs && x.Mantissa.fDigits.size() <= kWordSumMaxLimbs) {
        return ShortSum(s, x, sign);
    }
    return GeneralSumOf(s, x, sign);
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
    const int32_t magnitude =
        Exponent != y.Exponent ? (Exponent > y.Exponent ? 1 : -1) : CompareFractions(Mantissa, y.Mantissa);
    return sx > 0 ? magnitude : -magnitude;
}

}  // namespace zorvan
