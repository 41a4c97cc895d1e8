// TFloatInt shifts: multiply or divide the mantissa by a power of its limb base or of ten.
#include "float/floatint.h"

#include <array>
#include <cstddef>

namespace zorvan {
namespace {

// 10^0 .. 10^8: the factor of a decimal shift by less than one limb comes from here.
constexpr std::array<int64_t, 9> kPowersOfTen = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000,
};

// 10^r, from the table when r is small enough, computed otherwise. r >= 0.
int64_t PowerOfTen(int32_t r) {
    if (r < static_cast<int32_t>(kPowersOfTen.size())) return kPowersOfTen[static_cast<size_t>(r)];
    int64_t m = kPowersOfTen.back();
    for (int32_t k = static_cast<int32_t>(kPowersOfTen.size()) - 1; k < r; ++k) m *= 10;
    return m;
}

// The exact number of decimal digits of a limb value, 0 < v < 10^18 (limbs are below Base).
int32_t LimbDigitCount(int64_t v) {
    int32_t digits = 1;
    for (int64_t p = 10; digits < 18 && v >= p; p *= 10) ++digits;
    return digits;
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

// Whole limbs move by ShiftLeftBase; the remaining r = e mod bp digits are one pass multiplying
// by 10^r, with room for one more limb when the top limb's digits and r exceed a limb.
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

    const int64_t m = PowerOfTen(r);
    if (LimbDigitCount(top) + r > bp) fDigits.resize(top_index + static_cast<size_t>(q) + 2, 0);
    const int64_t base = Base;
    int64_t carry = 0;
    for (size_t i = static_cast<size_t>(q); i < fDigits.size(); ++i) {
        const int64_t t = fDigits[i] * m + carry;
        carry = t / base;
        fDigits[i] = t % base;
    }
}

// A division by 10^e that is not whole limbs first multiplies by 10^(bp - r), so that it becomes
// a drop of q + 1 limbs.
void TFloatInt::ShiftRightNum(int32_t e) {
    const int32_t bp = GetBasePower();
    if (static_cast<int64_t>(e) > static_cast<int64_t>(bp) * static_cast<int64_t>(fDigits.size())) {
        AssignZero();
        return;
    }
    if (e < 1 || fDigits.empty() || fDigits.back() == 0) return;

    const int32_t q = e / bp;
    const int32_t r = e % bp;
    if (r == 0) {
        ShiftRightBase(q);
        return;
    }
    ShiftLeftNum(bp - r);
    ShiftRightBase(q + 1);
}

}  // namespace zorvan
