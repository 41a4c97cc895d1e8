// TFloatInt shifts: multiply or divide the mantissa by a power of its limb base or of ten.
#include "float/floatint.h"

#include <cstddef>

#include "integer/decimal_digits.h"

namespace zorvan {
namespace {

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

    const int64_t m = kPowersOfTen[static_cast<size_t>(r)];  // 0 < r < bp <= 6
    if (DecimalDigitCount(top) + r > bp) fDigits.resize(top_index + static_cast<size_t>(q) + 2, 0);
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
