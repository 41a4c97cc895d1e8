// Limb kernels on plain spans: add, subtract, the schoolbook and packed-word products and squares, and the
// choice between them.
//
// A limb span holds an unsigned magnitude, least significant limb first, in a power-of-ten base
// `base` from 10 to 1000000; the add and subtract kernels, the Karatsuba kernels and the word
// kernels also take packed words in base 10^15, 10^16 or 10^18 (a "word base", above 1000000),
// and the Karatsuba kernels take only those. "Normalized" means every limb lies in 0 .. base-1;
// leading zero limbs are allowed. Output spans never overlap input spans unless a kernel says so.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "integer/digit_count.h"

// Marks a kernel built twice on x86-64 with GCC, for AVX2 and for any x86-64, the one to run
// picked when the program is loaded. Not under ThreadSanitizer: the pickers run before its
// runtime is up, so there the kernel is built once, for any x86-64.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && !defined(__SANITIZE_THREAD__)
#define ZORVAN_AVX2_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define ZORVAN_AVX2_CLONES
#endif

namespace zorvan {

using LimbSpan = std::span<int64_t>;
using ConstLimbSpan = std::span<const int64_t>;

// Number of limbs of `a` without its leading zero limbs (0 for an all-zero span).
std::size_t LimbsTrimmedLength(ConstLimbSpan a);

// +1, 0, -1 comparing the magnitudes of two normalized spans of any lengths.
int LimbsCompare(ConstLimbSpan a, ConstLimbSpan b);

// dst += src, carry propagated through all of dst. Needs dst.size() >= src.size(), both
// normalized; dst may be src itself. Returns the carry out of dst's top (0 or 1).
int64_t LimbsAddInto(LimbSpan dst, ConstLimbSpan src, int64_t base);

// dst -= src, borrow propagated through all of dst. Needs dst.size() >= src.size(), both
// normalized. Returns the borrow out of dst's top (0 or 1; 1 means src was larger).
int64_t LimbsSubInto(LimbSpan dst, ConstLimbSpan src, int64_t base);

// row[j] += b[j] * factor for j < n, without carries (the caller keeps the sums in range). b's
// limbs and the factor are below 2^32; row and b do not overlap.
void LimbsAddRowProduct(int64_t* row, const int64_t* b, std::size_t n, uint32_t factor);

// out := a * b, lazy-carry schoolbook: a running limb sum is reduced only once it reaches
// kLazyCarryBound, and one final pass normalizes every limb. Needs out.size() == a.size() +
// b.size(), a and b non-empty with limbs below base (a and b may be the same span). Returns the
// carry out of the top limb, which is 0 for normalized inputs.
int64_t LimbsMulBasecase(LimbSpan out, ConstLimbSpan a, ConstLimbSpan b, int64_t base);

// out := a * a, schoolbook with each cross product computed once and doubled, lazy carries.
// Needs out.size() == 2 * a.size(), a non-empty with limbs below base. Returns the carry out of
// the top limb (0 for normalized input).
int64_t LimbsSqrBasecase(LimbSpan out, ConstLimbSpan a, int64_t base);

// Limbs of scratch the Karatsuba kernels need for operands of at most n words.
std::size_t LimbsKaratsubaScratch(std::size_t n);

// out := a * b for words of the word base `base`, by Karatsuba splitting down to `threshold` words
// (raised to at least kKaratsubaMinThreshold, lowered to at most kPackedBasecaseMaxShorter + 1),
// then the word schoolbook. Needs a, b non-empty and normalized, out.size() == a.size() + b.size(),
// scratch.size() >= LimbsKaratsubaScratch(max size); out and scratch overlap nothing else. The
// result is normalized and exactly the schoolbook one.
void LimbsMulKaratsuba(LimbSpan out, ConstLimbSpan a, ConstLimbSpan b, LimbSpan scratch, int64_t base,
                       std::size_t threshold);

// out := a * a alike, then the word schoolbook square. Needs out.size() == 2 * a.size(),
// scratch.size() >= LimbsKaratsubaScratch(a.size()).
void LimbsSqrKaratsuba(LimbSpan out, ConstLimbSpan a, LimbSpan scratch, int64_t base, std::size_t threshold);

// Packing: LimbsPerWord(base) limbs of base `base` (10 .. 1000000) go in one word of base
// LimbsWordBase(base) = base^LimbsPerWord(base), which is 10^15, 10^16 or 10^18.
inline std::size_t LimbsPerWord(int64_t base) {
    if (base == 1000000) return 3;  // the engine's usual base
    return static_cast<std::size_t>(18 / BasePowerOf(static_cast<int32_t>(base)));
}
int64_t LimbsWordBase(int64_t base);
// Words needed for n limbs.
inline std::size_t LimbsPackedLength(std::size_t n, int64_t base) {
    const std::size_t k = LimbsPerWord(base);
    return (n + k - 1) / k;
}
// words := limbs packed (the top word takes what is left); words.size() == LimbsPackedLength.
void LimbsPack(LimbSpan words, ConstLimbSpan limbs, int64_t base);
// limbs := the words unpacked, cut or zero-filled to limbs.size(); what is cut must be zero.
void LimbsUnpack(LimbSpan limbs, ConstLimbSpan words, int64_t base);

// out := a * b for words of base wordBase, schoolbook by columns with 128-bit sums. Needs
// out.size() == a.size() + b.size(), both non-empty and normalized, the shorter at most
// kPackedBasecaseMaxShorter words. Normalized result.
void LimbsMulWords(LimbSpan out, ConstLimbSpan a, ConstLimbSpan b, int64_t wordBase);
// out := a * a alike, each cross product once, doubled. Needs out.size() == 2 * a.size().
void LimbsSqrWords(LimbSpan out, ConstLimbSpan a, int64_t wordBase);

// Limbs of scratch LimbsMulPacked needs for na x nb limbs (LimbsSqrPacked: na = nb).
std::size_t LimbsPackedScratch(std::size_t na, std::size_t nb, int64_t base);
// out := a * b through packed words: pack, Karatsuba on the words down to `threshold` words, the
// word schoolbook, unpack. Needs a and b non-empty and normalized in base `base` (10 .. 1000000),
// out.size() == a.size() + b.size(), scratch.size() >= LimbsPackedScratch. Exactly the schoolbook
// product, normalized.
void LimbsMulPacked(LimbSpan out, ConstLimbSpan a, ConstLimbSpan b, LimbSpan scratch, int64_t base,
                    std::size_t threshold);
// out := a * a alike. Needs out.size() == 2 * a.size().
void LimbsSqrPacked(LimbSpan out, ConstLimbSpan a, LimbSpan scratch, int64_t base, std::size_t threshold);

// Exact division: q := floor(a B^shift / d), r := a B^shift - q d, by schoolbook long division on
// lazy limbs with a floating-point estimate of each quotient limb (integer/divide.cpp). Fits: the
// base is 10^4 .. 10^6 and d has at most kDivRemMaxLimbs limbs. Needs a and d non-empty and
// normalized, d's top limb non-zero, a.size() + shift >= d.size(), q.size() == a.size() + shift -
// d.size() + 1 (the top limb may come out 0), r.size() == d.size() or r empty (no remainder
// asked for: it is then formed only where the quotient's last correction needs it), scratch.size()
// >= LimbsDivRemScratch(a.size(), shift); q, r and scratch overlap nothing else.
bool LimbsDivRemFits(std::size_t nd, int64_t base);
std::size_t LimbsDivRemScratch(std::size_t na, std::size_t shift);
void LimbsDivRem(LimbSpan q, LimbSpan r, ConstLimbSpan a, std::size_t shift, ConstLimbSpan d,
                 LimbSpan scratch, int64_t base);

// The transform product on packed words: the operands packed as for LimbsMulPacked, three
// transforms modulo 62-bit primes per operand. Fits: the product's words are at most
// kWordNttMaxLength. Pays: expected to beat Karatsuba on words for na x nb limbs (SqrPays: for the
// square of n limbs; thresholds.h).
bool LimbsWordNttFits(std::size_t na, std::size_t nb, int64_t base);
bool LimbsWordNttPays(std::size_t na, std::size_t nb, int64_t base);
bool LimbsWordNttSqrPays(std::size_t n, int64_t base);

// out := a * b by the word transforms; exactly the schoolbook product, normalized. Needs a, b
// non-empty with limbs below base (10 .. 1000000), out.size() == a.size() + b.size(),
// LimbsWordNttFits.
void LimbsMulWordNtt(LimbSpan out, ConstLimbSpan a, ConstLimbSpan b, int64_t base);

// out := a * a by the word transforms (one forward transform per prime). Needs out.size() == 2 * a.size().
void LimbsSqrWordNtt(LimbSpan out, ConstLimbSpan a, int64_t base);

// out := a * b by the kernel the lengths choose (integer/product.cpp): the word transform where it
// pays, Karatsuba on packed words from kPackedMulThreshold limbs of the shorter operand, else the
// limb schoolbook. Needs a and b non-empty with limbs below base (10 .. 1000000), out.size() ==
// a.size() + b.size(); the packed kernels need them normalized. Returns the carry out of the top
// limb (0 for normalized inputs). Takes one scratch pad for Karatsuba.
int64_t LimbsMul(LimbSpan out, ConstLimbSpan a, ConstLimbSpan b, int64_t base);
// out := a * a alike, from kPackedSqrThreshold limbs on packed words. Needs out.size() == 2 * a.size().
int64_t LimbsSqr(LimbSpan out, ConstLimbSpan a, int64_t base);

}  // namespace zorvan
