// Karatsuba multiplication and squaring on packed words, above the thresholds of thresholds.h.
//
// With a = a1*B^m + a0 and b = b1*B^m + b0 (m = half the longer operand, rounded down):
//   a*b = z2*B^2m + z1*B^m + z0,  z0 = a0*b0,  z2 = a1*b1,
//   z1 = a0*b1 + a1*b0 = z0 + z2 - (a1 - a0)(b1 - b0),
// where the middle product is taken of the magnitudes |a1 - a0| and |b1 - b0| (no longer than
// the halves) and its sign decides whether it is added or subtracted. Every intermediate is a
// non-negative normalized span: sums and differences carry and borrow by comparison with the
// base, so no limb leaves 0 .. base-1 and nothing can overflow.
#include <algorithm>
#include <cassert>
#include <cstdint>

#include "integer/limbs.h"
#include "integer/thresholds.h"

namespace zorvan {
namespace {

// Limbs of the longer half of an operand of n limbs split at n / 2.
std::size_t HalfLimbs(std::size_t n) { return n - n / 2; }

// dst := |x - y| with dst.size() == max(x.size(), y.size()); returns +1 when x >= y, else -1.
int DifferenceInto(LimbSpan dst, ConstLimbSpan x, ConstLimbSpan y, int64_t base) {
    const int sign = LimbsCompare(x, y) >= 0 ? 1 : -1;
    if (sign < 0) std::swap(x, y);
    std::copy(x.begin(), x.end(), dst.begin());
    std::fill(dst.begin() + static_cast<std::ptrdiff_t>(x.size()), dst.end(), 0);
    [[maybe_unused]] const int64_t borrow = LimbsSubInto(dst, y.first(LimbsTrimmedLength(y)), base);
    assert(borrow == 0);
    return sign;
}

// dst := x + y where dst has more limbs than x and y (so the carry fits).
void SumInto(LimbSpan dst, ConstLimbSpan x, ConstLimbSpan y, int64_t base) {
    if (x.size() < y.size()) std::swap(x, y);
    std::copy(x.begin(), x.end(), dst.begin());
    std::fill(dst.begin() + static_cast<std::ptrdiff_t>(x.size()), dst.end(), 0);
    [[maybe_unused]] const int64_t carry = LimbsAddInto(dst, y, base);
    assert(carry == 0);
}

// dst -= z where the value of z is known not to exceed dst's.
void SubtractKnownSmaller(LimbSpan dst, ConstLimbSpan z, int64_t base) {
    const std::size_t nz = LimbsTrimmedLength(z);
    assert(nz <= dst.size());
    [[maybe_unused]] const int64_t borrow = LimbsSubInto(dst, z.first(nz), base);
    assert(borrow == 0);
}

// dst += z where the sum is known to fit dst.
void AddKnownFitting(LimbSpan dst, ConstLimbSpan z, int64_t base) {
    const std::size_t nz = LimbsTrimmedLength(z);
    assert(nz <= dst.size());
    [[maybe_unused]] const int64_t carry = LimbsAddInto(dst, z.first(nz), base);
    assert(carry == 0);
}

}  // namespace

// The balanced split of an n-limb operand needs the two half differences (2h limbs, h =
// HalfLimbs(n)), their product (2h) and z0 + z2 (2h + 1), plus what the middle product needs; the
// outer products and the unbalanced split need no more. The bound grows with n, so it serves
// every smaller call too.
std::size_t LimbsKaratsubaScratch(std::size_t n) {
    std::size_t total = 0;
    while (n >= kKaratsubaMinThreshold) {
        const std::size_t h = HalfLimbs(n);
        total += 6 * h + 1;
        n = h;
    }
    return total;
}

namespace {

// out[m ..] += z0 + z2 - sign * middle, where z0 and z2 are the outer products already in out
// and the sum is known to fit (it is z1 = a0*b1 + a1*b0 >= 0).
void AddMiddleTerm(LimbSpan out, std::size_t m, ConstLimbSpan z0, ConstLimbSpan z2, ConstLimbSpan middle,
                   int sign, LimbSpan sum, int64_t base) {
    SumInto(sum, z0.first(std::max<std::size_t>(LimbsTrimmedLength(z0), 1)),
            z2.first(std::max<std::size_t>(LimbsTrimmedLength(z2), 1)), base);
    if (sign > 0) {
        SubtractKnownSmaller(sum, middle, base);
    } else {
        [[maybe_unused]] const int64_t carry =
            LimbsAddInto(sum, middle.first(LimbsTrimmedLength(middle)), base);
        assert(carry == 0);
    }
    AddKnownFitting(out.subspan(m), sum, base);
}

// The split stops below the threshold, and while the word schoolbook can take the words. Every
// split operand has two words or more, so both halves are shorter than it.
static_assert(kKaratsubaMinThreshold >= 2);
std::size_t LeafThreshold(std::size_t threshold) {
    return std::min(std::max(threshold, kKaratsubaMinThreshold), kPackedBasecaseMaxShorter + 1);
}

}  // namespace

void LimbsMulKaratsuba(LimbSpan out, ConstLimbSpan a, ConstLimbSpan b, LimbSpan scratch, int64_t base,
                       std::size_t threshold) {
    if (a.size() < b.size()) std::swap(a, b);
    const std::size_t na = a.size();
    const std::size_t nb = b.size();
    assert(out.size() == na + nb && base > 1000000);
    threshold = LeafThreshold(threshold);
    if (nb < threshold) {
        LimbsMulWords(out, a, b, base);
        return;
    }
    if (na >= 2 * nb) {
        // Unbalanced: a in pieces of nb limbs, each piece times b added at its offset.
        std::fill(out.begin(), out.end(), 0);
        const LimbSpan piece = scratch.first(2 * nb);
        const LimbSpan rest = scratch.subspan(2 * nb);
        for (std::size_t offset = 0; offset < na; offset += nb) {
            const std::size_t length = std::min(nb, na - offset);
            const LimbSpan product = piece.first(length + nb);
            LimbsMulKaratsuba(product, a.subspan(offset, length), b, rest, base, threshold);
            AddKnownFitting(out.subspan(offset), product, base);
        }
        return;
    }
    // Balanced: na < 2 nb, so the split m = na / 2 leaves b1 at least one limb.
    const std::size_t m = na / 2;
    const ConstLimbSpan a0 = a.first(m), a1 = a.subspan(m);
    const ConstLimbSpan b0 = b.first(m), b1 = b.subspan(m);
    const LimbSpan z0 = out.first(2 * m);
    const LimbSpan z2 = out.subspan(2 * m);
    LimbsMulKaratsuba(z0, a0, b0, scratch, base, threshold);
    LimbsMulKaratsuba(z2, a1, b1, scratch, base, threshold);

    const std::size_t h = HalfLimbs(na);  // na - m, the longest half
    const LimbSpan da = scratch.first(h);
    const LimbSpan db = scratch.subspan(h, std::max(m, nb - m));
    const int sign = DifferenceInto(da, a1, a0, base) * DifferenceInto(db, b1, b0, base);
    const std::size_t la = std::max<std::size_t>(LimbsTrimmedLength(da), 1);
    const std::size_t lb = std::max<std::size_t>(LimbsTrimmedLength(db), 1);
    const LimbSpan middle = scratch.subspan(2 * h, la + lb);
    const LimbSpan sum = scratch.subspan(4 * h, 2 * h + 1);
    LimbsMulKaratsuba(middle, da.first(la), db.first(lb), scratch.subspan(6 * h + 1), base, threshold);
    // z1 = a0*b1 + a1*b0 < 2 * B^na fits above limb m of the na + nb limbs.
    AddMiddleTerm(out, m, z0, z2, middle, sign, sum, base);
}

void LimbsSqrKaratsuba(LimbSpan out, ConstLimbSpan a, LimbSpan scratch, int64_t base, std::size_t threshold) {
    const std::size_t n = a.size();
    assert(out.size() == 2 * n && base > 1000000);
    threshold = LeafThreshold(threshold);
    if (n < threshold) {
        LimbsSqrWords(out, a, base);
        return;
    }
    const std::size_t m = n / 2;
    const ConstLimbSpan a0 = a.first(m), a1 = a.subspan(m);
    const LimbSpan z0 = out.first(2 * m);
    const LimbSpan z2 = out.subspan(2 * m);
    LimbsSqrKaratsuba(z0, a0, scratch, base, threshold);
    LimbsSqrKaratsuba(z2, a1, scratch, base, threshold);

    const std::size_t h = HalfLimbs(n);
    const LimbSpan da = scratch.first(h);
    DifferenceInto(da, a1, a0, base);
    const std::size_t la = std::max<std::size_t>(LimbsTrimmedLength(da), 1);
    const LimbSpan middle = scratch.subspan(2 * h, 2 * la);
    const LimbSpan sum = scratch.subspan(4 * h, 2 * h + 1);
    LimbsSqrKaratsuba(middle, da.first(la), scratch.subspan(6 * h + 1), base, threshold);
    // z1 = 2 * a0 * a1 = z0 + z2 - (a1 - a0)^2 < 2 * B^n fits above limb m of the 2n limbs.
    AddMiddleTerm(out, m, z0, z2, middle, 1, sum, base);
}

}  // namespace zorvan
