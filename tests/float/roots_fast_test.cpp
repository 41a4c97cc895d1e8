// Differential tests of the fast roots and powers: they show what the Newton roots and the exact running
// product show.
//
// Every case runs the operation on one operand through its dispatcher (the fast algorithm first)
// and through the fallback algorithm called directly (float/roots_detail.h), and compares both
// text forms and SigDigits (IntPower: the rounded digits too). The precisions lie around the
// switch-over sizes of float/thresholds.h. ZORVAN_FAST_DIFF_ROUNDS multiplies the random rounds for a longer
// run (scripts/fast-diff roots); ZORVAN_TEST_SEED changes the operands.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "float/boundary_retry.h"
#include "float/constants.h"
#include "float/roots_detail.h"
#include "float/thresholds.h"
#include "float_helpers.h"
#include "support/test_support.h"
#include "support/threshold_lengths.h"

namespace zorvan::testing {
namespace {

class RootsFastTest : public EngineTest {};

// Roots are cut, so only the texts and SigDigits are compared.
void ExpectSameTexts(const TZorvan& x, const std::string& what, const std::function<void(TZorvan&)>& op,
                     const std::function<void(TZorvan&)>& newton) {
    ExpectSameAsReference(x, what, false, op, newton);
}

// The integer of `digits` repeated digit d, as a number.
TZorvan Repeated(char d, int64_t digits) {
    TZorvan z(static_cast<int32_t>(digits));
    z.Assign(std::string(static_cast<size_t>(digits), d));
    return z;
}

// c^2 + delta (delta exact, c exact): a radicand whose root lies a hair from the cut at c.
TZorvan SquarePlus(const TZorvan& c, int64_t delta, int32_t exponentShift) {
    TZorvan z(c);
    z.SquareExact();
    TZorvan d;
    d.Assign(delta);
    z.SetSigDigits(kExactSigDigits);
    if (delta != 0) z.Add(d);
    z.Exponent += exponentShift;
    z.SetSigDigits(c.SigDigits);
    return z;
}

void ExpectSqrtSame(const TZorvan& x, int32_t p) {
    ExpectSameTexts(
        x, "Sqrt(" + std::to_string(p) + ")", [p](TZorvan& z) { z.Sqrt(p); },
        [p](TZorvan& z) {
            if (!z.IsZero()) roots_detail::NewtonSqrt(z, p);  // Sqrt leaves zero
        });
}

// Precisions around the limb size (6 digits) and its multiples, the least working length of the
// roots (kSqrtLeastDigits working digits) and the two-level square root (kSqrtCoupledDigits), in
// precisions p = working digits - kSqrtExtraDigits, and 1000 and 2000.
const std::vector<int32_t>& Precisions() {
    static const std::vector<int32_t> precisions = [] {
        std::vector<int32_t> ps;
        for (const int64_t p : LengthsAround({6, 12, 18, 30, 36, 48, 96, kSqrtLeastDigits - kSqrtExtraDigits,
                                              kSqrtCoupledDigits - kSqrtExtraDigits, kSqrtCoupledDigits},
                                             1)) {
            ps.push_back(static_cast<int32_t>(p));
        }
        for (const int32_t p : {2, 1000, 2000}) ps.push_back(p);
        return ps;
    }();
    return precisions;
}

TEST_F(RootsFastTest, SqrtOfRandomOperands) {
    std::mt19937 rng(TestSeed(20240611));
    for (int32_t round = 0; round < FastDiffRounds(2); ++round) {
        for (const int32_t p : Precisions()) {
            for (const int64_t digits : {int64_t{p}, int64_t{p} / 3 + 1, int64_t{p} * 2 + 5}) {
                for (const int32_t exponent : {1, 0, -1, 2, -7, 100, -101}) {
                    ExpectSqrtSame(RandomNumber(rng, digits, exponent), p);
                }
            }
        }
    }
    EXPECT_TRUE(Messages().empty());
}

// The exact integer root serves up to kSqrtIntegerDigits working digits (p + 16); past that the
// inverse root's coupled iteration takes over, on either side of the switch. At p = 4338 and 5618
// its passes start from 10 and 13 digits, where a start value taken for better than its 10^-15
// would let them start from 19 and 24: the passes recover a start a digit or so worse than taken,
// but not several.
TEST_F(RootsFastTest, SqrtOnBothSidesOfTheExactRootsLength) {
    std::mt19937 rng(TestSeed(4001));
    std::vector<int64_t> precisions = LengthsAround({kSqrtIntegerDigits - kSqrtExtraDigits}, 1);
    precisions.push_back(4338);
    precisions.push_back(5618);
    for (const int64_t p : precisions) {
        for (const int32_t exponent : {1, 0, -3})
            ExpectSqrtSame(RandomNumber(rng, p, exponent), static_cast<int32_t>(p));
        // Roots on and a hair from a cut boundary c of p + 1 digits, where the inverse root's
        // error bound decides whether the check looks at c.
        const TZorvan c = RandomNumber(rng, p + 1, static_cast<int32_t>(p + 1));
        for (const int64_t delta : {int64_t{0}, int64_t{1}, int64_t{-1}}) {
            ExpectSqrtSame(SquarePlus(c, delta, 0), static_cast<int32_t>(p));
        }
    }
    TZorvan square = RandomNumber(rng, 1990, 1);
    square.MultiplyExact(square);
    ExpectSqrtSame(square, 3985);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(RootsFastTest, SqrtOfExactSquaresNinesAndPowersOfTen) {
    std::mt19937 rng(TestSeed(7));
    for (const int32_t p : Precisions()) {
        // Exact roots, short and long, integers and fractions: 4, 100, 0.25, 1.44, 10^200, c^2.
        for (const char* text :
             {"4", "100", "0.25", "1.44", "1e-30", "0.01", "99.8001", "144", "14400", "1e200", "1e201",
              "6.25", "0.0625", "1e300", "4e-300", "152415787532388367501905199875019052100"}) {
            ExpectSqrtSame(Make(text, p), p);
        }
        for (const int64_t digits :
             {int64_t{1}, int64_t{p} / 2 + 1, int64_t{p}, int64_t{p} + 1, int64_t{p} + 7}) {
            const TZorvan c = RandomNumber(rng, digits, static_cast<int32_t>(digits));
            for (const int32_t shift : {0, 1, -40, 41}) ExpectSqrtSame(SquarePlus(c, 0, shift), p);
        }
        // All nines and their neighbours of powers of ten.
        for (const int64_t digits : {int64_t{p} - 1, int64_t{p}, int64_t{p} + 1, 2 * int64_t{p} + 2}) {
            if (digits < 1) continue;
            TZorvan nines = Repeated('9', digits);
            ExpectSqrtSame(nines, p);
            nines.Exponent = 0;  // 0.999...9
            ExpectSqrtSame(nines, p);
            nines.Exponent = -1;
            ExpectSqrtSame(nines, p);
            TZorvan above = Make("1" + std::string(static_cast<size_t>(digits), '0') + "1", p);
            above.Exponent = 1;  // 1.000...01
            ExpectSqrtSame(above, p);
        }
    }
    EXPECT_TRUE(Messages().empty());
}

// c^2 + delta for c with p + 1 digits: the root lies within about delta / (2c) of the cut
// boundary c, just above or just below it.
TEST_F(RootsFastTest, SqrtNextToCutBoundaries) {
    std::mt19937 rng(TestSeed(99));
    for (int32_t round = 0; round < FastDiffRounds(1); ++round) {
        for (const int32_t p : Precisions()) {
            for (const int64_t digits : {int64_t{p} + 1, int64_t{p}, int64_t{p} + 2}) {
                const TZorvan c = RandomNumber(rng, digits, static_cast<int32_t>(digits));
                for (const int64_t delta :
                     {int64_t{1}, int64_t{-1}, int64_t{2}, int64_t{-1000}, int64_t{999999}}) {
                    for (const int32_t shift : {0, 1, -2 * static_cast<int32_t>(digits)}) {
                        const TZorvan x = SquarePlus(c, delta, shift);
                        if (x.Mantissa.Sign > 0) ExpectSqrtSame(x, p);  // c^2 - 1000 may be negative
                    }
                }
                TZorvan nines = Repeated('9', digits);
                ExpectSqrtSame(SquarePlus(nines, 1, 0), p);
                ExpectSqrtSame(SquarePlus(nines, -1, 0), p);
            }
        }
    }
    EXPECT_TRUE(Messages().empty());
}

// Operands longer than the root needs: the exact root reads only their leading 2f + 3 digits or so
// (f = max(p + 16, 40) working digits), on both sides of that length and of its parity, far past
// it, and with the radicand a hair above or below a square c^2 whose difference lies in the last
// of many digits, where only the comparison with the whole operand tells the side.
TEST_F(RootsFastTest, SqrtOfOperandsLongerThanTheRootReads) {
    std::mt19937 rng(TestSeed(2203));
    for (const int32_t p : {2, 30, 300, 1000}) {
        const int64_t f = std::max<int64_t>(int64_t{p} + 16, 40);
        for (const int64_t digits : {2 * f + 1, 2 * f + 2, 2 * f + 3, 2 * f + 4, 2 * f + 5, 3 * f, 10 * f}) {
            for (const int32_t exponent : {0, 1, -1, 8}) {
                ExpectSqrtSame(RandomNumber(rng, digits, exponent), p);
            }
        }
        for (const int64_t digits : {int64_t{p} + 1, int64_t{p}}) {
            TZorvan c = RandomNumber(rng, digits, static_cast<int32_t>(digits));
            c.Mantissa.ShiftLeftNum(static_cast<int32_t>(4 * f));  // c * 10^(4f): its square ends in 8f zeros
            c.Exponent += static_cast<int32_t>(4 * f);
            for (const int64_t delta : {int64_t{0}, int64_t{1}, int64_t{-1}}) {
                for (const int32_t shift : {0, 1, -9 * static_cast<int32_t>(f)}) {
                    ExpectSqrtSame(SquarePlus(c, delta, shift), p);
                }
            }
        }
    }
    EXPECT_TRUE(Messages().empty());
}

// The fast root as an operand of further work: the precision asked for differs from the digits read.
TEST_F(RootsFastTest, SqrtAtOtherPrecisionsThanTheOperand) {
    std::mt19937 rng(TestSeed(5));
    for (const int32_t p : {3, 20, 64, 500}) {
        for (const int64_t digits : {int64_t{1}, int64_t{2}, int64_t{40}, int64_t{3000}}) {
            ExpectSqrtSame(RandomNumber(rng, digits, 3), p);
        }
    }
    EXPECT_TRUE(Messages().empty());
}

// IntPower rounds: the fast power has the reference's rounded digits (trailing zeros aside), its
// Exponent, SigDigits and texts.
void ExpectPowerSame(const TZorvan& x, int32_t n, int32_t p) {
    TZorvan fast(x);
    fast.IntPower(n, p);
    TZorvan reference(x);
    roots_detail::ExactProductIntPower(reference, n, p);
    SCOPED_TRACE("IntPower(" + std::to_string(n) + ", " + std::to_string(p) + ") of " + Full(x));
    TZorvan fastDigits(fast);
    fastDigits.StripTrailingZeros();
    TZorvan referenceDigits(reference);
    referenceDigits.StripTrailingZeros();
    EXPECT_EQ(Digits(fastDigits), Digits(referenceDigits));
    EXPECT_EQ(fast.Exponent, reference.Exponent);
    EXPECT_EQ(fast.SigDigits, reference.SigDigits);
    EXPECT_EQ(Scientific(fast), Scientific(reference));
    EXPECT_EQ(Normal(fast), Normal(reference));
    EXPECT_TRUE(fast.CheckInvariants());
}

TEST_F(RootsFastTest, IntPowerOfRandomBases) {
    std::mt19937 rng(TestSeed(31));
    for (int32_t round = 0; round < FastDiffRounds(1); ++round) {
        for (const int32_t p : Precisions()) {
            // Up to bases longer than either pass keeps (p + D + 32 digits): their cut adds to the error.
            for (const int64_t digits : {int64_t{3}, int64_t{p}, int64_t{p} + 9, 3 * int64_t{p} + 60}) {
                for (const int32_t n : {2, 3, 7, 64, 12345, -3, -12345}) {
                    ExpectPowerSame(RandomNumber(rng, digits, 1 + round), n, p);
                }
            }
        }
        TZorvan x = RandomNumber(rng, 40, 0);
        for (const int32_t n :
             {1000003, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min() + 1}) {
            ExpectPowerSame(x, n, 30);
        }
    }
    EXPECT_TRUE(Messages().empty());
}

// Powers that are exact ties or sit next to one: 1.5^m, 2.5^m, 0.15^m end in 5 (a tie when they have
// p + 1 digits), (1 + 10^-k)^m and 0.999...^m lie next to powers of ten, 2^m and 10^m stay short.
TEST_F(RootsFastTest, IntPowerNextToRoundingBoundaries) {
    for (const int32_t p : Precisions()) {
        for (const char* base : {"1.5", "2.5", "0.15", "-1.5", "2", "5", "0.5", "1.0000001", "0.99999999999",
                                 "1.00000000000000000000000000001", "3.5"}) {
            for (int32_t n = 1; n <= 2 * p + 40; n = n < 8 ? n + 1 : n + n / 4) {
                ExpectPowerSame(Make(base, p), n, p);
                ExpectPowerSame(Make(base, p), -n, p);
            }
        }
        // (1 + 10^-j)^n = 1 + n 10^-j + ...: with n 10^-j = 5 * 10^-p the power lies a hair above a
        // tie (below one for 1 - 10^-j, and around one for the reciprocals), and every product is cut.
        for (const int32_t n : {5, 50, 500}) {
            const int32_t j = p + (n == 5 ? 0 : n == 50 ? 1 : 2);
            const std::string zeros(static_cast<size_t>(j - 1), '0');
            ExpectPowerSame(Make("1." + zeros + "1", p), n, p);
            ExpectPowerSame(Make("1." + zeros + "1", p), -n, p);
            ExpectPowerSame(Make("0." + std::string(static_cast<size_t>(j), '9'), p), n, p);
            ExpectPowerSame(Make("0." + std::string(static_cast<size_t>(j), '9'), p), -n, p);
        }
    }
    EXPECT_TRUE(Messages().empty());
}

// Bases whose power lies within 10^-(p + 12) relative of a tie at p digits, above or below it:
// x = t^(1/n) to 2p + 40 digits for a t with digits p + 1 .. p + 12 reading 50...01 or 49...99.
// The cut products of the fast path err by far more than that; the reference's squares do not.
TEST_F(RootsFastTest, IntPowerAHairFromATie) {
    std::mt19937 rng(TestSeed(77));
    std::uniform_int_distribution<int> digit(0, 9);
    for (const int32_t p : {12, 30, 97, 300}) {
        for (const char* tail : {"500000000001", "499999999999"}) {
            std::string text = "1.";
            for (int32_t i = 1; i < p; ++i) text += static_cast<char>('0' + digit(rng));
            text += tail;
            for (const int32_t n : {3, 12345, -3, -12345}) {
                TZorvan x = Make(text, p);
                if (n < 0) x.Reciprocal(2 * p + 50);
                x.NRoot(n < 0 ? -n : n, 2 * p + 40);
                ExpectPowerSame(x, n, p);
            }
        }
    }
    EXPECT_TRUE(Messages().empty());
}

// Bases whose power lies 2 * 10^-(d + 1) units of digit p above or below a tie, for d on both sides
// of the boundary checks of the fast power's passes (it decides from its first or its second pass,
// or hands over to the exact running product) and of their error bounds (with the order 2^31 - 1
// the cut products err by up to some 10^-15 units in the first pass, 10^-27 in the second): x =
// t^(1/n) for a t with digits p + 1 .. p + d + 1 reading 50...02 or 49...98, so x^n rounds as t
// does, which both algorithms must show. For n = 3 the exact cube shows that the digits sit where
// they should.
TEST_F(RootsFastTest, IntPowerAtEveryDistanceFromATie) {
    std::mt19937 rng(TestSeed(4711));
    std::uniform_int_distribution<int> digit(0, 9);
    constexpr int32_t kLargestOrder = std::numeric_limits<int32_t>::max();
    for (const int32_t p : {12, 30, 97, 300}) {
        for (const int32_t d : {4, 10, 11, 13, 14, 15, 16, 22, 23, 24, 30}) {
            for (const bool above : {true, false}) {
                std::string text = "1.";
                for (int32_t i = 1; i < p; ++i) text += static_cast<char>('0' + digit(rng));
                text += above ? "5" + std::string(static_cast<size_t>(d - 1), '0') + "2"
                              : "4" + std::string(static_cast<size_t>(d - 1), '9') + "8";
                TZorvan rounded = Make(text, p + d + 2);
                rounded.RoundToPrec(p);
                rounded.StripTrailingZeros();
                for (const int32_t n : {3, 12345, kLargestOrder, -3, -12345, -kLargestOrder}) {
                    TZorvan x = Make(text, p);
                    if (n < 0) x.Reciprocal(2 * p + 70);
                    x.NRoot(n < 0 ? -n : n, 2 * p + 60);
                    if (n == 3) {
                        TZorvan cube(x);
                        cube.MultiplyExact(x);
                        cube.MultiplyExact(x);
                        using boundary_retry::TShownDigits;
                        ASSERT_TRUE(boundary_retry::NearBoundary(cube, p, d, TShownDigits::Rounded)) << text;
                        ASSERT_FALSE(boundary_retry::NearBoundary(cube, p, d + 1, TShownDigits::Rounded))
                            << text;
                    }
                    ExpectPowerSame(x, n, p);
                    TZorvan power(x);
                    power.IntPower(n, p);
                    power.StripTrailingZeros();
                    EXPECT_EQ(Digits(power), Digits(rounded))
                        << "IntPower(" << n << ", " << p << ") of " << text;
                    EXPECT_EQ(power.Exponent, rounded.Exponent);
                }
            }
        }
    }
    EXPECT_TRUE(Messages().empty());
}

// Negative powers whose reciprocal lies a hair from a cut boundary at p digits, exact reciprocals
// (2^-n, 0.8^-n) and their neighbours: both algorithms leave the same representation, p digits,
// as the result rule says (the cut power needs no precaution there: both reciprocals hold p + 4
// digits before the rounding to p).
TEST_F(RootsFastTest, NegativePowersNextToCutBoundariesHoldPDigits) {
    std::mt19937 rng(TestSeed(3));
    std::uniform_int_distribution<int> digit(0, 9);
    for (const int32_t p : {3, 6, 7, 13, 30, 97}) {
        std::vector<TZorvan> bases;
        for (const int32_t d : {3, 12, 26, 40}) {
            for (const char tail : {'0', '9'}) {
                std::string text = std::to_string(1 + digit(rng) % 9) + ".";
                for (int32_t i = 1; i < p; ++i) text += static_cast<char>('0' + digit(rng));
                text += std::string(static_cast<size_t>(d), tail) + (tail == '0' ? "3" : "6");
                bases.push_back(Make(text, p));
                bases.back().Reciprocal(2 * p + d + 70);  // 1 / base: its power -n lies next to text^n
            }
        }
        for (const char* b : {"2", "0.5", "0.8", "1.25", "0.0625"}) {
            bases.push_back(Make(b, p));
            bases.push_back(Make(std::string(b) + (std::string(b).find('.') == std::string::npos ? "." : "") +
                                     std::string(static_cast<size_t>(p + 25), '0') + "1",
                                 p));
        }
        for (const TZorvan& x : bases) {
            for (const int32_t n : {-1, -2, -3, -64, -12345}) {
                SCOPED_TRACE("IntPower(" + std::to_string(n) + ", " + std::to_string(p) + ") of " + Full(x));
                ExpectSameRepresentationAsReference(
                    x, [n, p](TZorvan& z) { z.IntPower(n, p); },
                    [n, p](TZorvan& z) { roots_detail::ExactProductIntPower(z, n, p); }, *recorder_);
                TZorvan power(x);
                power.IntPower(n, p);
                EXPECT_EQ(power.Mantissa.DigitCount(), p);
            }
        }
    }
    EXPECT_TRUE(Messages().empty());
}

void ExpectNRootSame(const TZorvan& x, int32_t n, int32_t p) {
    ExpectSameTexts(
        x, "NRoot(" + std::to_string(n) + ", " + std::to_string(p) + ")",
        [n, p](TZorvan& z) { z.NRoot(n, p); },
        [n, p](TZorvan& z) {
            if (!z.IsZero()) roots_detail::NewtonNRoot(z, n, p);  // NRoot leaves zero
        });
}

// c^n + delta, exact: an n-th power when delta is 0, else a radicand whose root lies a hair from c.
TZorvan PowerPlus(const TZorvan& c, int32_t n, int64_t delta) {
    TZorvan z;
    z.AssignOne();
    for (int32_t i = 0; i < n; ++i) z.MultiplyExact(c);
    TZorvan d;
    d.Assign(delta);
    z.SetSigDigits(kExactSigDigits);
    if (delta != 0) z.Add(d);
    z.SetSigDigits(c.SigDigits);
    return z;
}

TEST_F(RootsFastTest, NRootOfRandomOperands) {
    std::mt19937 rng(TestSeed(404));
    for (int32_t round = 0; round < FastDiffRounds(1); ++round) {
        for (const int32_t p : Precisions()) {
            if (p > 1000 && round == 0) continue;  // the reference's n-th root is slow at 2000 digits
            for (const int32_t n : {2, 3, 5, 7, 10, 64, 12345}) {
                for (const int32_t exponent : {1, 0, -1, 8, -7, 301}) {
                    TZorvan x = RandomNumber(rng, p, exponent);
                    if (n % 2 == 1 && exponent == 8) x.ChangeSign();
                    ExpectNRootSame(x, n, p);
                }
            }
        }
        for (const int32_t n : {std::numeric_limits<int32_t>::max(), 4933, 100000}) {
            ExpectNRootSame(RandomNumber(rng, 40, 9000), n, 40);
            ExpectNRootSame(RandomNumber(rng, 40, -3), n, 40);
        }
    }
    EXPECT_TRUE(Messages().empty());
}

// The Newton roots stop one round after a change below a bound, so their last error depends on
// how far below it that change fell: at some precisions (near 138 and 288 for the square root,
// near 145 and 586 for NRoot) it lies within a few decades of the stated bound. There an exact
// power c^n or c^n - 1, c of p + 1 digits, puts the Newton root a hair from the cut boundary c,
// where only a cut-boundary check with an honest error bound shows c's digits or c's less one.
TEST_F(RootsFastTest, NewtonRootsAtTheirLeastAccuratePrecisions) {
    std::mt19937 rng(TestSeed(1));
    for (const int64_t p : LengthsAround({138, 288, 145, 586}, 4)) {
        const auto q = static_cast<int32_t>(p);
        for (int32_t round = 0; round < 16; ++round) {
            const TZorvan c = RandomNumber(rng, p + 1, q + 1);
            for (const int64_t delta : {int64_t{0}, int64_t{1}, int64_t{-1}}) {
                ExpectSqrtSame(SquarePlus(c, delta, 0), q);
                for (const int32_t n : {2, 5}) ExpectNRootSame(PowerPlus(c, n, delta), n, q);
            }
        }
    }
    EXPECT_TRUE(Messages().empty());
}

// Exact n-th powers of short and long integers and fractions, and powers off by one unit of
// their last digit: roots on and a hair from a cut boundary.
TEST_F(RootsFastTest, NRootOnAndNextToCutBoundaries) {
    std::mt19937 rng(TestSeed(505));
    for (const int32_t p : Precisions()) {
        if (p > 1000) continue;
        for (const int32_t n : {3, 5, 10}) {
            for (const char* text :
                 {"8", "1024", "32", "1e-30", "8e6", "8e-6", "-8", "1e300", "1e-299", "0.001"}) {
                if (text[0] == '-' && n % 2 == 0) continue;
                ExpectNRootSame(Make(text, p), n, p);
            }
            for (const int64_t digits : {int64_t{1}, int64_t{p} / 2 + 1, int64_t{p} + 1, int64_t{p} + 2}) {
                TZorvan c = RandomNumber(rng, digits, static_cast<int32_t>(digits));
                for (const int64_t delta : {int64_t{0}, int64_t{1}, int64_t{-1}}) {
                    TZorvan x = PowerPlus(c, n, delta);
                    ExpectNRootSame(x, n, p);
                    x.Exponent -= n * 7;  // the same digits, a fraction
                    ExpectNRootSame(x, n, p);
                }
                const TZorvan nines = Repeated('9', digits);
                ExpectNRootSame(PowerPlus(nines, n, 1), n, p);
                ExpectNRootSame(PowerPlus(nines, n, -1), n, p);
            }
        }
    }
    EXPECT_TRUE(Messages().empty());
}

}  // namespace
}  // namespace zorvan::testing
