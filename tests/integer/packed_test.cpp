// Tests of the packed-word product and square kernels against the limb schoolbook, in every base.
#include <algorithm>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "integer/limbs.h"
#include "integer/thresholds.h"
#include "integer_helpers.h"
#include "support/test_support.h"
#include "support/threshold_lengths.h"

namespace zorvan::testing {
namespace {

using PackedTest = EngineTest;
using PackedIntegerTest = BaseRestoringTest;

// A negative value cannot be a limb, which lies in 0 .. base - 1, so a stray result limb written
// here always shows.
constexpr int64_t kGuard = -123456789;  // written after each output and scratch area
constexpr int64_t kBases[] = {10, 100, 1000, 10000, 100000, 1000000};

// out := a * b by LimbsMulPacked, checking the guards after the output and the scratch.
std::vector<int64_t> PackedProduct(const std::vector<int64_t>& a, const std::vector<int64_t>& b, int64_t base,
                                   size_t threshold, bool square) {
    const size_t size = a.size() + b.size();
    // The whole buffer starts as kGuard, not only its last element: a limb the kernel fails to
    // write stays negative and breaks the comparison later, and a kernel that counted on a zeroed
    // output would be caught too.
    std::vector<int64_t> out(size + 1, kGuard);
    // The scratch gets exactly the size the library asks for, filled with a non-zero pattern, so
    // neither a larger need nor a reliance on zeroed scratch goes unnoticed.
    const size_t scratchSize = LimbsPackedScratch(a.size(), b.size(), base);
    std::vector<int64_t> scratch(scratchSize + 1, kGuard);
    const LimbSpan o = LimbSpan(out).first(size);
    const LimbSpan s = LimbSpan(scratch).first(scratchSize);
    // For a square, b only gives the sizes above, so callers pass a twice to get an output of 2 *
    // a.size() limbs.
    if (square) {
        LimbsSqrPacked(o, a, s, base, threshold);
    } else {
        LimbsMulPacked(o, a, b, s, base, threshold);
    }
    // EXPECT and not ASSERT, because GoogleTest's fatal assertions return without a value and this
    // function returns a vector.
    EXPECT_EQ(out.back(), kGuard) << "wrote past the product";
    EXPECT_EQ(scratch.back(), kGuard) << "wrote past the scratch";
    // Dropping the guard leaves exactly a.size() + b.size() limbs, leading zeros included, the
    // form the callers compare with.
    out.pop_back();
    return out;
}

// Limb counts that give whole and partial top words, at and around each word threshold.
std::vector<size_t> LimbCounts(int64_t base, size_t threshold) {
    const size_t k = LimbsPerWord(base);
    // Around a single word: one limb short of it, exactly full, and one limb into a second word.
    // Small k repeats a count (k = 3 gives 2 twice), which costs time but changes nothing.
    std::vector<size_t> counts = {1, 2, k - 1, k, k + 1};
    // With k = 3 and threshold 4 the word counts are 3, 4, 5 and 9, giving 8 to 16 and 26 to 28
    // limbs. The last count is long enough that its halves of 4 and 5 words are still not below
    // the threshold.
    for (size_t words : {threshold - 1, threshold, threshold + 1, 2 * threshold + 1}) {
        for (size_t n : {words * k - 1, words * k, words * k + 1}) counts.push_back(n);
    }
    return counts;
}

TEST_F(PackedTest, PackedProductsAndSquaresEqualTheSchoolbookInEveryBase) {
    const unsigned seed = TestSeed(60);
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937_64 rng(seed);
    for (int64_t base : kBases) {
        // The threshold is an argument of the kernels, so small values bring short operands to
        // both sides of it, where the quadratic reference is still quick.
        for (size_t threshold : {size_t{4}, size_t{7}}) {
            const std::vector<size_t> counts = LimbCounts(base, threshold);
            for (size_t na : counts) {
                // The last choice, na itself, makes the square check below run for every count.
                // The drawn one may exceed na, so the longer operand can also come second.
                for (size_t nb : {size_t{1}, counts[rng() % counts.size()], na / 2 + 1, na}) {
                    SCOPED_TRACE("base " + std::to_string(base) + " threshold " + std::to_string(threshold) +
                                 " sizes " + std::to_string(na) + "x" + std::to_string(nb));
                    const auto a = RandomLimbs(rng, na, base);
                    const auto b = RandomLimbs(rng, nb, base);
                    std::vector<int64_t> expected(na + nb);
                    ASSERT_EQ(LimbsMulBasecase(expected, a, b, base), 0);
                    ASSERT_EQ(PackedProduct(a, b, base, threshold, false), expected);
                    // The square is held against the schoolbook a * a and not against the packed
                    // product, so an error common to both packed kernels would still show.
                    if (na == nb) {
                        std::vector<int64_t> expectedSquare(2 * na);
                        ASSERT_EQ(LimbsMulBasecase(expectedSquare, a, a, base), 0);
                        ASSERT_EQ(PackedProduct(a, a, base, threshold, true), expectedSquare);
                    }
                }
            }
        }
    }
}

// The word schoolbook at its longest: columns of kPackedBasecaseMaxShorter products of the largest
// words, the case its 127-bit column bound is for, in each word base.
TEST_F(PackedTest, WordSchoolbookIsExactAtItsLongestColumnsOfLargestWords) {
    const unsigned seed = TestSeed(61);
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937_64 rng(seed);
    for (int64_t base : {int64_t{100000}, int64_t{10000}, int64_t{1000000}}) {
        const size_t k = LimbsPerWord(base);
        const size_t m = kPackedBasecaseMaxShorter;
        // The equal shape has just one column of m products; 3m + 5 by m has 2m + 6 of them in a
        // row, so full columns also meet the carry from a full one. The last shape has a single
        // product in each column.
        for (auto [na, nb] : {std::pair{m, m}, std::pair{3 * m + 5, m}, std::pair{m, size_t{1}}}) {
            for (bool allNines : {true, false}) {
                SCOPED_TRACE("base " + std::to_string(base) + " words " + std::to_string(na) + "x" +
                             std::to_string(nb) + (allNines ? " all nines" : ""));
                std::vector<int64_t> a = RandomLimbs(rng, na * k, base), b = RandomLimbs(rng, nb * k, base);
                // Limbs of base - 1 pack into words of the word base less one: in base 1000000,
                // three limbs 999999 make 10^18 - 1.
                if (allNines) {
                    std::fill(a.begin(), a.end(), base - 1);
                    std::fill(b.begin(), b.end(), base - 1);
                }
                std::vector<int64_t> wa(na), wb(nb);
                // Both lengths are whole multiples of k, so the limbs fill na and nb words
                // exactly, with no partial top word.
                LimbsPack(wa, a, base);
                LimbsPack(wb, b, base);
                std::vector<int64_t> words(na + nb + 1, kGuard);
                LimbsMulWords(LimbSpan(words).first(na + nb), wa, wb, LimbsWordBase(base));
                ASSERT_EQ(words.back(), kGuard);
                words.pop_back();
                std::vector<int64_t> product((na + nb) * k), expected((na + nb) * k);
                // The words are turned back into limbs because the reference works in limbs; na +
                // nb words give (na + nb) * k of them.
                LimbsUnpack(product, words, base);
                ASSERT_EQ(LimbsMulBasecase(expected, a, b, base), 0);
                ASSERT_EQ(product, expected);
                if (na == nb) {
                    std::vector<int64_t> squareWords(2 * na + 1, kGuard);
                    LimbsSqrWords(LimbSpan(squareWords).first(2 * na), wa, LimbsWordBase(base));
                    ASSERT_EQ(squareWords.back(), kGuard);
                    squareWords.pop_back();
                    std::vector<int64_t> square(2 * na * k), expectedSquare(2 * na * k);
                    LimbsUnpack(square, squareWords, base);
                    ASSERT_EQ(LimbsMulBasecase(expectedSquare, a, a, base), 0);
                    ASSERT_EQ(square, expectedSquare);
                }
            }
        }
    }
}

// TInteger::Multiply and Square choose their kernel by length alone: on both sides of each switch-over
// (the packed product, Karatsuba on words, the word schoolbook's limit) and at lengths drawn
// between them, in three bases, the result is the limb schoolbook's with the right Sign.
TEST_F(PackedIntegerTest, IntegerProductsAroundThePackedThresholdsMatchTheSchoolbook) {
    const unsigned seed = TestSeed(62);
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937_64 rng(seed);
    for (int32_t base : {10, 1000, 1000000}) {
        // Multiply and Square take no base argument, so the global base must be set before the
        // integers are built and used, and must match the one passed to the limb kernels below.
        SetBaseVal(base);
        const auto k = static_cast<int64_t>(LimbsPerWord(base));
        // All sizes are in limbs: the first two thresholds already are, while the other three
        // count words and are multiplied by k.
        const std::initializer_list<int64_t> sizes = {static_cast<int64_t>(kPackedMulThreshold),
                                                      static_cast<int64_t>(kPackedSqrThreshold),
                                                      static_cast<int64_t>(kPackedKaratsubaMulThreshold) * k,
                                                      static_cast<int64_t>(kPackedKaratsubaSqrThreshold) * k,
                                                      static_cast<int64_t>(kPackedBasecaseMaxShorter) * k};
        std::vector<int64_t> lengths = LengthsAround(sizes, 2);
        for (int draw = 0; draw < 6; ++draw) lengths.push_back(DrawLength(rng, sizes));
        for (int64_t length : lengths) {
            const auto n = static_cast<size_t>(length);
            // The fixed lengths hold one operand just below and at the packed threshold whatever n
            // is; the other two scale with n.
            for (size_t m : {kPackedMulThreshold - 1, kPackedMulThreshold, n / 2 + 1, n}) {
                SCOPED_TRACE("base " + std::to_string(base) + " limbs " + std::to_string(n) + "x" +
                             std::to_string(m));
                // Both operands are negative, so a product that merely kept the receiver's Sign
                // would fail the check for 1.
                TInteger x = FromLimbs(RandomLimbs(rng, n, base), -1);
                TInteger y = FromLimbs(RandomLimbs(rng, m, base), -1);
                // A non-zero top limb makes the operand really n limbs long. In base 10, rng() % 9
                // is 0 to 8, so the limb is 1 to 9.
                x.fDigits.back() = 1 + static_cast<int64_t>(rng() % static_cast<uint64_t>(base - 1));
                y.fDigits.back() = 1 + static_cast<int64_t>(rng() % static_cast<uint64_t>(base - 1));
                std::vector<int64_t> expected(n + m), expectedSquare(2 * n);
                ASSERT_EQ(LimbsMulBasecase(expected, x.fDigits, y.fDigits, base), 0);
                ASSERT_EQ(LimbsMulBasecase(expectedSquare, x.fDigits, x.fDigits, base), 0);
                TInteger product = x, square = x;
                product.Multiply(y);
                square.Square();
                ASSERT_TRUE(product.CheckInvariants());
                ASSERT_TRUE(square.CheckInvariants());
                // The schoolbook fills all n + m limbs, but an integer holds no leading zeros: in
                // base 10, 2 * 3 gives the limbs 6, 0, trimmed to 6. Without this, equal values
                // would compare as different.
                TrimLimbs(expected);
                TrimLimbs(expectedSquare);
                EXPECT_EQ(product.fDigits, expected);
                EXPECT_EQ(product.Sign, 1);
                EXPECT_EQ(square.fDigits, expectedSquare);
                EXPECT_EQ(square.Sign, 1);
                // The receiver as its own argument.
                TInteger self = x;
                // Here the argument's limbs are the ones the result replaces, so writing it before
                // the operand has been fully read would spoil the product.
                self.Multiply(self);
                EXPECT_EQ(self.fDigits, expectedSquare);
            }
        }
    }
}

}  // namespace
}  // namespace zorvan::testing
