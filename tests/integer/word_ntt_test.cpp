// Tests of the transform product and square on packed words against the limb schoolbook, and of their use by TInteger.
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

using WordNttTest = EngineTest;

constexpr int64_t kGuard = -192837465;  // written after each output
constexpr int64_t kBases[] = {10, 100, 1000, 10000, 100000, 1000000};

// The schoolbook product in out[0 .. na + nb).
std::vector<int64_t> SchoolbookProduct(const std::vector<int64_t>& a, const std::vector<int64_t>& b, int64_t base) {
    std::vector<int64_t> out(a.size() + b.size());
    EXPECT_EQ(LimbsMulBasecase(out, a, b, base), 0);
    return out;
}

// The word transform's product (or square, b ignored), checking the guard after the output.
std::vector<int64_t> TransformProduct(const std::vector<int64_t>& a, const std::vector<int64_t>& b, int64_t base,
                                      bool square) {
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
    const TSizeCase sizes[] = {{1, 1}, {1, 40}, {2, 3}, {17, 19}, {63, 64}, {64, 65}, {200, 7}, {511, 513}, {1000, 999}, {2500, 40}};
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

TEST_F(WordNttTest, IntegerProductsOnBothSidesOfTheThresholds) {
    // TInteger::Multiply and Square take the word transform from kWordNttThreshold words of the
    // shorter operand when the padding is tight, and from kWordNttLooseThreshold words whatever it
    // is; just below and at each, the results must be the limbwise kernels' (the limb transform and
    // Karatsuba, themselves checked against the schoolbook).
    std::mt19937_64 rng(TestSeed(92));
    const int64_t base = BaseVal();
    const size_t k = LimbsPerWord(base);
    struct TCase {
        size_t words;      // of the shorter operand
        size_t extra;      // words the longer one has more
        bool transform;    // expected choice
    };
    const auto powerOfTwoAbove = [](size_t n) {
        size_t p = 1;
        while (p < n) p <<= 1;
        return p;
    };
    const size_t tight = kWordNttThreshold;
    const size_t loose = kWordNttLooseThreshold;
    // The product's words one short of a power of two (tight), or two past one (the convolution one
    // past it: loose padding).
    const size_t tightExtra = powerOfTwoAbove(2 * tight + 1) - 2 * tight - 1;
    const size_t looseExtra = powerOfTwoAbove(2 * loose) + 2 - 2 * (loose - 1);
    const TCase cases[] = {
        {tight - 1, tightExtra, false}, {tight, tightExtra, true},       {loose - 1, looseExtra, false},
        {loose, looseExtra, true},      {loose + 1, 0, true},
    };
    for (const TCase& c : cases) {
        const size_t na = c.words * k;
        const size_t nb = (c.words + c.extra) * k;
        SCOPED_TRACE("limbs " + std::to_string(na) + " x " + std::to_string(nb));
        EXPECT_EQ(LimbsWordNttPays(na, nb, base), c.transform);
        TInteger x;
        TInteger y;
        x.fDigits = RandomLimbs(rng, na, base);
        y.fDigits = RandomLimbs(rng, nb, base);
        x.fDigits.back() = 1 + static_cast<int64_t>(rng() % static_cast<uint64_t>(base - 1));
        y.fDigits.back() = base - 1;
        x.Sign = -1;
        y.Sign = 1;
        TInteger expected(x);
        TInteger expectedSquare(x);
        {
            const KernelScope limbwise(TProductKernels::Limbwise);
            expected.Multiply(y);
            expectedSquare.Square();
        }
        TInteger product(x);
        product.Multiply(y);
        EXPECT_EQ(product.fDigits, expected.fDigits);
        EXPECT_EQ(product.Sign, -1);
        EXPECT_TRUE(product.CheckInvariants());
        TInteger square(x);
        square.Square();
        EXPECT_EQ(square.fDigits, expectedSquare.fDigits);
        EXPECT_EQ(square.Sign, 1);
    }
}

}  // namespace
}  // namespace zorvan::testing
