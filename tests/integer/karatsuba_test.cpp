// Tests of the Karatsuba product and square kernels against the schoolbook kernels.
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "integer/limbs.h"
#include "integer/thresholds.h"
#include "integer_helpers.h"
#include "support/test_support.h"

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

// Sizes at, below and above each threshold tried, plus unbalanced pairs.
std::vector<std::pair<size_t, size_t>> SizePairs(size_t threshold) {
    std::vector<std::pair<size_t, size_t>> pairs;
    // For threshold 4, a takes 3, 4, 5, 7, 8, 9 and 19. With a = 3 the list for b still holds 4
    // and 5, so the second operand can be the longer one. Repeated pairs stay in: a = 4 gives b =
    // 3 three times, and each time the caller draws new limbs.
    for (size_t a : {threshold - 1, threshold, threshold + 1, 2 * threshold - 1, 2 * threshold,
                     2 * threshold + 1, 4 * threshold + 3}) {
        for (size_t b : {size_t{1}, threshold - 1, threshold, threshold + 1, a / 2, a / 2 + 1, a - 1, a}) {
            // Drops empty operands, which a threshold of 2 would bring: a = 1 has a / 2 = 0 and a
            // - 1 = 0. From threshold 4 up nothing is dropped.
            if (b >= 1 && a >= 1) pairs.emplace_back(a, b);
        }
    }
    return pairs;
}

TEST_F(KaratsubaTest, ProductEqualsTheSchoolbookProductAcrossThresholdsAndBases) {
    const unsigned seed = TestSeed(48);
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937_64 rng(seed);
    for (int64_t base : {int64_t{10}, int64_t{1000}, int64_t{1000000}}) {
        for (size_t threshold : {size_t{4}, size_t{5}, size_t{8}, size_t{17}}) {
            for (auto [na, nb] : SizePairs(threshold)) {
                SCOPED_TRACE("base " + std::to_string(base) + " threshold " + std::to_string(threshold) +
                             " sizes " + std::to_string(na) + "x" + std::to_string(nb));
                const auto a = RandomLimbs(rng, na, base);
                const auto b = RandomLimbs(rng, nb, base);
                // A product of na by nb limbs is below base^(na + nb), so this length holds it: in
                // base 10, 999 * 99 = 98901 fills all five limbs. A smaller product leaves zero
                // limbs on top, and the comparison includes them.
                std::vector<int64_t> expected(na + nb);
                ASSERT_EQ(LimbsMulBasecase(expected, a, b, base), 0);

                // The whole buffer starts as the negative guard value, so a limb the kernel fails
                // to write also shows up, as a difference from expected.
                std::vector<int64_t> out(na + nb + 1, kGuard);
                // Sized by the longer operand, which may be b, as in the pair 3x5.
                const size_t scratchSize = LimbsKaratsubaScratch(std::max(na, nb));
                std::vector<int64_t> scratch(scratchSize + 1, kGuard);
                // The spans end just before the guards, so the kernel is given exactly the lengths
                // it is entitled to.
                LimbsMulKaratsuba(LimbSpan(out).first(na + nb), a, b, LimbSpan(scratch).first(scratchSize),
                                  base, threshold);
                ASSERT_EQ(out.back(), kGuard) << "wrote past the product";
                ASSERT_EQ(scratch.back(), kGuard) << "wrote past the scratch";
                out.pop_back();
                ASSERT_EQ(out, expected);
            }
        }
    }
}

TEST_F(KaratsubaTest, SquareEqualsTheSchoolbookSquareAcrossThresholdsAndBases) {
    const unsigned seed = TestSeed(49);
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937_64 rng(seed);
    for (int64_t base : {int64_t{10}, int64_t{100000}, int64_t{1000000}}) {
        for (size_t threshold : {size_t{4}, size_t{6}, size_t{16}}) {
            for (size_t n : {threshold - 1, threshold, threshold + 1, 2 * threshold - 1, 2 * threshold,
                             2 * threshold + 1, 5 * threshold + 3, 9 * threshold}) {
                SCOPED_TRACE("base " + std::to_string(base) + " threshold " + std::to_string(threshold) +
                             " size " + std::to_string(n));
                const auto a = RandomLimbs(rng, n, base);
                std::vector<int64_t> expected(2 * n);
                ASSERT_EQ(LimbsMulBasecase(expected, a, a, base), 0);
                std::vector<int64_t> schoolbook(2 * n);
                // The schoolbook square is first held against the general product a * a, so a
                // mismatch further down points at the Karatsuba square and not at its reference.
                ASSERT_EQ(LimbsSqrBasecase(schoolbook, a, base), 0);
                ASSERT_EQ(schoolbook, expected);

                std::vector<int64_t> out(2 * n + 1, kGuard);
                const size_t scratchSize = LimbsKaratsubaScratch(n);
                std::vector<int64_t> scratch(scratchSize + 1, kGuard);
                LimbsSqrKaratsuba(LimbSpan(out).first(2 * n), a, LimbSpan(scratch).first(scratchSize), base,
                                  threshold);
                ASSERT_EQ(out.back(), kGuard);
                ASSERT_EQ(scratch.back(), kGuard);
                out.pop_back();
                ASSERT_EQ(out, expected);
            }
        }
    }
}

// Long schoolbook products reduce their running sums every few hundred rows in base 1000000;
// Karatsuba down to tiny pieces never does, so the two must agree across many reductions.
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
                // The largest limbs give the largest column sums: one limb product is 999999 *
                // 999999 = 999998000001, and the middle column of 700x700 adds 700 of them.
                std::fill(a.begin(), a.end(), base - 1);
                std::fill(b.begin(), b.end(), base - 1);
            }
            std::vector<int64_t> schoolbook(na + nb), karatsuba(na + nb);
            std::vector<int64_t> scratch(LimbsKaratsubaScratch(std::max(na, nb)));
            ASSERT_EQ(LimbsMulBasecase(schoolbook, a, b, base), 0);
            LimbsMulKaratsuba(karatsuba, a, b, scratch, base, 4);
            ASSERT_EQ(schoolbook, karatsuba);
            if (na == nb) {
                std::vector<int64_t> square(2 * na), squareKaratsuba(2 * na);
                ASSERT_EQ(LimbsSqrBasecase(square, a, base), 0);
                // The scratch was sized for max(na, nb), which is na in this branch. It still
                // holds whatever the product left there, so the square must not count on zeroed
                // scratch.
                LimbsSqrKaratsuba(squareKaratsuba, a, scratch, base, 4);
                ASSERT_EQ(square, squareKaratsuba);
            }
        }
    }
}

// TInteger picks Karatsuba at its own thresholds; results must match the schoolbook kernels.
TEST_F(KaratsubaTest, IntegerProductsAroundTheEngineThresholdsMatchTheSchoolbook) {
    const unsigned seed = TestSeed(50);
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937_64 rng(seed);
    const int64_t base = BaseVal();
    for (size_t threshold : {kKaratsubaMulThreshold, kKaratsubaSqrThreshold}) {
        for (size_t n : {threshold - 1, threshold, threshold + 1, 3 * threshold + 1}) {
            for (size_t m : {threshold - 1, threshold, n}) {
                TInteger x = FromLimbs(RandomLimbs(rng, n, base), -1);
                TInteger y = FromLimbs(RandomLimbs(rng, m, base), 1);
                // The remainder is 0 .. base - 2, so the top limb becomes 1 .. base - 1. A zero
                // there would make the number shorter than n limbs and miss the threshold under
                // test. The expected products must be computed after this change.
                x.fDigits.back() = 1 + static_cast<int64_t>(rng() % static_cast<uint64_t>(base - 1));
                y.fDigits.back() = 1 + static_cast<int64_t>(rng() % static_cast<uint64_t>(base - 1));
                std::vector<int64_t> expected(n + m);
                LimbsMulBasecase(expected, x.fDigits, y.fDigits, base);
                std::vector<int64_t> expectedSquare(2 * n);
                LimbsSqrBasecase(expectedSquare, x.fDigits, base);

                TInteger product = x;
                product.Multiply(y);
                TInteger square = x;
                square.Square();
                ASSERT_TRUE(product.CheckInvariants());
                ASSERT_TRUE(square.CheckInvariants());
                // The kernels write n + m limbs, while TInteger keeps no zero limb on top: in base
                // 10, 12 * 34 = 408 is {8, 0, 4, 0} from the kernel and {8, 0, 4} here. Should the
                // result be longer than expected, the filler -1 matches no limb and the comparison
                // fails.
                expected.resize(product.fDigits.size(), -1);
                expectedSquare.resize(square.fDigits.size(), -1);
                EXPECT_EQ(product.fDigits, expected) << n << "x" << m;
                EXPECT_EQ(product.Sign, -1);
                EXPECT_EQ(square.fDigits, expectedSquare) << n;
                EXPECT_EQ(square.Sign, 1);
            }
        }
    }
}

}  // namespace
}  // namespace zorvan::testing
