// Differential tests of the fast roots and powers: they show what the reference algorithms show.
//
// Every case runs the operation on one operand with the fast paths and with the reference
// algorithms (TAlgorithmScope) and compares both text forms and SigDigits (IntPower: the rounded
// digits too). ZORVAN_ROOTS_FAST_ROUNDS multiplies the random rounds for a longer run
// (scripts/roots_fast_diff); ZORVAN_TEST_SEED changes the operands.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "float/algorithms.h"
#include "float/constants.h"
#include "float_helpers.h"
#include "support/test_support.h"

namespace zorvan::testing {
namespace {

class RootsFastTest : public EngineTest {};

int32_t Rounds(int32_t base) {
    if (const char* text = std::getenv("ZORVAN_ROOTS_FAST_ROUNDS")) return base * std::max(1, std::atoi(text));
    return base;
}

// Both text forms and SigDigits of op(x) with the fast path, against the reference's.
void ExpectSameAsReference(const TZorvan& x, const std::string& what, const std::function<void(TZorvan&)>& op) {
    TZorvan fast(x);
    op(fast);
    TZorvan reference(x);
    {
        const TAlgorithmScope scope(TAlgorithms::Reference);
        op(reference);
    }
    SCOPED_TRACE(what + " of " + Full(x));
    EXPECT_EQ(Scientific(fast), Scientific(reference));
    EXPECT_EQ(Normal(fast), Normal(reference));
    EXPECT_EQ(fast.SigDigits, reference.SigDigits);
    EXPECT_TRUE(fast.CheckInvariants());
}

// A number of `digits` random significant digits (the first non-zero) with the given Exponent.
TZorvan RandomNumber(std::mt19937& rng, int64_t digits, int32_t exponent) {
    std::uniform_int_distribution<int> digit(0, 9);
    std::string text(1, static_cast<char>('1' + digit(rng) % 9));
    for (int64_t i = 1; i < digits; ++i) text += static_cast<char>('0' + digit(rng));
    TZorvan z(static_cast<int32_t>(digits));
    z.Assign(text);
    z.Exponent = exponent;
    return z;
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
    ExpectSameAsReference(x, "Sqrt(" + std::to_string(p) + ")", [p](TZorvan& z) { z.Sqrt(p); });
}

// Lengths around the limb size (6 digits) and the guard digits, up to 2000.
const std::vector<int32_t>& Precisions() {
    static const std::vector<int32_t> precisions = {2,  5,  6,  7,  11, 12, 13, 17, 18, 19,  23,  24,  25,  29, 30,
                                                    31, 35, 36, 37, 47, 48, 49, 95, 96, 97, 299, 300, 301, 1000, 2000};
    return precisions;
}

TEST_F(RootsFastTest, SqrtOfRandomOperands) {
    std::mt19937 rng(TestSeed(20240611));
    for (int32_t round = 0; round < Rounds(2); ++round) {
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

TEST_F(RootsFastTest, SqrtOfExactSquaresNinesAndPowersOfTen) {
    std::mt19937 rng(TestSeed(7));
    for (const int32_t p : Precisions()) {
        // Exact roots, short and long, integers and fractions: 4, 100, 0.25, 1.44, 10^200, c^2.
        for (const char* text : {"4", "100", "0.25", "1.44", "1e-30", "0.01", "99.8001", "144", "14400", "1e200",
                                 "1e201", "6.25", "0.0625", "1e300", "4e-300", "152415787532388367501905199875019052100"}) {
            ExpectSqrtSame(Make(text, p), p);
        }
        for (const int64_t digits : {int64_t{1}, int64_t{p} / 2 + 1, int64_t{p}, int64_t{p} + 1, int64_t{p} + 7}) {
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
    for (int32_t round = 0; round < Rounds(1); ++round) {
        for (const int32_t p : Precisions()) {
            for (const int64_t digits : {int64_t{p} + 1, int64_t{p}, int64_t{p} + 2}) {
                const TZorvan c = RandomNumber(rng, digits, static_cast<int32_t>(digits));
                for (const int64_t delta : {int64_t{1}, int64_t{-1}, int64_t{2}, int64_t{-1000}, int64_t{999999}}) {
                    for (const int32_t shift : {0, 1, -2 * static_cast<int32_t>(digits)}) {
                        ExpectSqrtSame(SquarePlus(c, delta, shift), p);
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

}  // namespace
}  // namespace zorvan::testing
