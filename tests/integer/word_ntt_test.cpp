// Tests of the transform product and square on packed words against the limb schoolbook, and of their use by
// TInteger.
#include <algorithm>
#include <initializer_list>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "integer/limbs.h"
#include "integer/thresholds.h"
#include "integer_helpers.h"
#include "support/test_support.h"
#include "support/threshold_lengths.h"

namespace zorvan::testing {
namespace {

using WordNttTest = EngineTest;

constexpr int64_t kGuard = -192837465;  // written after each output
constexpr int64_t kBases[] = {10, 100, 1000, 10000, 100000, 1000000};

// The schoolbook product in out[0 .. na + nb).
std::vector<int64_t> SchoolbookProduct(ConstLimbSpan a, ConstLimbSpan b, int64_t base) {
    std::vector<int64_t> out(a.size() + b.size());
    EXPECT_EQ(LimbsMulBasecase(out, a, b, base), 0);
    return out;
}

// The word transform's product (or square, b ignored), checking the guard after the output.
std::vector<int64_t> TransformProduct(ConstLimbSpan a, ConstLimbSpan b, int64_t base, bool square) {
    const size_t size = square ? 2 * a.size() : a.size() + b.size();
    std::vector<int64_t> out(size + 1, kGuard);
    if (square) {
        LimbsSqrWordNtt(LimbSpan(out).first(size), a, base);
    } else {
        LimbsMulWordNtt(LimbSpan(out).first(size), a, b, base);
    }
    EXPECT_EQ(out.back(), kGuard) << "wrote past the product";
    out.pop_back();
    return out;
}

struct TSizeCase {
    size_t na;
    size_t nb;
};

TEST_F(WordNttTest, ProductsAndSquaresEqualTheSchoolbookInEveryBase) {
    const unsigned seed = TestSeed(91);
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937_64 rng(seed);
    // One word and partial top words, transform lengths just filled and just overflowed, unbalanced.
    const TSizeCase sizes[] = {{1, 1},   {1, 40},  {2, 3},     {17, 19},    {63, 64},
                               {64, 65}, {200, 7}, {511, 513}, {1000, 999}, {2500, 40}};
    for (int64_t base : kBases) {
        for (const TSizeCase& size : sizes) {
            SCOPED_TRACE("base " + std::to_string(base) + " sizes " + std::to_string(size.na) + " x " +
                         std::to_string(size.nb));
            const std::vector<int64_t> a = RandomLimbs(rng, size.na, base);
            const std::vector<int64_t> b = RandomLimbs(rng, size.nb, base);
            EXPECT_EQ(TransformProduct(a, b, base, false), SchoolbookProduct(a, b, base));
            EXPECT_EQ(TransformProduct(a, a, base, true), SchoolbookProduct(a, a, base));
        }
    }
}

TEST_F(WordNttTest, AllNinesGiveTheLargestColumnSums) {
    // Every limb base - 1: every convolution sum at its largest, every carry taken.
    for (int64_t base : kBases) {
        for (const TSizeCase& size : {TSizeCase{3000, 3000}, TSizeCase{4096, 1}, TSizeCase{2049, 2047}}) {
            SCOPED_TRACE("base " + std::to_string(base) + " sizes " + std::to_string(size.na) + " x " +
                         std::to_string(size.nb));
            const std::vector<int64_t> a(size.na, base - 1);
            const std::vector<int64_t> b(size.nb, base - 1);
            EXPECT_EQ(TransformProduct(a, b, base, false), SchoolbookProduct(a, b, base));
            EXPECT_EQ(TransformProduct(a, a, base, true), SchoolbookProduct(a, a, base));
        }
    }
}

size_t PowerOfTwoAbove(size_t n) {
    size_t p = 1;
    while (p < n) p <<= 1;
    return p;
}

// The transform's length for a convolution of `columns` words: the shortest 2^k or 3 2^k (k >= 1).
size_t TransformWords(size_t columns) {
    const size_t n = std::max<size_t>(2, PowerOfTwoAbove(columns));
    return n >= 8 && 3 * (n / 4) >= columns ? 3 * (n / 4) : n;
}

TEST_F(WordNttTest, EveryTransformLengthShapeEqualsTheSchoolbook) {
    // Products whose columns fill a length 3 2^k exactly, overflow it by one (to 2^(k+2)), fill 2^k
    // and overflow that (to 3 2^(k-1)), balanced and unbalanced, random and all nines; in bases of
    // 18, 15 and 3 limbs per word.
    const unsigned seed = TestSeed(93);
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937_64 rng(seed);
    for (int64_t base : {int64_t{10}, int64_t{1000}, int64_t{1000000}}) {
        const size_t k = LimbsPerWord(base);
        // The long lengths in the base of the fewest limbs per word only, to keep the schoolbook short.
        const std::vector<size_t> powers =
            base == 1000000 ? std::vector<size_t>{4, 8, 64, 512} : std::vector<size_t>{4, 16};
        for (size_t power : powers) {
            for (size_t columns : {3 * power, 3 * power + 1, 4 * power, 4 * power + 1}) {
                // Words pa + pb = columns + 1; the transform's length must be the expected shape.
                for (size_t pa : {(columns + 1) / 2, size_t{3}}) {
                    const size_t pb = columns + 1 - pa;
                    SCOPED_TRACE("base " + std::to_string(base) + " words " + std::to_string(pa) + " x " +
                                 std::to_string(pb) + " length " + std::to_string(TransformWords(columns)));
                    const std::vector<int64_t> a = RandomLimbs(rng, pa * k, base);
                    const std::vector<int64_t> b = RandomLimbs(rng, pb * k, base);
                    EXPECT_EQ(TransformProduct(a, b, base, false), SchoolbookProduct(a, b, base));
                    const std::vector<int64_t> nines(pb * k, base - 1);
                    EXPECT_EQ(TransformProduct(nines, nines, base, true),
                              SchoolbookProduct(nines, nines, base));
                    const std::vector<int64_t> ninesA(pa * k, base - 1);
                    EXPECT_EQ(TransformProduct(ninesA, nines, base, false),
                              SchoolbookProduct(ninesA, nines, base));
                }
            }
        }
    }
}

// An integer of `limbs` random limbs with a non-zero top limb.
TInteger RandomInteger(std::mt19937_64& rng, size_t limbs, int64_t base, int32_t sign) {
    TInteger x = FromLimbs(RandomLimbs(rng, limbs, base), sign);
    x.fDigits.back() = 1 + static_cast<int64_t>(rng() % static_cast<uint64_t>(base - 1));
    return x;
}

struct TThresholdCase {
    size_t words;    // of the shorter operand (of the operand, for a square)
    size_t extra;    // words the longer one has more
    bool transform;  // the expected choice
};

TEST_F(WordNttTest, RootTablesKeptPerThreadServeEveryLengthInEveryThread) {
    // Each thread keeps its transform tables: grown for a long power-of-two length they must serve
    // shorter ones, and the radix-3 step's tables must follow each new length 3 2^k. The same
    // sequence of lengths (words of 10^18) runs here and in two threads at once.
    const size_t words[][2] = {{600, 700}, {5, 9}, {300, 212}, {40, 57}, {1000, 1047}, {2, 4}, {600, 700}};
    const auto run = [&words](unsigned seed) {
        std::mt19937_64 rng(seed);
        int failures = 0;
        for (const auto& w : words) {
            const std::vector<int64_t> a = RandomLimbs(rng, 3 * w[0], 1000000);
            const std::vector<int64_t> b = RandomLimbs(rng, 3 * w[1], 1000000);
            if (TransformProduct(a, b, 1000000, false) != SchoolbookProduct(a, b, 1000000)) ++failures;
            if (TransformProduct(b, b, 1000000, true) != SchoolbookProduct(b, b, 1000000)) ++failures;
        }
        return failures;
    };
    const unsigned seed = TestSeed(94);
    SCOPED_TRACE("seed " + std::to_string(seed));
    int inThreads[2] = {-1, -1};
    std::thread first([&] { inThreads[0] = run(seed + 1); });
    std::thread second([&] { inThreads[1] = run(seed + 2); });
    EXPECT_EQ(run(seed), 0);
    first.join();
    second.join();
    EXPECT_EQ(inThreads[0], 0);
    EXPECT_EQ(inThreads[1], 0);
}

TEST_F(WordNttTest, TransformsLongerThanTheKeptTablesEqualKaratsuba) {
    // Above kWordNttKeptRootsLength the tables and scratch are the product's own: against the
    // Karatsuba product on words (the schoolbook is too slow here), then a kept length again.
    std::mt19937_64 rng(TestSeed(95));
    const int64_t base = 1000000;
    const size_t pa = kWordNttKeptRootsLength / 2 + 3;  // the transform: 3 2^k above the kept length
    for (const TSizeCase& size : {TSizeCase{3 * pa, 3 * pa}, TSizeCase{3 * 100, 3 * 90}}) {
        SCOPED_TRACE("sizes " + std::to_string(size.na) + " x " + std::to_string(size.nb));
        const std::vector<int64_t> a = RandomLimbs(rng, size.na, base);
        const std::vector<int64_t> b = RandomLimbs(rng, size.nb, base);
        std::vector<int64_t> scratch(LimbsPackedScratch(a.size(), b.size(), base));
        std::vector<int64_t> expected(a.size() + b.size());
        LimbsMulPacked(expected, a, b, scratch, base, kPackedKaratsubaMulThreshold);
        EXPECT_EQ(TransformProduct(a, b, base, false), expected);
    }
}

// True when the convolution of `total` words wastes more than a quarter of its transform's length.
bool LoosePadding(size_t total) { return 4 * total < 3 * TransformWords(total - 1); }

// Products: just below and at the tight threshold (the product's words one short of a power of
// two) and the loose one (two past one: the convolution one word past it, padded by half).
std::vector<TThresholdCase> ProductCases(size_t tight, size_t loose) {
    const size_t tightExtra = PowerOfTwoAbove(2 * tight + 1) - 2 * tight - 1;
    const size_t looseExtra = PowerOfTwoAbove(2 * loose) + 2 - 2 * (loose - 1);
    return {{tight - 1, tightExtra, false},
            {tight, tightExtra, true},
            {loose - 1, looseExtra, false},
            {loose, looseExtra, true},
            {loose + 1, 0, true}};
}

// Squares, whose padding follows from the length: below and at the tight threshold, and the
// nearest loosely padded lengths below and from the loose threshold.
std::vector<TThresholdCase> SquareCases(size_t tight, size_t loose) {
    std::vector<TThresholdCase> cases = {{tight - 1, 0, false}};
    if (!LoosePadding(2 * tight)) cases.push_back({tight, 0, true});
    // (Between the thresholds there may be none: then the nearest one below the tight threshold.)
    size_t below = loose - 1;
    while (below > 1 && !LoosePadding(2 * below)) --below;
    if (LoosePadding(2 * below)) cases.push_back({below, 0, false});
    size_t above = loose;
    while (!LoosePadding(2 * above)) ++above;
    cases.push_back({above, 0, true});
    EXPECT_EQ(cases.size(), 4u) << "the thresholds leave a side without a case";
    return cases;
}

TEST_F(WordNttTest, IntegerProductsAndSquaresOnBothSidesOfTheThresholds) {
    // TInteger::Multiply and Square take the word transform from their tight threshold in words when
    // the padding wastes at most a quarter, and from their loose threshold whatever it is; just
    // below and at each, the results must be the limb schoolbook's.
    std::mt19937_64 rng(TestSeed(92));
    const int64_t base = BaseVal();
    const size_t k = LimbsPerWord(base);
    for (const TThresholdCase& c : ProductCases(kWordNttMulThreshold, kWordNttMulLooseThreshold)) {
        const size_t na = c.words * k;
        const size_t nb = (c.words + c.extra) * k;
        SCOPED_TRACE("product of " + std::to_string(na) + " x " + std::to_string(nb) + " limbs");
        EXPECT_EQ(LimbsWordNttPays(na, nb, base), c.transform);
        const TInteger x = RandomInteger(rng, na, base, -1);
        TInteger y = RandomInteger(rng, nb, base, 1);
        y.fDigits.back() = base - 1;
        std::vector<int64_t> expected = SchoolbookProduct(x.fDigits, y.fDigits, base);
        TrimLimbs(expected);
        TInteger product(x);
        product.Multiply(y);
        EXPECT_EQ(product.fDigits, expected);
        EXPECT_EQ(product.Sign, -1);
        EXPECT_TRUE(product.CheckInvariants());
    }
    for (const TThresholdCase& c : SquareCases(kWordNttSqrThreshold, kWordNttSqrLooseThreshold)) {
        const size_t n = c.words * k;
        SCOPED_TRACE("square of " + std::to_string(n) + " limbs");
        EXPECT_EQ(LimbsWordNttSqrPays(n, base), c.transform);
        const TInteger x = RandomInteger(rng, n, base, -1);
        std::vector<int64_t> expected = SchoolbookProduct(x.fDigits, x.fDigits, base);
        TrimLimbs(expected);
        TInteger square(x);
        square.Square();
        EXPECT_EQ(square.fDigits, expected);
        EXPECT_EQ(square.Sign, 1);
        EXPECT_TRUE(square.CheckInvariants());
    }
    // Balanced and unbalanced lengths drawn next to the thresholds and between them.
    const std::initializer_list<int64_t> sizes = {
        static_cast<int64_t>(kWordNttMulThreshold), static_cast<int64_t>(kWordNttMulLooseThreshold),
        static_cast<int64_t>(kWordNttSqrThreshold), static_cast<int64_t>(kWordNttSqrLooseThreshold)};
    for (int draw = 0; draw < 4; ++draw) {
        const auto na = static_cast<size_t>(DrawLength(rng, sizes)) * k;
        const size_t nb = draw % 2 == 0 ? na : static_cast<size_t>(DrawLength(rng, sizes)) * k + 1;
        SCOPED_TRACE("drawn " + std::to_string(na) + " x " + std::to_string(nb) + " limbs");
        const TInteger x = RandomInteger(rng, na, base, 1);
        const TInteger y = RandomInteger(rng, nb, base, -1);
        std::vector<int64_t> expected = SchoolbookProduct(x.fDigits, y.fDigits, base);
        TrimLimbs(expected);
        TInteger product(x);
        product.Multiply(y);
        EXPECT_EQ(product.fDigits, expected);
        EXPECT_EQ(product.Sign, -1);
        std::vector<int64_t> expectedSquare = SchoolbookProduct(x.fDigits, x.fDigits, base);
        TrimLimbs(expectedSquare);
        TInteger square(x);
        square.Square();
        EXPECT_EQ(square.fDigits, expectedSquare);
    }
}

}  // namespace
}  // namespace zorvan::testing
