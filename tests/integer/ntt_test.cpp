// Tests of the transform product and square kernels against Karatsuba, and of their use by TInteger.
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

using NttTest = EngineTest;

constexpr int64_t kGuard = -987654321;  // written after each output

// The Karatsuba product (itself checked against the schoolbook one) in out[0 .. na + nb).
std::vector<int64_t> KaratsubaProduct(const std::vector<int64_t>& a, const std::vector<int64_t>& b, int64_t base) {
    std::vector<int64_t> out(a.size() + b.size());
    std::vector<int64_t> scratch(LimbsKaratsubaScratch(std::max(a.size(), b.size())));
    LimbsMulKaratsuba(out, a, b, scratch, base, kKaratsubaMulThreshold);
    return out;
}

TEST_F(NttTest, ProductAndSquareEqualKaratsubaInEveryBase) {
    const unsigned seed = TestSeed(77);
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937_64 rng(seed);
    // Short and long, balanced and unbalanced, power-of-two lengths and one past them.
    const std::vector<std::pair<size_t, size_t>> sizes = {
        {1, 1}, {1, 7}, {2, 2}, {3, 1000}, {511, 513}, {512, 512}, {1024, 1}, {1000, 999}, {4097, 2048}, {9000, 300},
    };
    for (int64_t base : {int64_t{10}, int64_t{100}, int64_t{1000}, int64_t{10000}, int64_t{100000}, int64_t{1000000}}) {
        for (const auto& [na, nb] : sizes) {
            SCOPED_TRACE("base " + std::to_string(base) + " sizes " + std::to_string(na) + " x " + std::to_string(nb));
            const std::vector<int64_t> a = RandomLimbs(rng, na, base);
            std::vector<int64_t> b = RandomLimbs(rng, nb, base);
            b.back() = std::max<int64_t>(b.back(), 1);
            std::vector<int64_t> out(na + nb + 1, 0);
            out.back() = kGuard;
            LimbsMulNtt(LimbSpan(out.data(), na + nb), a, b, base);
            EXPECT_EQ(out.back(), kGuard);
            out.pop_back();
            EXPECT_EQ(out, KaratsubaProduct(a, b, base));

            std::vector<int64_t> sq(2 * na + 1, 0);
            sq.back() = kGuard;
            LimbsSqrNtt(LimbSpan(sq.data(), 2 * na), a, base);
            EXPECT_EQ(sq.back(), kGuard);
            sq.pop_back();
            EXPECT_EQ(sq, KaratsubaProduct(a, a, base));
        }
    }
}

TEST_F(NttTest, IntegerProductsAcrossTheThreshold) {
    // TInteger::Multiply and Square switch to the transforms from kNttMulThreshold limbs (with tight
    // padding: 8000 + 8003 limbs fill most of 16384); just below and above, the results must be the
    // Karatsuba ones. The limbwise kernels take the limb transform there, the packed ones the word
    // transform or Karatsuba on words.
    std::mt19937_64 rng(TestSeed(78));
    const int64_t base = BaseVal();
    for (const TProductKernels kernels : {TProductKernels::Limbwise, TProductKernels::Packed}) {
        for (size_t n : {kNttMulThreshold - 1, kNttMulThreshold, kNttMulThreshold + 1}) {
            const KernelScope scope(kernels);
            SCOPED_TRACE("limbs " + std::to_string(n) + (kernels == TProductKernels::Packed ? " packed" : " limbwise"));
            EXPECT_EQ(LimbsNttPays(n, n + 3), n >= kNttMulThreshold);
            TInteger x;
            TInteger y;
            x.fDigits = RandomLimbs(rng, n, base);
            y.fDigits = RandomLimbs(rng, n + 3, base);
            x.fDigits.back() = 1 + static_cast<int64_t>(rng() % static_cast<uint64_t>(base - 1));
            y.fDigits.back() = base - 1;
            x.Sign = -1;
            y.Sign = 1;
            std::vector<int64_t> expected = KaratsubaProduct(x.fDigits, y.fDigits, base);
            while (expected.size() > 1 && expected.back() == 0) expected.pop_back();
            std::vector<int64_t> expectedSquare = KaratsubaProduct(x.fDigits, x.fDigits, base);
            while (expectedSquare.size() > 1 && expectedSquare.back() == 0) expectedSquare.pop_back();

            TInteger product(x);
            product.Multiply(y);
            EXPECT_EQ(product.fDigits, expected);
            EXPECT_EQ(product.Sign, -1);
            EXPECT_TRUE(product.CheckInvariants());
            TInteger square(x);
            square.Square();
            EXPECT_EQ(square.fDigits, expectedSquare);
            EXPECT_EQ(square.Sign, 1);
        }
    }
}

}  // namespace
}  // namespace zorvan::testing
