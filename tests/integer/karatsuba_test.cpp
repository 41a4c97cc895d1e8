// Tests of the Karatsuba product and square kernels on packed words against the limb schoolbook.
#include <algorithm>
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

using KaratsubaTest = EngineTest;

// Runs the Karatsuba product and square kernels on random and extreme limbs and compares their
// output with that of the schoolbook kernels. Two tests pass small thresholds themselves, so that
// short operands already reach the recursion, and put a guard limb behind the output and the
// scratch. Another takes long operands through both methods, and the last goes through TInteger,
// where the engine's own thresholds decide. Each test draws its operands from one generator whose
// seed stands in the trace, so the limbs of a failing case depend on the seed and on the order of
// the loops.
constexpr int64_t kGuard = -123456789;  // written after each output and scratch area

// Limb bases whose words are 10^18, 10^16 and 10^15.
constexpr int64_t kLimbBases[] = {1000000, 10000, 100000};

// a * b (a * a for a square) by Karatsuba on the packed words of a and b, limbs of `base` that fill
// whole words, unpacked; checks the guards after the product and after the scratch the kernel
// says it needs.
std::vector<int64_t> KaratsubaProduct(const std::vector<int64_t>& a, const std::vector<int64_t>& b,
                                      int64_t base, size_t threshold, bool square) {
    std::vector<int64_t> wa(LimbsPackedLength(a.size(), base)), wb(LimbsPackedLength(b.size(), base));
    LimbsPack(wa, a, base);
    LimbsPack(wb, b, base);
    const size_t size = wa.size() + (square ? wa.size() : wb.size());
    std::vector<int64_t> words(size + 1, kGuard);
    const size_t scratchSize = LimbsKaratsubaScratch(std::max(wa.size(), square ? wa.size() : wb.size()));
    std::vector<int64_t> scratch(scratchSize + 1, kGuard);
    const LimbSpan out = LimbSpan(words).first(size);
    const LimbSpan s = LimbSpan(scratch).first(scratchSize);
    if (square) {
        LimbsSqrKaratsuba(out, wa, s, LimbsWordBase(base), threshold);
    } else {
        LimbsMulKaratsuba(out, wa, wb, s, LimbsWordBase(base), threshold);
    }
    EXPECT_EQ(words.back(), kGuard) << "wrote past the product";
    EXPECT_EQ(scratch.back(), kGuard) << "wrote past the scratch";
    words.pop_back();
    std::vector<int64_t> limbs(a.size() + (square ? a.size() : b.size()));
    LimbsUnpack(limbs, words, base);
    return limbs;
}

std::vector<int64_t> Schoolbook(const std::vector<int64_t>& a, const std::vector<int64_t>& b, int64_t base) {
    std::vector<int64_t> out(a.size() + b.size());
    EXPECT_EQ(LimbsMulBasecase(out, a, b, base), 0);
    return out;
}

// Requested thresholds: below the smallest the kernels accept (raised to it), small ones, and the
// engine's own.
constexpr size_t kThresholds[] = {1, kKaratsubaMinThreshold, 5, 17, kPackedKaratsubaMulThreshold};

TEST_F(KaratsubaTest, ProductsAndSquaresEqualTheSchoolbookAcrossThresholds) {
    const unsigned seed = TestSeed(48);
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937_64 rng(seed);
    for (int64_t base : kLimbBases) {
        const size_t k = LimbsPerWord(base);
        for (size_t threshold : kThresholds) {
            const auto leaf = static_cast<int64_t>(std::max(threshold, kKaratsubaMinThreshold));
            // Words of the longer operand at, below and above each split level, and of the shorter
            // one from a single word to the longer one's length.
            for (int64_t na : LengthsAround({leaf, 2 * leaf, 4 * leaf + 3}, 1)) {
                const auto nw = static_cast<size_t>(na);
                for (size_t nb : {size_t{1}, static_cast<size_t>(leaf) - 1, static_cast<size_t>(leaf), nw / 2,
                                  nw / 2 + 1, nw - 1, nw}) {
                    if (nb < 1) continue;
                    SCOPED_TRACE("base " + std::to_string(base) + " threshold " + std::to_string(threshold) +
                                 " words " + std::to_string(nw) + "x" + std::to_string(nb));
                    const auto a = RandomLimbs(rng, nw * k, base);
                    const auto b = RandomLimbs(rng, nb * k, base);
                    ASSERT_EQ(KaratsubaProduct(a, b, base, threshold, false), Schoolbook(a, b, base));
                    if (nb == nw) {
                        const std::vector<int64_t> expected = Schoolbook(a, a, base);
                        ASSERT_EQ(KaratsubaProduct(a, a, base, threshold, true), expected);
                        std::vector<int64_t> square(2 * a.size());
                        ASSERT_EQ(LimbsSqrBasecase(square, a, base), 0);
                        ASSERT_EQ(square, expected);
                    }
                }
            }
        }
    }
}

// A threshold above the word schoolbook's column bound is lowered to it: every word all nines, the
// shorter operand longer than the bound, would overflow the schoolbook's columns otherwise.
TEST_F(KaratsubaTest, ThresholdsAboveTheWordSchoolbookLimitAreLowered) {
    const int64_t base = 1000000;
    const size_t k = LimbsPerWord(base);
    const auto limit = static_cast<int64_t>(kPackedBasecaseMaxShorter);
    for (int64_t n : LengthsAround({limit, 3 * limit}, 1)) {
        SCOPED_TRACE("words " + std::to_string(n));
        const std::vector<int64_t> a(static_cast<size_t>(n) * k, base - 1);
        ASSERT_EQ(KaratsubaProduct(a, a, base, 4 * kPackedBasecaseMaxShorter, false), Schoolbook(a, a, base));
        ASSERT_EQ(KaratsubaProduct(a, a, base, 4 * kPackedBasecaseMaxShorter, true), Schoolbook(a, a, base));
    }
}

// Long schoolbook products reduce their running sums every few hundred rows in base 1000000;
// Karatsuba on words down to tiny pieces never does, so the two must agree across many reductions.
TEST_F(KaratsubaTest, LongSchoolbookProductsStayExactAcrossLazyCarryReductions) {
    const unsigned seed = TestSeed(51);
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937_64 rng(seed);
    const int64_t base = 1000000;
    const std::pair<size_t, size_t> sizes[] = {{700, 700}, {1500, 3}, {3, 1500}, {999, 998}, {290, 285}};
    for (auto [na, nb] : sizes) {
        for (bool allNines : {true, false}) {
            SCOPED_TRACE(std::to_string(na) + "x" + std::to_string(nb) +
                         (allNines ? " all nines" : " random"));
            std::vector<int64_t> a = RandomLimbs(rng, na, base), b = RandomLimbs(rng, nb, base);
            if (allNines) {
                std::fill(a.begin(), a.end(), base - 1);
                std::fill(b.begin(), b.end(), base - 1);
            }
            const std::vector<int64_t> schoolbook = Schoolbook(a, b, base);
            std::vector<int64_t> packed(na + nb);
            std::vector<int64_t> scratch(LimbsPackedScratch(na, nb, base));
            LimbsMulPacked(packed, a, b, scratch, base, 4);
            ASSERT_EQ(schoolbook, packed);
            if (na == nb) {
                std::vector<int64_t> square(2 * na), packedSquare(2 * na);
                ASSERT_EQ(LimbsSqrBasecase(square, a, base), 0);
                LimbsSqrPacked(packedSquare, a, scratch, base, 4);
                ASSERT_EQ(square, packedSquare);
            }
        }
    }
}

}  // namespace
}  // namespace zorvan::testing
