// Tests of the high product: what it leaves out of the exact product is below its stated bound, in every
// base.
#include "integer/short_product.h"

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

using ShortProductTest = EngineTest;

constexpr int64_t kGuard = -123456789;  // written after the output

// Checks L <= a b < L + (m + 1) W^(t + 1) for L = LimbsMulHigh(a, b, t), L's limbs below word t
// zero, and L = a b for t = 0.
void ExpectWithinBound(const std::vector<int64_t>& a, const std::vector<int64_t>& b, size_t t, int64_t base) {
    SCOPED_TRACE("limbs " + std::to_string(a.size()) + "x" + std::to_string(b.size()) + " cut column " +
                 std::to_string(t));
    const size_t size = a.size() + b.size();
    std::vector<int64_t> high(size + 1, kGuard);
    LimbsMulHigh(LimbSpan(high).first(size), a, b, t, base);
    ASSERT_EQ(high.back(), kGuard) << "wrote past the product";
    high.pop_back();
    for (int64_t limb : high) ASSERT_TRUE(limb >= 0 && limb < base) << "not normalized";
    std::vector<int64_t> exact(size);
    ASSERT_EQ(LimbsMulBasecase(exact, a, b, base), 0);
    // exact - high >= 0 ...
    std::vector<int64_t> left = exact;
    ASSERT_EQ(LimbsSubInto(left, high, base), 0) << "the high product exceeds the exact one";
    if (t == 0) {
        EXPECT_EQ(high, exact);
        return;
    }
    const size_t k = LimbsPerWord(base);
    for (size_t i = 0; i < std::min(k * t, size); ++i)
        ASSERT_EQ(high[i], 0) << "limb " << i << " below the cut";
    // ... and below (m + 1) W^(t + 1): m + 1 as limbs at limb k (t + 1).
    const auto m = 1 + static_cast<int64_t>(
                           std::min(LimbsPackedLength(a.size(), base), LimbsPackedLength(b.size(), base)));
    std::vector<int64_t> bound(k * (t + 1), 0);
    for (int64_t v = m; v > 0; v /= base) bound.push_back(v % base);
    EXPECT_LT(LimbsCompare(left, bound), 0) << "more than the bound left out";
}

TEST_F(ShortProductTest, LeavesOutLessThanTheBoundInEveryBase) {
    const unsigned seed = TestSeed(70);
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937_64 rng(seed);
    for (int64_t base : {int64_t{10}, int64_t{1000}, int64_t{10000}, int64_t{100000}, int64_t{1000000}}) {
        SCOPED_TRACE("base " + std::to_string(base));
        const size_t k = LimbsPerWord(base);
        // Word counts below, at and above the schoolbook limit and the Karatsuba split of the full
        // parts, some deep enough for two splits.
        const auto s = static_cast<int64_t>(kShortProductBasecase);
        std::vector<size_t> words = {1, 2, 9, static_cast<size_t>(2 * s + 3)};
        for (int64_t w : LengthsAround({s, static_cast<int64_t>(kPackedKaratsubaMulThreshold)}, 1)) {
            words.push_back(static_cast<size_t>(w));
        }
        words.push_back(static_cast<size_t>(base == 1000000 ? 4 * s + 7 : DrawLength(rng, {s})));
        for (size_t wa : words) {
            for (size_t wb : {wa, wa / 2 + 1, words[rng() % words.size()]}) {
                const size_t na = std::max<size_t>(1, wa * k - rng() % 2);
                const size_t nb = std::max<size_t>(1, wb * k - rng() % k);
                const auto a = RandomLimbs(rng, na, base);
                const auto b = RandomLimbs(rng, nb, base);
                const size_t pa = LimbsPackedLength(na, base), pb = LimbsPackedLength(nb, base);
                const size_t cuts[] = {
                    0,           1,       std::min(pa, pb), std::max(pa, pb) - 1, (pa + pb) / 2,
                    pa + pb - 2, pa + pb, rng() % (pa + pb)};
                for (size_t t : cuts) ExpectWithinBound(a, b, t, base);
            }
        }
    }
}

// All nines: the largest column sums and the longest carries into the kept columns.
TEST_F(ShortProductTest, AllNinesAtTheSchoolbookLimit) {
    const int64_t base = 1000000;
    const size_t k = LimbsPerWord(base);
    for (size_t w : {kShortProductBasecase - 1, kPackedBasecaseMaxShorter, 3 * kShortProductBasecase}) {
        const std::vector<int64_t> a(w * k, base - 1);
        for (size_t t : {w - 1, w, w + 1, w + w / 2}) ExpectWithinBound(a, a, t, base);
    }
}

}  // namespace
}  // namespace zorvan::testing
