// Short numbers keep their limbs inside the object: their sums and products allocate nothing, and growth is
// all or nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "failing_new.h"
#include "float/zorvan.h"
#include "integer/limb_vector.h"
#include "zorvan/decimal.h"

namespace zorvan::testing {
namespace {

// Operator new calls made by three calls of f, after three that let the thread's pads grow (a
// product's pads reach their size on its second call).
template <class F>
uint64_t AllocationsOf(F f) {
    for (int i = 0; i < 3; ++i) f();
    failing_new::ArmedScope counting(0);
    for (int i = 0; i < 3; ++i) f();
    return failing_new::Calls();
}

// A sum and a product of two D-digit operands, each on a fresh copy as the window computes them,
// at the sizes of money and at the window's 30 digits: the mantissas and the exact product stay
// within the inline limbs and the pads.
TEST(InlineLimbsTest, ShortSumsAndProductsMakeNoHeapAllocation) {
    for (const int32_t d : {16, 30, 34}) {
        SCOPED_TRACE(std::to_string(d) + " digits");
        TZorvan a(d), b(d);
        a.Assign(std::string("1.") + std::string(static_cast<size_t>(d - 1), '7'), d);
        b.Assign(std::string("9.") + std::string(static_cast<size_t>(d - 1), '3'), d);
        TZorvan product(d), sum(d);
        EXPECT_EQ(AllocationsOf([&] {
                      TZorvan r(a);
                      r.Multiply(b, d);
                      product = r;
                  }),
                  0u);
        EXPECT_EQ(AllocationsOf([&] {
                      TZorvan r(a);
                      r.Add(b);
                      sum = r;
                  }),
                  0u);
        // The results themselves: a * b and a + b rounded to d digits.
        TZorvan exactProduct(a), exactSum(2 * d);
        exactProduct.MultiplyExact(b);
        exactProduct.RoundToPrec(d);
        exactSum.Assign(a, 2 * d);
        exactSum.Add(b);
        exactSum.RoundToPrec(d);
        EXPECT_EQ(product.ConvertToString(0), exactProduct.ConvertToString(0));
        EXPECT_EQ(sum.ConvertToString(0), exactSum.ConvertToString(0));
    }
}

// A quotient of two D-digit operands at D digits, and a square root at 16, each on a fresh copy: the
// operands and the quotient's limbs stay inline, the word paths work on the stack. (The root at 34
// digits holds 52 digits, 9 limbs, one more than the inline ones.)
TEST(InlineLimbsTest, ShortQuotientsAndRootsMakeNoHeapAllocation) {
    // The cut digits the Scientific form shows (Python's decimal at 200 digits, cut).
    const std::vector<std::pair<int32_t, std::string>> quotients = {
        {16, "1.9047619047619039 E -1"}, {34, "1.9047619047619047619047619047619039 E -1"}};
    for (const auto& [d, expected] : quotients) {
        SCOPED_TRACE(std::to_string(d) + " digits");
        TZorvan a(d), b(d);
        a.Assign(std::string("1.") + std::string(static_cast<size_t>(d - 1), '7'), d);
        b.Assign(std::string("9.") + std::string(static_cast<size_t>(d - 1), '3'), d);
        TZorvan quotient(d);
        EXPECT_EQ(AllocationsOf([&] {
                      TZorvan r(a);
                      r.Divide(b, d);
                      quotient = r;
                  }),
                  0u);
        EXPECT_EQ(quotient.ConvertToString(1), expected);
    }
    TZorvan a(16);
    a.Assign("1.777777777777777", 16);
    TZorvan root(16);
    EXPECT_EQ(AllocationsOf([&] {
                  TZorvan r(a);
                  r.Sqrt(16);
                  root = r;
              }),
              0u);
    EXPECT_EQ(root.ConvertToString(1), "1.333333333333333 E 0");  // 1.33333333333333304166...
}

// The value type at its default 34 digits: an amount times a quantity added to a running total.
TEST(InlineLimbsTest, ARunningTotalOfProductsMakesNoHeapAllocation) {
    const Decimal price("12345.67890123456789012345678901234");
    const Decimal quantity("3.000000000000000000000000000000001");
    Decimal total("0");
    EXPECT_EQ(AllocationsOf([&] { total += price * quantity; }), 0u);
    // Six additions of the product 37037.03670370370367037037036703703 (34 digits), each sum rounded
    // to 34 digits (Python's decimal at 34 digits, ROUND_HALF_UP).
    EXPECT_EQ(total.to_string(), "222222.2202222222220222222222022221");
}

// The value type's quotient at 34 digits: the operands, the quotient and its exactness check stay
// within the inline limbs.
TEST(InlineLimbsTest, AValueTypeQuotientMakesNoHeapAllocation) {
    const Decimal x("12345.67890123456789012345678901234");
    const Decimal y("3.000000000000000000000000000000001");
    Decimal q;
    EXPECT_EQ(AllocationsOf([&] { q = x / y; }), 0u);
    // Python's decimal at 34 digits, ROUND_HALF_UP.
    EXPECT_EQ(q.to_string(), "4115.226300411522630041152263004112");
    Decimal r(x);
    EXPECT_EQ(AllocationsOf([&] { r /= y; }), 0u);
}

// Each growth past the inline limbs with its allocation failing: std::bad_alloc, and the limbs,
// size and storage as before.
TEST(InlineLimbsTest, AFailedGrowthLeavesTheVectorUnchanged) {
    constexpr std::size_t n = TLimbVector::kInlineLimbs;
    const std::vector<std::pair<std::string, std::function<void(TLimbVector&)>>> growths = {
        {"push_back", [](TLimbVector& v) { v.push_back(1); }},
        {"resize", [](TLimbVector& v) { v.resize(2 * n + 1); }},
        {"reserve", [](TLimbVector& v) { v.reserve(2 * n + 1); }},
        {"insert at front", [](TLimbVector& v) { v.insert(v.begin(), 2, int64_t{0}); }},
        {"assign", [](TLimbVector& v) { v.assign(2 * n + 1, 4); }},
        {"copy", [](TLimbVector& v) { v = TLimbVector(2 * n + 1, 3); }},
    };
    for (const auto& [name, grow] : growths) {
        SCOPED_TRACE(name);
        std::vector<int64_t> limbs(n);
        for (std::size_t i = 0; i < n; ++i) limbs[i] = static_cast<int64_t>(i) * 11 + 1;
        TLimbVector v(limbs);
        const int64_t* storage = v.data();
        {
            failing_new::ArmedScope failing(1, true);
            EXPECT_THROW(grow(v), std::bad_alloc);
        }
        EXPECT_EQ(v, limbs);
        EXPECT_EQ(v.data(), storage);
        EXPECT_EQ(v.capacity(), n);
    }
}

}  // namespace
}  // namespace zorvan::testing
