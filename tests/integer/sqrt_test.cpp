// Tests of the exact integer square root: s^2 <= m < (s + 1)^2 and r = m - s^2, which only the true
// floor root meets, on random lengths, squares and their neighbours, in each base it takes.
#include <random>
#include <string>
#include <vector>

#include "integer/sqrt_rem.h"
#include "integer_helpers.h"
#include "support/test_support.h"

namespace zorvan::testing {
namespace {

using SqrtRemTest = BaseRestoringTest;

void ExpectFloorRoot(const TInteger& m) {
    SCOPED_TRACE("m " + TextOf(m).substr(0, 40) + "... (" + std::to_string(m.fDigits.size()) + " limbs)");
    TInteger s, r;
    SqrtRem(m, s, &r);
    ASSERT_TRUE(s.CheckInvariants() && r.CheckInvariants());
    ASSERT_GE(r.Sign, 0) << "s^2 > m";
    TInteger back = s;
    back.Square();
    back.Add(r);
    EXPECT_EQ(TextOf(back), TextOf(m)) << "s^2 + r is not m";
    // r <= 2s, so that (s + 1)^2 > m.
    TInteger twice = s;
    twice.Add(s);
    EXPECT_LE(r.AbsCompare(twice), 0) << "(s + 1)^2 <= m";
    TInteger rootOnly;
    SqrtRem(m, rootOnly, nullptr);
    EXPECT_EQ(TextOf(rootOnly), TextOf(s));
}

TEST_F(SqrtRemTest, RandomLengthsInEveryBaseItTakes) {
    const unsigned seed = TestSeed(93);
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937_64 rng(seed);
    for (int32_t base : {10000, 100000, 1000000}) {
        SetBaseVal(base);
        for (size_t n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 17, 33, 64, 100, 171, 340, 701}) {
            for (int round = 0; round < 3; ++round) {
                auto limbs = RandomLimbs(rng, n, base);
                limbs.back() =
                    round == 0 ? 1 : 1 + static_cast<int64_t>(rng() % static_cast<uint64_t>(base - 1));
                ExpectFloorRoot(FromLimbs(limbs, 1));
            }
        }
    }
}

// Exact squares x^2 and their neighbours x^2 - 1 and x^2 + 2x (the largest remainder), with x of
// all limbs B - 1, a top limb just under and at the normalized bound B/4, and random.
TEST_F(SqrtRemTest, SquaresAndTheirNeighbours) {
    const unsigned seed = TestSeed(94);
    std::mt19937_64 rng(seed);
    for (int32_t base : {10000, 1000000}) {
        SetBaseVal(base);
        for (size_t n : {1, 2, 3, 5, 8, 50, 171}) {
            std::vector<std::vector<int64_t>> roots = {std::vector<int64_t>(n, base - 1),
                                                       RandomLimbs(rng, n, base)};
            roots[1].back() = base / 2 - 1;  // its square's top limb lies just under B/4
            auto half = RandomLimbs(rng, n, base);
            half.back() = base / 2;
            roots.push_back(half);
            for (const auto& limbs : roots) {
                const TInteger x = FromLimbs(limbs, 1);
                TInteger square = x;
                square.Square();
                ExpectFloorRoot(square);
                TInteger below = square;
                below.Add(TInteger(-1));
                ExpectFloorRoot(below);
                TInteger largest = square;
                largest.Add(x);
                largest.Add(x);
                ExpectFloorRoot(largest);
            }
        }
    }
    ExpectFloorRoot(TInteger(0));
}

// An odd limb count with a top limb of 1 scales by c^2 of about B^2 / 2, so that each limb product's
// high part lies far above B; the scaled operand's limbs must still be carried into normal form.
// This one (the fuzzer's square root of 1.000000000000000002924582... at 133 digits) came out wrong
// when the carries were taken as 0 or 1; the random lengths above, with a top limb 1, did not show it.
TEST_F(SqrtRemTest, SmallTopLimbOverLargeLimbs) {
    SetBaseVal(1000000);
    std::vector<int64_t> limbs(28, 0);
    for (const int64_t limb :
         {771549, 457146, 815803, 691878, 499162, 806099, 195630, 814861, 455954, 757357, 623640, 987895,
          498649, 544476, 129771, 536494, 472782, 7953,   924582, 2,      0,      0,      1}) {
        limbs.push_back(limb);
    }
    ExpectFloorRoot(FromLimbs(limbs, 1));
    // The same shape at other lengths: 1, then zeros, then limbs just under B.
    for (size_t zeros : {1, 2, 3, 10}) {
        for (size_t n : {4, 9, 24, 51}) {
            std::vector<int64_t> shape(n, 999999);
            shape.insert(shape.end(), zeros, 0);
            shape.push_back(1);
            if (shape.size() % 2 == 0) shape.insert(shape.begin(), 999998);
            ExpectFloorRoot(FromLimbs(shape, 1));
        }
    }
}

}  // namespace
}  // namespace zorvan::testing
