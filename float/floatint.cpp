// TFloatInt shifts: multiply or divide the mantissa by a power of its limb base or of ten.
#include "float/floatint.h"

#include <cstddef>

#include "integer/decimal_digits.h"

namespace zorvan {
namespace {

// dst[j] := floor(src[j .. n) / 10^r) limb j, for n >= 1 limbs of the base `base`, 0 < r < g (g the
// digits per limb): each limb takes src[j] div 10^r and the low r digits of src[j + 1] times
// 10^(g - r), one division by a constant per limb. Written from the bottom up, so dst may be src
// or lie below it (each limb is written after the two it is formed from were read).
template <int64_t kBase, int64_t kDivisor>
void ShiftDownLimbs(const int64_t* src, int64_t* dst, size_t n) {
    constexpr auto kFactor = static_cast<uint32_t>(kBase / kDivisor);
    constexpr auto kDiv = static_cast<uint32_t>(kDivisor);
    uint32_t high = static_cast<uint32_t>(src[0]) / kDiv;
    for (size_t j = 0; j + 1 < n; ++j) {
        const auto above = static_cast<uint32_t>(src[j + 1]);
        const uint32_t aboveHigh = above / kDiv;
        dst[j] = int64_t{high + (above - aboveHigh * kDiv) * kFactor};
        high = aboveHigh;
    }
    dst[n - 1] = int64_t{high};
}

// The same for any base and divisor 10^r, with run-time constants.
void ShiftDownLimbs(const int64_t* src, int64_t* dst, size_t n, int64_t base, int64_t divisor) {
    const int64_t factor = base / divisor;
    int64_t high = src[0] / divisor;
    for (size_t j = 0; j + 1 < n; ++j) {
        const int64_t above = src[j + 1];
        const int64_t aboveHigh = above / divisor;
        dst[j] = high + (above - aboveHigh * divisor) * factor;
        high = aboveHigh;
    }
    dst[n - 1] = high;
}

}  // namespace

// The digit shift by 10^r (0 < r < digits per limb) of n limbs, with constants for base 1000000.
void ShiftDownLimbDigits(const int64_t* src, int64_t* dst, size_t n, int64_t base, int32_t r) {
    if (base == 1000000) {
        switch (r) {
            case 1:
                ShiftDownLimbs<1000000, 10>(src, dst, n);
                return;
            case 2:
                ShiftDownLimbs<1000000, 100>(src, dst, n);
                return;
            case 3:
                ShiftDownLimbs<1000000, 1000>(src, dst, n);
                return;
            case 4:
                ShiftDownLimbs<1000000, 10000>(src, dst, n);
                return;
            case 5:
                ShiftDownLimbs<1000000, 100000>(src, dst, n);
                return;
            default:
                break;
        }
    }
    ShiftDownLimbs(src, dst, n, base, kPowersOfTen[static_cast<size_t>(r)]);
}

namespace {

// d[0 .. n) := d * 10^r limb by limb for 0 < r < g, n >= 1, where d * 10^r fits the n limbs (the
// top limb has room): limb i is the low g - r digits of d[i] raised by r places plus the high r
// digits of d[i - 1]. No carry runs from limb to limb, so the limbs go from the top down in place.
template <int64_t kBase, int64_t kUnit>
void ShiftUpLimbs(int64_t* d, size_t n) {
    constexpr auto kSplit = static_cast<uint32_t>(kBase / kUnit);  // 10^(g - r)
    constexpr auto kUp = static_cast<uint32_t>(kUnit);
    for (size_t i = n - 1; i > 0; --i) {
        const auto limb = static_cast<uint32_t>(d[i]);
        const auto below = static_cast<uint32_t>(d[i - 1]);
        d[i] = int64_t{(limb % kSplit) * kUp + below / kSplit};
    }
    d[0] = int64_t{static_cast<uint32_t>(d[0]) % kSplit * kUp};
}

void ShiftUpLimbs(int64_t* d, size_t n, int64_t base, int64_t unit) {
    const int64_t split = base / unit;
    for (size_t i = n - 1; i > 0; --i) d[i] = d[i] % split * unit + d[i - 1] / split;
    d[0] = d[0] % split * unit;
}

void ShiftUpDigits(int64_t* d, size_t n, int64_t base, int32_t r) {
    if (base == 1000000) {
        switch (r) {
            case 1:
                ShiftUpLimbs<1000000, 10>(d, n);
                return;
            case 2:
                ShiftUpLimbs<1000000, 100>(d, n);
                return;
            case 3:
                ShiftUpLimbs<1000000, 1000>(d, n);
                return;
            case 4:
                ShiftUpLimbs<1000000, 10000>(d, n);
                return;
            case 5:
                ShiftUpLimbs<1000000, 100000>(d, n);
                return;
            default:
                break;
        }
    }
    ShiftUpLimbs(d, n, base, kPowersOfTen[static_cast<size_t>(r)]);
}

}  // namespace

void TFloatInt::ShiftLeftBase(int32_t n) {
    if (n < 1) return;
    fDigits.insert(fDigits.begin(), static_cast<size_t>(n), int64_t{0});
    Trim();
}

void TFloatInt::ShiftRightBase(int32_t n) {
    if (n < 1) return;
    if (static_cast<size_t>(n) >= fDigits.size()) {
        AssignZero();
        return;
    }
    fDigits.erase(fDigits.begin(), fDigits.begin() + n);
    Trim();
}

// Whole limbs move by ShiftLeftBase; the remaining r = e mod bp digits are one pass raising every
// limb by r places, with room for one more limb when the top limb's digits and r exceed a limb.
void TFloatInt::ShiftLeftNum(int32_t e) {
    if (fDigits.empty()) {
        AssignZero();
        return;
    }
    const int32_t bp = GetBasePower();
    const size_t top_index = fDigits.size() - 1;
    const int64_t top = fDigits.back();
    if (e < 1 || top == 0) return;

    const int32_t q = e / bp;
    const int32_t r = e % bp;
    ShiftLeftBase(q);
    if (r == 0) return;

    if (DecimalDigitCount(top) + r > bp) fDigits.resize(top_index + static_cast<size_t>(q) + 2, 0);
    ShiftUpDigits(fDigits.data() + q, fDigits.size() - static_cast<size_t>(q), Base, r);
}

// Whole limbs are dropped and the remaining r digits shifted out in one pass over the kept limbs,
// in place: the same value as the truncated quotient, trimmed.
void TFloatInt::ShiftRightNum(int32_t e) {
    const int32_t bp = GetBasePower();
    if (static_cast<int64_t>(e) > static_cast<int64_t>(bp) * static_cast<int64_t>(fDigits.size())) {
        AssignZero();
        return;
    }
    if (e < 1 || fDigits.empty() || fDigits.back() == 0) return;

    const int32_t q = e / bp;
    const int32_t r = e % bp;
    if (static_cast<size_t>(q) >= fDigits.size()) {
        AssignZero();
        return;
    }
    if (r == 0) {
        ShiftRightBase(q);
        return;
    }
    const size_t kept = fDigits.size() - static_cast<size_t>(q);
    ShiftDownLimbDigits(fDigits.data() + q, fDigits.data(), kept, Base, r);
    fDigits.resize(kept);
    Trim();
}

void TFloatInt::AssignShiftedRight(const TInteger& x, int64_t e) {
    Base = x.Base;
    const int64_t bp = BasePowerOf(x.Base);
    const int64_t q = e / bp;
    const auto r = static_cast<int32_t>(e % bp);
    if (e < 0 || q >= static_cast<int64_t>(x.fDigits.size())) {
        if (e < 0) {
            fDigits = x.fDigits;
            Sign = x.Sign;
            Trim();
        } else {
            AssignZero();
        }
        return;
    }
    const size_t kept = x.fDigits.size() - static_cast<size_t>(q);
    // A copy of the kept limbs, then the digit shift in place: the copy fills the storage without
    // first clearing it.
    fDigits.assign(x.fDigits.begin() + q, x.fDigits.end());
    if (r != 0) ShiftDownLimbDigits(fDigits.data(), fDigits.data(), kept, Base, r);
    Sign = x.Sign;
    Trim();
}

// m has n digits: m >= 10^f exactly when n >= f + 1, so the order needs no comparison of limbs.
void TFloatInt::AssignPowerOfTenDifference(const TInteger& m, int64_t f) {
    Base = m.Base;
    const int64_t g = BasePowerOf(m.Base);
    const auto top = static_cast<size_t>(f / g);  // 10^f is 10^(f mod g) in limb `top`
    const int64_t unit = kPowersOfTen[static_cast<size_t>(f % g)];
    const int64_t base = m.Base;
    if (int64_t{m.DigitCount()} >= f + 1) {
        // m - 10^f >= 0: one borrow chain from limb `top`, which m holds.
        fDigits = m.fDigits;
        int64_t borrow = unit;
        for (size_t i = top; borrow != 0 && i < fDigits.size(); ++i) {
            const int64_t t = fDigits[i] - borrow;
            borrow = t < 0 ? 1 : 0;
            fDigits[i] = t < 0 ? t + base : t;
        }
        Sign = -1;
    } else {
        // 10^f - m > 0, with m held in limbs up to `top`.
        fDigits.assign(top + 1, 0);
        int64_t borrow = 0;
        for (size_t i = 0; i <= top; ++i) {
            const int64_t t = (i == top ? unit : 0) - (i < m.fDigits.size() ? m.fDigits[i] : 0) - borrow;
            borrow = t < 0 ? 1 : 0;
            fDigits[i] = t < 0 ? t + base : t;
        }
        Sign = 1;
    }
    Trim();
}

}  // namespace zorvan
