// TInteger addition and magnitude subtraction and comparison, and the span kernels they share.
#include <algorithm>
#include <cassert>
#include <cstdint>

#include "integer/base_dispatch.h"
#include "integer/integer.h"
#include "integer/limbs.h"
#include "platform/message_box.h"

namespace zorvan {

std::size_t LimbsTrimmedLength(ConstLimbSpan a) {
    std::size_t n = a.size();
    while (n > 0 && a[n - 1] == 0) --n;
    return n;
}

int LimbsCompare(ConstLimbSpan a, ConstLimbSpan b) {
    const std::size_t na = LimbsTrimmedLength(a);
    const std::size_t nb = LimbsTrimmedLength(b);
    if (na != nb) return na > nb ? 1 : -1;
    for (std::size_t i = na; i-- > 0;) {
        if (a[i] != b[i]) return a[i] > b[i] ? 1 : -1;
    }
    return 0;
}

int64_t LimbsAddInto(LimbSpan dst, ConstLimbSpan src, int64_t base) {
    int64_t carry = 0;
    std::size_t i = 0;
    for (; i < src.size(); ++i) {
        int64_t t = dst[i] + src[i] + carry;
        carry = t >= base ? 1 : 0;
        dst[i] = t - carry * base;
    }
    for (; carry != 0 && i < dst.size(); ++i) {
        int64_t t = dst[i] + 1;
        carry = t >= base ? 1 : 0;
        dst[i] = t - carry * base;
    }
    return carry;
}

int64_t LimbsSubInto(LimbSpan dst, ConstLimbSpan src, int64_t base) {
    int64_t borrow = 0;
    std::size_t i = 0;
    for (; i < src.size(); ++i) {
        int64_t t = dst[i] - src[i] - borrow;
        borrow = t < 0 ? 1 : 0;
        dst[i] = t + borrow * base;
    }
    for (; borrow != 0 && i < dst.size(); ++i) {
        int64_t t = dst[i] - 1;
        borrow = t < 0 ? 1 : 0;
        dst[i] = t + borrow * base;
    }
    return borrow;
}

void TInteger::Add(const TInteger& x) {
    assert(HasEngineBase(*this) && HasEngineBase(x));
    // The pad keeps x's value even when x is the receiver.
    TScratchPad p(x);
    if (Sign == p->Sign) {
        AbsAdd(*p);
    } else {
        AbsSubtract(*p);
    }
}

void TInteger::AbsAdd(const TInteger& x) {
    assert(HasEngineBase(*this) && HasEngineBase(x));
    // Each result limb is written only after both operand limbs at its index were read, so the
    // sum is right also when x is the receiver itself.
    const std::size_t own = fDigits.size();
    const std::size_t other = x.fDigits.size();
    const std::size_t longer = std::max(own, other);
    const std::size_t shorter = std::min(own, other);
    fDigits.resize(longer + 1, 0);
    const int64_t* xs = x.fDigits.data();
    int64_t* rs = fDigits.data();
    const int64_t* rest = own >= other ? rs : xs;
    rs[longer] = WithLimbBase(Base, [&](auto baseArg) {
        const int64_t base = baseArg;
        int64_t carry = 0;
        std::size_t i = 0;
        for (; i < shorter; ++i) {
            const int64_t t = xs[i] + rs[i] + carry;
            carry = t / base;
            rs[i] = t % base;
        }
        for (; i < longer; ++i) {
            const int64_t t = rest[i] + carry;
            carry = t / base;
            rs[i] = t % base;
        }
        return carry;
    });
    Trim();
}

int32_t TInteger::AbsCompare(const TInteger& x) const {
    assert(HasEngineBase(*this) && HasEngineBase(x));
    if (Sign == 0 && x.Sign == 0) return 0;
    if (fDigits.size() != x.fDigits.size()) return fDigits.size() > x.fDigits.size() ? 1 : -1;
    for (std::size_t i = fDigits.size(); i-- > 0;) {
        if (fDigits[i] != x.fDigits[i]) return fDigits[i] > x.fDigits[i] ? 1 : -1;
    }
    return 0;
}

void TInteger::AbsSubtract(const TInteger& x) {
    assert(HasEngineBase(*this) && HasEngineBase(x));
    if (&x == this) {
        AssignZero();
        return;
    }
    const int32_t c = AbsCompare(x);
    // The receiver ends up holding the larger magnitude (with its sign), `smaller` the other.
    TScratchPad smallerPad;
    const TInteger* smaller = &x;
    if (c < 0) {
        smallerPad->Assign(*this);
        Assign(x);
        smaller = &*smallerPad;
    }
    const std::size_t count = smaller->fDigits.size();
    // Operands out of normal form can make the smaller one the longer; the extra receiver limbs
    // are zero, so every borrow they need finds no limb and reports.
    if (fDigits.size() < count) fDigits.resize(count, 0);
    const int64_t base = Base;
    int64_t* r = fDigits.data();
    const std::size_t top = fDigits.size() - 1;
    for (std::size_t i = 0; i < count; ++i) {
        const int64_t s = smaller->fDigits[i];
        if (r[i] < s) {
            std::size_t j = i + 1;
            while (j <= top && r[j] == 0) ++j;
            if (j > top) {
                ShowMessage(kSubtractErrorMessage);
                continue;  // this limb stays as it is
            }
            // The zero limbs between i and j become base-1, limb j loses one, limb i gains base.
            --r[j];
            for (std::size_t k = j - 1; k > i; --k) r[k] = base - 1;
            r[i] += base;
        }
        r[i] -= s;
    }
    Trim();
}

}  // namespace zorvan
