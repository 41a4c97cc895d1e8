// Exact integer square root with remainder: the divide-and-conquer recursion (the root of the top
// half, then one long division for the next half of the digits), on a normalized operand.
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "integer/limbs.h"
#include "integer/sqrt_rem.h"

namespace zorvan {
namespace {

__extension__ typedef unsigned __int128 TUint128;

TInteger FromLimbs(const int64_t* p, std::size_t n) {
    TInteger x;
    x.fDigits.assign(p, p + n);
    x.Sign = 1;
    x.Trim();
    return x;
}

// x := x * B^l (l zero limbs below).
void ShiftUp(TInteger& x, std::size_t l) {
    if (!x.IsZero() && l > 0) x.fDigits.insert(x.fDigits.begin(), l, 0);
}

// q := floor(a / d), r := a - q d for a >= 0, d > 0.
void DivRem(const TInteger& a, const TInteger& d, TInteger& q, TInteger& r) {
    if (a.AbsCompare(d) < 0) {
        q.AssignZero();
        r = a;
        return;
    }
    const std::size_t na = a.fDigits.size(), nd = d.fDigits.size();
    q.fDigits.resize(na - nd + 1);
    r.fDigits.resize(nd);
    std::vector<int64_t> scratch(LimbsDivRemScratch(na, 0));
    LimbsDivRem(q.fDigits, r.fDigits, a.fDigits, 0, d.fDigits, scratch, a.Base);
    q.Sign = 1;
    q.Trim();
    r.Sign = 1;
    r.Trim();
}

// The value of n <= 4 limbs (below 10^24).
TUint128 Value(const int64_t* m, std::size_t n, int64_t base) {
    TUint128 v = 0;
    for (std::size_t i = n; i-- > 0;) v = v * static_cast<uint64_t>(base) + static_cast<uint64_t>(m[i]);
    return v;
}

// s, r for a value below 10^24: the 80-bit root is within one of the true one, which the two
// loops then reach exactly.
void BasecaseSqrtRem(TUint128 v, TInteger& s, TInteger& r) {
    auto root = static_cast<uint64_t>(std::sqrt(static_cast<long double>(v)));
    while (static_cast<TUint128>(root) * root > v) --root;
    while (static_cast<TUint128>(root + 1) * (root + 1) <= v) ++root;
    s.Assign(static_cast<int64_t>(root));
    r.Assign(static_cast<int64_t>(v - static_cast<TUint128>(root) * root));
}

// s, r for m of 2n limbs whose top limb is at least B/4. With l = n div 2, h = n - l, beta = B^l
// and m = A beta^2 + a1 beta + a0 (A the top 2h limbs, a1 and a0 below beta):
//   (s', r') = SqrtRem(A), (q, u) = DivRem(r' beta + a1, 2 s'),
//   s = s' beta + q, r = u beta + a0 - q^2, and where r < 0: r += 2 s - 1, s -= 1.
// A is normalized like m, so s' >= B^h / 2 >= beta / 2, under which the one correction makes s
// the exact root (the Karatsuba square root's theorem).
void NormalizedSqrtRem(const int64_t* m, std::size_t n, int64_t base, TInteger& s, TInteger& r) {
    if (n <= 2) {
        BasecaseSqrtRem(Value(m, 2 * n, base), s, r);
        return;
    }
    const std::size_t l = n / 2, h = n - l;
    TInteger rootHigh, remHigh;
    NormalizedSqrtRem(m + 2 * l, h, base, rootHigh, remHigh);
    TInteger numerator = remHigh;
    ShiftUp(numerator, l);
    numerator.Add(FromLimbs(m + l, l));
    TInteger twice = rootHigh;
    twice.Add(rootHigh);
    TInteger q, u;
    DivRem(numerator, twice, q, u);
    s = rootHigh;
    ShiftUp(s, l);
    s.Add(q);
    r = u;
    ShiftUp(r, l);
    r.Add(FromLimbs(m, l));
    q.Square();
    q.Sign = -q.Sign;
    r.Add(q);
    if (r.Sign < 0) {
        r.Add(s);
        r.Add(s);
        r.Add(TInteger(-1));
        s.Add(TInteger(-1));
    }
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
        BasecaseSqrtRem(m.IsZero() ? 0 : Value(m.fDigits.data(), limbs, base), s, rest);
        if (r != nullptr) *r = rest;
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
    TInteger normalized = m;
    if (c > 1) normalized.Multiply(static_cast<int64_t>(c * c));
    normalized.fDigits.resize(2 * n, 0);
    assert(normalized.fDigits[2 * n - 1] >= base / 4);
    TInteger root;
    NormalizedSqrtRem(normalized.fDigits.data(), n, base, root, rest);
    if (c == 1) {
        s = root;
        if (r != nullptr) *r = rest;
        return;
    }
    TInteger divisor(static_cast<int64_t>(c)), remainder;
    DivRem(root, divisor, s, remainder);
    if (r == nullptr) return;
    TInteger square2 = s;  // r = m - s^2
    square2.Square();
    *r = m;
    square2.Sign = -square2.Sign;
    r->Add(square2);
}

}  // namespace zorvan
