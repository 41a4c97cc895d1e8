// Tests of the lazy-carry sum and difference kernels against a limb-by-limb carry chain, and of the
// digit-shift kernel.
#include "integer/lazy_carry.h"

#include <cfenv>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "integer_helpers.h"
#include "support/test_support.h"

namespace zorvan::testing {
namespace {

// The plain chain: out := u + v + carryIn (or u - v - carryIn), one limb after the other.
int64_t ChainSum(std::vector<int64_t>& out, const std::vector<int64_t>& u, const std::vector<int64_t>& v,
                 int64_t base, int64_t carry, bool subtract) {
    out.resize(u.size());
    for (size_t i = 0; i < u.size(); ++i) {
        int64_t t = subtract ? u[i] - v[i] - carry : u[i] + v[i] + carry;
        carry = subtract ? (t < 0 ? 1 : 0) : (t >= base ? 1 : 0);
        t += subtract ? carry * base : -carry * base;
        out[i] = t;
    }
    return carry;
}

// A second operand from u by one rule for all limbs: random, the complement (limb sums of
// base - 1, which a carry from below takes to the base), u itself (differences of 0, which a
// borrow takes to -1), or the complement and u's limbs alternating in runs with random limbs.
std::vector<int64_t> Partner(std::mt19937_64& rng, const std::vector<int64_t>& u, int64_t base, int rule) {
    std::vector<int64_t> v(u.size());
    for (size_t i = 0; i < u.size(); ++i) {
        const int64_t random = static_cast<int64_t>(rng() % static_cast<uint64_t>(base));
        switch (rule) {
            case 0:
                v[i] = random;
                break;
            case 1:
                v[i] = base - 1 - u[i];
                break;
            case 2:
                v[i] = u[i];
                break;
            default: {
                const uint64_t pick = rng() % 3;
                v[i] = pick == 0 ? base - 1 - u[i] : pick == 1 ? u[i] : random;
            }
        }
    }
    return v;
}

TEST(LazyCarryTest, KernelsMatchTheCarryChain) {
    std::mt19937_64 rng(TestSeed(424242));
    const int64_t bases[] = {10, 1000000, 1000000000000000000};
    std::vector<size_t> lengths;
    for (size_t n = 0; n <= 21; ++n) lengths.push_back(n);
    for (const size_t n : {31, 32, 33, 167, 1000}) lengths.push_back(n);
    for (const int64_t base : bases) {
        for (const size_t n : lengths) {
            for (int rule = 0; rule < 4; ++rule) {
                for (int trial = 0; trial < 3; ++trial) {
                    const std::vector<int64_t> u = RandomLimbs(rng, n, base);
                    const std::vector<int64_t> v = Partner(rng, u, base, rule);
                    for (const bool subtract : {false, true}) {
                        for (const int64_t carryIn : {0, 1}) {
                            SCOPED_TRACE("base " + std::to_string(base) + ", " + std::to_string(n) +
                                         " limbs, rule " + std::to_string(rule) +
                                         (subtract ? ", difference" : ", sum") + ", carry in " +
                                         std::to_string(carryIn));
                            std::vector<int64_t> expected;
                            const int64_t expectedCarry = ChainSum(expected, u, v, base, carryIn, subtract);
                            const auto kernel = [&](int64_t* out, const int64_t* a, const int64_t* b) {
                                return subtract ? LimbsSubtractLazy(out, a, b, n, base, carryIn)
                                                : LimbsAddLazy(out, a, b, n, base, carryIn);
                            };
                            // A separate output, then the output in place of either operand.
                            std::vector<int64_t> out(n, -7);
                            EXPECT_EQ(kernel(out.data(), u.data(), v.data()), expectedCarry);
                            EXPECT_EQ(out, expected);
                            std::vector<int64_t> first = u;
                            EXPECT_EQ(kernel(first.data(), first.data(), v.data()), expectedCarry);
                            EXPECT_EQ(first, expected);
                            std::vector<int64_t> second = v;
                            EXPECT_EQ(kernel(second.data(), u.data(), second.data()), expectedCarry);
                            EXPECT_EQ(second, expected);
                        }
                    }
                    // One span as both operands and the output: u + u and u - u.
                    for (const bool subtract : {false, true}) {
                        std::vector<int64_t> expected;
                        const int64_t expectedCarry = ChainSum(expected, u, u, base, 0, subtract);
                        std::vector<int64_t> same = u;
                        const int64_t carry =
                            subtract ? LimbsSubtractLazy(same.data(), same.data(), same.data(), n, base, 0)
                                     : LimbsAddLazy(same.data(), same.data(), same.data(), n, base, 0);
                        EXPECT_EQ(carry, expectedCarry);
                        EXPECT_EQ(same, expected);
                    }
                }
            }
        }
    }
}

// Carries and borrows that run through every limb: (base^n - 1) + 1 and 0 - 1, entering at the
// bottom limb or through the carry in.
TEST(LazyCarryTest, CarriesAndBorrowsThroughEveryLimb) {
    for (const int64_t base : {int64_t{10}, int64_t{1000000}}) {
        for (const size_t n : {1, 4, 5, 9, 64}) {
            SCOPED_TRACE("base " + std::to_string(base) + ", " + std::to_string(n) + " limbs");
            const std::vector<int64_t> nines(n, base - 1);
            const std::vector<int64_t> zeros(n, 0);
            std::vector<int64_t> one(n, 0);
            one[0] = 1;
            std::vector<int64_t> out(n);
            EXPECT_EQ(LimbsAddLazy(out.data(), nines.data(), one.data(), n, base, 0), 1);
            EXPECT_EQ(out, zeros);
            EXPECT_EQ(LimbsAddLazy(out.data(), nines.data(), zeros.data(), n, base, 1), 1);
            EXPECT_EQ(out, zeros);
            EXPECT_EQ(LimbsSubtractLazy(out.data(), zeros.data(), one.data(), n, base, 0), 1);
            EXPECT_EQ(out, nines);
            EXPECT_EQ(LimbsSubtractLazy(out.data(), zeros.data(), zeros.data(), n, base, 1), 1);
            EXPECT_EQ(out, nines);
            EXPECT_EQ(LimbsSubtractLazy(out.data(), one.data(), one.data(), n, base, 0), 0);
            EXPECT_EQ(out, zeros);
        }
    }
}

// The digit shift against the decimal text of in * 10^r: every limb value 0 .. 999999 passes
// through each of the four lanes of a block and the scalar tail (lengths from 0 to past two
// blocks, every offset into the exhaustive run), and the top limb takes the pushed-out digits;
// in place the same.
TEST(LazyCarryTest, DigitShiftGivesTheLimbsOfTheProductByAPowerOfTen) {
    std::vector<int64_t> every(1000000 + 3);
    for (size_t i = 0; i < every.size(); ++i) every[i] = static_cast<int64_t>(i % 1000000);
    every[1000000] = 999999;
    every[1000001] = 0;
    every[1000002] = 100000;
    for (int32_t r = 1; r <= 5; ++r) {
        SCOPED_TRACE("r = " + std::to_string(r));
        int64_t q = 1;
        for (int32_t k = r; k < 6; ++k) q *= 10;
        const int64_t factor = 1000000 / q;
        for (size_t offset = 0; offset < 4; ++offset) {
            const size_t n = every.size() - offset;
            std::vector<int64_t> out(n + 1, -1);
            LimbsShiftDigitsUp(out.data(), every.data() + offset, n, r);
            size_t wrong = 0;
            for (size_t i = 0; i <= n; ++i) {
                const int64_t low = i < n ? every[offset + i] % q * factor : 0;
                const int64_t high = i > 0 ? every[offset + i - 1] / q : 0;
                if (out[i] != low + high) ++wrong;
            }
            EXPECT_EQ(wrong, 0u) << "offset " << offset;
            // In place: the same limbs.
            std::vector<int64_t> inPlace(every.begin() + static_cast<std::ptrdiff_t>(offset), every.end());
            inPlace.push_back(-1);
            LimbsShiftDigitsUp(inPlace.data(), inPlace.data(), n, r);
            EXPECT_EQ(inPlace, out) << "in place, offset " << offset;
        }
        // Short spans against the value read from the decimal text of the limbs.
        std::mt19937_64 rng(TestSeed(8181) + static_cast<uint64_t>(r));
        for (size_t n = 0; n <= 11; ++n) {
            std::vector<int64_t> in(n);
            for (auto& limb : in) limb = static_cast<int64_t>(rng() % 1000000);
            if (n > 0) in[n - 1] = 999999 - static_cast<int64_t>(rng() % 3);
            std::vector<int64_t> out(n + 1, -1);
            LimbsShiftDigitsUp(out.data(), in.data(), n, r);
            std::vector<int64_t> inPlace = in;
            inPlace.push_back(-1);
            LimbsShiftDigitsUp(inPlace.data(), inPlace.data(), n, r);
            EXPECT_EQ(inPlace, out) << "in place, " << n << " limbs";
            std::string expected = "0";
            std::string got;
            for (size_t i = n; i-- > 0;) expected += std::to_string(1000000 + in[i]).substr(1);
            expected += std::string(static_cast<size_t>(r), '0');
            for (size_t i = n + 1; i-- > 0;) got += std::to_string(1000000 + out[i]).substr(1);
            expected = expected.substr(expected.find_first_not_of('0') == std::string::npos
                                           ? expected.size() - 1
                                           : expected.find_first_not_of('0'));
            got = got.substr(got.find_first_not_of('0') == std::string::npos ? got.size() - 1
                                                                             : got.find_first_not_of('0'));
            EXPECT_EQ(got, expected) << n << " limbs";
        }
    }
}

TEST(LazyCarryTest, DigitShiftHoldsUnderEveryRoundingDirection) {
    // The vector blocks round in doubles; a program that changed the rounding direction must get
    // the same limbs as under the default (limbs next to multiples of q are where it would differ).
    std::vector<int64_t> in;
    for (int64_t m = 1; m < 2000; ++m) {
        in.push_back(m * 1000 - 1);
        in.push_back(m * 1000 % 1000000);
        in.push_back(m * 10 + 9);
    }
    for (int32_t r = 1; r <= 5; ++r) {
        std::vector<int64_t> nearest(in.size() + 1);
        LimbsShiftDigitsUp(nearest.data(), in.data(), in.size(), r);
        for (int mode : {FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO}) {
            std::vector<int64_t> out(in.size() + 1, -1);
            ASSERT_EQ(std::fesetround(mode), 0);
            LimbsShiftDigitsUp(out.data(), in.data(), in.size(), r);
            std::fesetround(FE_TONEAREST);
            EXPECT_EQ(out, nearest) << "r = " << r << ", rounding mode " << mode;
        }
    }
}

}  // namespace
}  // namespace zorvan::testing
