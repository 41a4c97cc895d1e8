// Exact integer square root with remainder: the divide-and-conquer recursion (the root of the top
// half, then one long division for the next half of the digits), on a normalized operand.
#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "integer/limbs.h"
#include "integer/short_divider.h"
#include "integer/sqrt_rem.h"

namespace zorvan {
namespace {

__extension__ typedef unsigned __int128 TUint128;

// The value of n <= 4 limbs (below 10^24).
TUint128 Value(const int64_t* m, std::size_t n, int64_t base) {
    TUint128 v = 0;
    for (std::size_t i = n; i-- > 0;) v = v * static_cast<uint64_t>(base) + static_cast<uint64_t>(m[i]);
    return v;
}

// The floor root of a value below 10^24 (its remainder in rest): the 80-bit root is within one of
// the true one, which the two loops then reach exactly.
uint64_t FloorRoot(TUint128 v, uint64_t& rest) {
    auto root = static_cast<uint64_t>(std::sqrt(static_cast<long double>(v)));
    while (static_cast<TUint128>(root) * root > v) --root;
    while (static_cast<TUint128>(root + 1) * (root + 1) <= v) ++root;
    rest = static_cast<uint64_t>(v - static_cast<TUint128>(root) * root);
    return root;
}

// out[0 .. n] := a[0 .. n) * f (f below 2^40, so each limb product stays below 2^60): the limb
// products split by the base independently, then one pass of carries. The high part of a limb
// product, floor(a[i] f / B) < f, may be far above B (f is up to about B^2 when the top limb is
// small), so each carry is a full quotient by B: t = low + high + carry < B + 2 f + 1 < 2^60.
void MultiplyBySmall(const int64_t* a, std::size_t n, uint64_t f, int64_t* out, int64_t base) {
    const TShortDivider byBase(base);
    int64_t high = 0;  // the part of the limb product below carried up
    for (std::size_t i = 0; i < n; ++i) {
        int64_t low = 0;
        const int64_t h = byBase.Divide(static_cast<int64_t>(static_cast<uint64_t>(a[i]) * f), low);
        out[i] = low + high;
        high = h;
    }
    out[n] = high;
    int64_t carry = 0;
    for (std::size_t i = 0; i <= n; ++i) {
        int64_t limb = 0;
        carry = byBase.Divide(out[i] + carry, limb);
        out[i] = limb;
    }
    assert(carry == 0);
}

// x[0 .. n) := floor(x / f) for 1 <= f < base, by one reciprocal multiplication per limb.
void DivideBySmall(int64_t* x, std::size_t n, int64_t f, int64_t base) {
    const TShortDivider byF(f);
    int64_t rem = 0;
    for (std::size_t i = n; i-- > 0;) x[i] = byF.Divide(rem * base + x[i], rem);
}

// s[0 .. n) and r[0 .. n] for m of 2n limbs whose top limb is at least B/4 (r <= 2 s < 2 B^n).
// With l = n div 2, h = n - l, beta = B^l and m = A beta^2 + a1 beta + a0 (A the top 2h limbs, a1
// and a0 below beta):
//   (s', r') = SqrtRem(A), (q, u) = DivRem(r' beta + a1, 2 s'),
//   s = s' beta + q, r = u beta + a0 - q^2, and where r < 0: r += 2 s - 1, s -= 1.
// A is normalized like m, so s' >= B^h / 2 >= beta / 2, under which q <= beta and the one
// correction makes s the exact root (the Karatsuba square root's theorem).
void NormalizedSqrtRem(const int64_t* m, std::size_t n, int64_t base, int64_t* s, int64_t* r) {
    if (n <= 2) {
        uint64_t rest = 0;
        uint64_t root = FloorRoot(Value(m, 2 * n, base), rest);
        const auto b = static_cast<uint64_t>(base);
        for (std::size_t i = 0; i < n; ++i, root /= b) s[i] = static_cast<int64_t>(root % b);
        for (std::size_t i = 0; i <= n; ++i, rest /= b) r[i] = static_cast<int64_t>(rest % b);
        return;
    }
    const std::size_t l = n / 2, h = n - l;
    // One buffer for this level: r' (h + 1), the numerator r' beta + a1 (n + 1), 2 s' (h + 1), the
    // quotient (n + 1), the division's scratch, u beta + a0 - q^2 (n + 2) and q^2 (2 (l + 1)).
    std::vector<int64_t> buffer((h + 1) + (n + 1) + (h + 1) + (n + 1) + LimbsDivRemScratch(n + 1, 0) +
                                (n + 2) + 2 * (l + 1));
    int64_t* remHigh = buffer.data();
    int64_t* numerator = remHigh + (h + 1);
    int64_t* twice = numerator + (n + 1);
    int64_t* quotient = twice + (h + 1);
    int64_t* scratch = quotient + (n + 1);
    int64_t* rest = scratch + LimbsDivRemScratch(n + 1, 0);
    int64_t* square = rest + (n + 2);

    int64_t* rootHigh = s + l;  // s' lands in the top h limbs of s
    NormalizedSqrtRem(m + 2 * l, h, base, rootHigh, remHigh);
    int64_t carry = 0;
    for (std::size_t i = 0; i < h; ++i) {
        const int64_t t = 2 * rootHigh[i] + carry;
        carry = t >= base ? 1 : 0;
        twice[i] = t - carry * base;
    }
    twice[h] = carry;
    const std::size_t nd = LimbsTrimmedLength(ConstLimbSpan(twice, h + 1));
    std::copy(m + l, m + 2 * l, numerator);
    std::copy(remHigh, remHigh + h + 1, numerator + l);
    const std::size_t na = LimbsTrimmedLength(ConstLimbSpan(numerator, n + 1));
    // u is written into rest above a0's l limbs: rest = u beta + a0.
    std::fill(rest, rest + n + 2, 0);
    std::copy(m, m + l, rest);
    std::size_t nq = 0;
    if (na >= nd) {
        nq = na - nd + 1;
        LimbsDivRem(LimbSpan(quotient, nq), LimbSpan(rest + l, nd), ConstLimbSpan(numerator, na), 0,
                    ConstLimbSpan(twice, nd), LimbSpan(scratch, LimbsDivRemScratch(na, 0)), base);
    } else {
        std::copy(numerator, numerator + na, rest + l);  // q = 0, u = the numerator
    }
    nq = LimbsTrimmedLength(ConstLimbSpan(quotient, nq));
    // s = s' beta + q with q <= beta: q's low limbs below s', a limb l of q (q = beta) added into s'.
    std::fill(s, s + l, 0);
    std::copy(quotient, quotient + std::min(nq, l), s);
    int64_t sTop = 0;  // s may reach B^n before the correction (s' = B^h - 1, q = beta)
    if (nq > l) {
        const int64_t one[] = {quotient[l]};
        sTop = LimbsAddInto(LimbSpan(s + l, h), ConstLimbSpan(one, 1), base);
    }
    // r = u beta + a0 - q^2, and the correction where it is negative.
    int64_t borrow = 0;
    if (nq > 0) {
        LimbsSqr(LimbSpan(square, 2 * nq), ConstLimbSpan(quotient, nq), base);
        borrow = LimbsSubInto(LimbSpan(rest, n + 2),
                              ConstLimbSpan(square, LimbsTrimmedLength(ConstLimbSpan(square, 2 * nq))), base);
    }
    if (borrow != 0) {
        // rest holds B^(n+2) + r; adding 2 s - 1 carries that B^(n+2) out again.
        const int64_t top[] = {sTop};
        int64_t out = 0;
        for (int twiceOver = 0; twiceOver < 2; ++twiceOver) {
            out += LimbsAddInto(LimbSpan(rest, n + 2), ConstLimbSpan(s, n), base);
            out += LimbsAddInto(LimbSpan(rest + n, 2), ConstLimbSpan(top, 1), base);
        }
        const int64_t one[] = {1};
        out -= LimbsSubInto(LimbSpan(rest, n + 2), ConstLimbSpan(one, 1), base);
        assert(out == 1);
        (void)out;
        sTop -= LimbsSubInto(LimbSpan(s, n), ConstLimbSpan(one, 1), base);
    }
    assert(sTop == 0);
    assert(rest[n + 1] == 0);
    std::copy(rest, rest + n + 1, r);
}

// s, r as TIntegers for m of 2n limbs whose top limb is at least B/4.
void NormalizedSqrtRem(const int64_t* m, std::size_t n, int64_t base, TInteger& s, TInteger& r) {
    s.fDigits.assign(n, 0);
    r.fDigits.assign(n + 1, 0);
    NormalizedSqrtRem(m, n, base, s.fDigits.data(), r.fDigits.data());
    s.Sign = 1;
    s.Trim();
    r.Sign = 1;
    r.Trim();
}

}  // namespace

bool SqrtRemFits(int64_t base) { return LimbsDivRemFits(1, base); }

// The operand is normalized as m c^2 with the even limb count 2n (a zero top limb added to an odd
// count): for T the value of its top two limbs, c = floor(sqrt(B^2 / (T + 1))) keeps m c^2 below
// B^(2n) and, for B >= 10^4, makes T c^2 >= B^2 / 4, so its top limb is at least B/4. Then
// floor(floor(sqrt(m c^2)) / c) = floor(sqrt(m)).
void SqrtRem(const TInteger& m, TInteger& s, TInteger* r) {
    assert(m.Sign >= 0 && m.Base == BaseVal() && SqrtRemFits(m.Base));
    const int64_t base = m.Base;
    const std::size_t limbs = m.fDigits.size();
    TInteger rest;
    if (m.IsZero() || limbs <= 4) {
        uint64_t remainder = 0;
        s.Assign(static_cast<int64_t>(
            FloorRoot(m.IsZero() ? 0 : Value(m.fDigits.data(), limbs, base), remainder)));
        if (r != nullptr) r->Assign(static_cast<int64_t>(remainder));
        return;
    }
    const std::size_t n = (limbs + 1) / 2;
    const int64_t top = limbs % 2 == 0 ? m.fDigits[limbs - 1] : 0;
    const int64_t next = m.fDigits[2 * n - 2];
    const auto t = static_cast<uint64_t>(top * base + next);
    const uint64_t square = static_cast<uint64_t>(base) * static_cast<uint64_t>(base);
    auto c = static_cast<uint64_t>(std::sqrt(static_cast<long double>(square / (t + 1))));
    while (static_cast<TUint128>(c) * c * (t + 1) > square) --c;
    while (static_cast<TUint128>(c + 1) * (c + 1) * (t + 1) <= square) ++c;
    TInteger normalized;
    normalized.fDigits.resize(2 * n + 1, 0);
    normalized.Sign = 1;
    MultiplyBySmall(m.fDigits.data(), limbs, c * c, normalized.fDigits.data(), base);
    assert(normalized.fDigits[2 * n] == 0);  // m c^2 < B^(2n)
    assert(std::all_of(normalized.fDigits.begin(), normalized.fDigits.end(),
                       [base](int64_t limb) { return limb >= 0 && limb < base; }));
    normalized.fDigits.resize(2 * n);
    assert(normalized.fDigits[2 * n - 1] >= base / 4);
    TInteger root;
    NormalizedSqrtRem(normalized.fDigits.data(), n, base, root, rest);
    if (c == 1) {
        s = root;
        if (r != nullptr) *r = rest;
        return;
    }
    s = root;
    DivideBySmall(s.fDigits.data(), s.fDigits.size(), static_cast<int64_t>(c), base);
    s.Trim();
    if (r == nullptr) return;
    TInteger square2 = s;  // r = m - s^2
    square2.Square();
    *r = m;
    square2.Sign = -square2.Sign;
    r->Add(square2);
}

}  // namespace zorvan
