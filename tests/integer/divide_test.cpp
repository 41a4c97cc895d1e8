// Tests of the long division: q d + r = a B^shift with 0 <= r < d and normalized limbs, which
// holds for the exact floor quotient alone, on random and adversarial operands in each base it takes.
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

using DivideTest = EngineTest;

constexpr int64_t kGuard = -987654321;  // written after each output

void ExpectExactDivision(const std::vector<int64_t>& a, size_t shift, const std::vector<int64_t>& d,
                         int64_t base) {
    SCOPED_TRACE("limbs " + std::to_string(a.size()) + "+" + std::to_string(shift) + " / " +
                 std::to_string(d.size()) + " base " + std::to_string(base));
    ASSERT_TRUE(LimbsDivRemFits(d.size(), base));
    const size_t nq = a.size() + shift - d.size() + 1;
    std::vector<int64_t> q(nq + 1, kGuard), r(d.size() + 1, kGuard);
    std::vector<int64_t> scratch(LimbsDivRemScratch(a.size(), shift));
    LimbsDivRem(LimbSpan(q).first(nq), LimbSpan(r).first(d.size()), a, shift, d, scratch, base);
    ASSERT_EQ(q.back(), kGuard) << "wrote past the quotient";
    ASSERT_EQ(r.back(), kGuard) << "wrote past the remainder";
    q.pop_back();
    r.pop_back();
    for (int64_t limb : q) ASSERT_TRUE(limb >= 0 && limb < base) << "quotient not normalized";
    for (int64_t limb : r) ASSERT_TRUE(limb >= 0 && limb < base) << "remainder not normalized";
    ASSERT_LT(LimbsCompare(r, d), 0) << "remainder not below the divisor";
    // q d + r against a B^shift, limb by limb.
    std::vector<int64_t> back(nq + d.size());
    LimbsMulBasecase(back, q, d, base);
    ASSERT_EQ(LimbsAddInto(back, r, base), 0);
    std::vector<int64_t> dividend(shift, 0);
    dividend.insert(dividend.end(), a.begin(), a.end());
    dividend.resize(back.size(), 0);
    EXPECT_EQ(back, dividend) << "q d + r is not the dividend";
    // The quotient alone, with no remainder asked for, is the same.
    std::vector<int64_t> alone(nq);
    LimbsDivRem(alone, LimbSpan(), a, shift, d, scratch, base);
    EXPECT_EQ(alone, q) << "the quotient without the remainder differs";
}

std::vector<int64_t> WithTop(std::vector<int64_t> limbs, int64_t top) {
    limbs.back() = top;
    return limbs;
}

// Every base of the engine; the tests take those the division fits.
constexpr int64_t kBases[] = {10, 100, 1000, 10000, 100000, 1000000};

TEST_F(DivideTest, RandomOperandsInEveryBaseItTakes) {
    const unsigned seed = TestSeed(91);
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937_64 rng(seed);
    for (int64_t base : kBases) {
        if (!LimbsDivRemFits(1, base)) continue;
        for (size_t nd : {1, 2, 3, 4, 5, 6, 17, 100, 167, 400}) {
            for (int round = 0; round < 6; ++round) {
                auto d = RandomLimbs(rng, nd, base);
                if (d.back() == 0)
                    d.back() = 1 + static_cast<int64_t>(rng() % static_cast<uint64_t>(base - 1));
                const size_t na = std::max<size_t>(1, nd + rng() % (nd + 8)) - (round == 0 && nd > 1 ? 1 : 0);
                const auto a = RandomLimbs(rng, na, base);
                const size_t shift = round % 2 == 0 ? 0 : rng() % (nd + 3);
                if (na + shift < nd) continue;
                ExpectExactDivision(a, shift, d, base);
            }
        }
    }
}

// Divisors and dividends that push the estimate hardest: a top limb of 1 above zeros or above
// B - 1 (the estimate's window holds almost nothing of the divisor), all limbs B - 1, and
// dividends one below and at a multiple of the divisor (remainders 0 and d - 1, quotient limbs B - 1).
TEST_F(DivideTest, AdversarialOperands) {
    const unsigned seed = TestSeed(92);
    std::mt19937_64 rng(seed);
    for (int64_t base : kBases) {
        if (!LimbsDivRemFits(1, base)) continue;
        for (size_t nd : {1, 3, 4, 5, 9, 170, 400}) {
            const std::vector<int64_t> zeros(nd, 0), nines(nd, base - 1);
            // 1, three zeros, then B - 1: the window's divisor at its smallest, the products in the
            // lazy limbs below it at their largest.
            std::vector<int64_t> sparseTop = nines;
            for (size_t i = nd >= 4 ? nd - 4 : 0; i < nd; ++i) sparseTop[i] = i + 1 == nd ? 1 : 0;
            const std::vector<std::vector<int64_t>> divisors = {
                WithTop(zeros, 1),        WithTop(nines, 1), nines, WithTop(RandomLimbs(rng, nd, base), 1),
                WithTop(zeros, base - 1), sparseTop};
            for (const auto& d : divisors) {
                for (size_t nq : {size_t{1}, size_t{2}, size_t{7}, nd + 1}) {
                    const std::vector<int64_t> allNines(nd + nq - 1, base - 1);
                    ExpectExactDivision(allNines, 0, d, base);
                    ExpectExactDivision(std::vector<int64_t>{1}, nd + nq - 2, d, base);
                    // m d and m d - 1 for a quotient m of all limbs B - 1 or random.
                    for (const auto& m :
                         {std::vector<int64_t>(nq, base - 1), WithTop(RandomLimbs(rng, nq, base), 1)}) {
                        std::vector<int64_t> product(m.size() + d.size());
                        LimbsMulBasecase(product, m, d, base);
                        ExpectExactDivision(product, 0, d, base);
                        std::vector<int64_t> one{1};
                        if (LimbsSubInto(product, one, base) == 0 && LimbsTrimmedLength(product) >= 1) {
                            product.resize(std::max(LimbsTrimmedLength(product), d.size()));
                            ExpectExactDivision(product, 0, d, base);
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace zorvan::testing
