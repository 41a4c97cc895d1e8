// Tests that Divide's and Sqrt's word paths leave exactly what the general paths leave, or decline.
//
// Every case runs through the operation's dispatcher (which tries the word path first) and through
// the general path called directly (divide_detail::GeneralDivide, roots_detail::GeneralSqrt), and
// compares both text forms, the whole representation (Sign, Base, every limb, Exponent,
// SigDigits) and the messages. Operands have every limb count from 1 to just past the paths'
// largest, precisions from 1 to past theirs, random digits and the delicate forms: all nines,
// powers of ten, exact quotients and roots, quotients and roots a hair from a cut boundary,
// trailing zeros, signs, zero, and exponents at the ends of the range. Counters check that the
// word paths do serve the cases they exist for, so that the comparisons are not all declines.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "float/divide_detail.h"
#include "float/roots_detail.h"
#include "float/thresholds.h"
#include "float_helpers.h"
#include "support/test_support.h"

namespace zorvan::testing {
namespace {

constexpr int32_t kMaxTestPrecision = 50;
constexpr int64_t kLimbDigits = 6;
constexpr int32_t kExponentMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kExponentMin = std::numeric_limits<int32_t>::min();

class WordPathsTest : public EngineTest, protected TRandomDigits {
protected:
    WordPathsTest() : TRandomDigits(20270102) {}

    // x / y at p through Divide and through the general path; true when the word path took it.
    bool ExpectSameQuotient(const TZorvan& x, const TZorvan& y, int32_t p) {
        SCOPED_TRACE(Full(x) + " / " + Full(y) + " p " + std::to_string(p));
        ExpectSameRepresentationAsReference(
            x, [&y, p](TZorvan& z) { z.Divide(y, p); },
            [&y, p](TZorvan& z) { divide_detail::GeneralDivide(z, y, p); }, *recorder_);
        TZorvan probe(x);
        const std::string before = Representation(probe);
        const bool taken = divide_detail::WordQuotient(probe, y, p);
        if (!taken) {
            EXPECT_EQ(Representation(probe), before);  // a decline leaves the receiver as it was
        }
        return taken;
    }

    // sqrt x at p through Sqrt and through the general path; true when the word path took it.
    bool ExpectSameRoot(const TZorvan& x, int32_t p) {
        SCOPED_TRACE("sqrt " + Full(x) + " p " + std::to_string(p));
        ExpectSameRepresentationAsReference(
            x, [p](TZorvan& z) { z.Sqrt(p); }, [p](TZorvan& z) { roots_detail::GeneralSqrt(z, p); },
            *recorder_);
        TZorvan probe(x);
        const std::string before = Representation(probe);
        const bool taken = roots_detail::WordSqrt(probe, p);
        if (!taken) {
            EXPECT_EQ(Representation(probe), before);
        }
        return taken;
    }

    // A mantissa of `limbs` limbs (1 to 6 digits in the top one) in one of the delicate forms.
    std::string MantissaText(int64_t limbs) {
        const int64_t n = (limbs - 1) * kLimbDigits + Uniform(1, kLimbDigits);
        switch (Uniform(0, 9)) {
            case 0:
                return std::string(static_cast<size_t>(n), '9');
            case 1:
                return "1" + std::string(static_cast<size_t>(n - 1), '0');
            case 2:  // a short value with trailing zeros
                return RandomDigits(Uniform(1, 3)) + std::string(static_cast<size_t>(n), '0');
            default:
                return Operand(n);
        }
    }

    // The number 0.digits with a random sign and an Exponent from a small range.
    TZorvan Number(const std::string& digits, bool allowNegative) {
        TZorvan z = Make((allowNegative && Uniform(0, 1) ? "-0." : "0.") + digits, 30);
        z.Exponent = static_cast<int32_t>(Uniform(-40, 40));
        return z;
    }

    // x * y with every digit (SigDigits 30).
    static TZorvan ExactProduct(const TZorvan& x, const TZorvan& y) {
        TZorvan z(x);
        z.MultiplyExact(y);
        z.SetSigDigits(30);
        return z;
    }

    // z moved by one unit of its last mantissa digit, up or down (z positive).
    static TZorvan NextTo(const TZorvan& z, bool up) {
        TZorvan r(z);
        if (up) {
            r.IncLastDigit();
            return r;
        }
        TZorvan ulp = Make("1", 30);
        ulp.Exponent = static_cast<int32_t>(int64_t{z.Exponent} - z.Mantissa.DigitCount() + 1);
        r.SetSigDigits(kExactSigDigits);
        r.Subtract(ulp);
        r.SetSigDigits(30);
        return r;
    }
};

TEST_F(WordPathsTest, QuotientMatchesGeneralAtEveryLength) {
    int taken = 0;
    int eligible = 0;
    // a / b at p; counts the quotients the word path should mostly take and those it took.
    const auto check = [&](int64_t la, int64_t lb, int32_t p) {
        const TZorvan a = Number(MantissaText(la), true);
        const TZorvan b = Number(MantissaText(lb), true);
        const bool took = ExpectSameQuotient(a, b, p);
        taken += took ? 1 : 0;
        const bool short_ = la <= static_cast<int64_t>(kShortQuotientMaxLimbs) &&
                            lb <= static_cast<int64_t>(kShortQuotientMaxLimbs) &&
                            p <= kShortQuotientMaxPrecision;
        if (short_ && b.Mantissa.DigitCount() > kShortDivisorMaxDigits) ++eligible;
        if (!short_) {
            EXPECT_FALSE(took);
        }
    };
    // Every pair of lengths up to 9 limbs (one past the inline limbs) at every p up to 50.
    for (int64_t la = 1; la <= 9; ++la) {
        for (int64_t lb = 1; lb <= 9; ++lb) {
            for (int32_t p = 1; p <= kMaxTestPrecision; ++p) check(la, lb, p);
        }
    }
    // Both switch sizes straddled: lengths up to one limb past the path's largest, precisions
    // around its largest and between.
    const int64_t maxLimbs = static_cast<int64_t>(kShortQuotientMaxLimbs);
    for (const int64_t la : {int64_t{1}, int64_t{6}, maxLimbs - 1, maxLimbs, maxLimbs + 1}) {
        for (const int64_t lb : {int64_t{3}, int64_t{17}, maxLimbs - 1, maxLimbs, maxLimbs + 1}) {
            for (int k = 0; k < 8; ++k) {
                const auto p =
                    static_cast<int32_t>(k < 3 ? kShortQuotientMaxPrecision - 1 + k
                                               : Uniform(kMaxTestPrecision, kShortQuotientMaxPrecision));
                check(la, lb, p);
            }
        }
    }
    // Most eligible quotients lie far from a cut boundary: the word path serves them.
    EXPECT_GT(taken, eligible / 2);
}

TEST_F(WordPathsTest, QuotientMatchesGeneralOnDelicateQuotients) {
    // Divisors that give repeating digits, exact quotients and powers of ten.
    const std::vector<std::string> divisors = {"3000000000000",
                                               "7000000000000",
                                               "9999999999999",
                                               "1000000000000",
                                               "3333333333333333",
                                               "1000000000001",
                                               "999999999999999999999999",
                                               "7",
                                               "3",
                                               "142857142857142857",
                                               "1250000000000000"};
    const std::vector<std::string> dividends = {
        "1", "2", "6", "10", "9999999", "1428571428571428570", "123456789012345678901234567890", "5", "21"};
    for (const std::string& d : divisors) {
        for (const std::string& n : dividends) {
            for (int32_t p = 1; p <= kMaxTestPrecision; ++p) {
                ExpectSameQuotient(Make(n, 30), Make(d, 30), p);
                ExpectSameQuotient(Make("-" + n, 30), Make(d, 30), p);
            }
        }
    }
    // Exact quotients c = a / b, and dividends one unit off, so that the quotient lies just above or
    // below c: the general path corrects those near a boundary, the word path must decline.
    int taken = 0;
    for (int i = 0; i < 3000; ++i) {
        const TZorvan b = Number(MantissaText(Uniform(3, 12)), true);
        const std::string c = Uniform(0, 1) ? RandomDigits(Uniform(1, 20))
                                            : "1" + std::string(static_cast<size_t>(Uniform(0, 12)), '0');
        TZorvan a = ExactProduct(Number(c, true), b);
        const int64_t move = Uniform(0, 2);
        if (move != 0 && a.Mantissa.Sign > 0) a = NextTo(a, move == 1);
        const int64_t top = Uniform(0, 1) ? kMaxTestPrecision : kShortQuotientMaxPrecision + 1;
        taken += ExpectSameQuotient(a, b, static_cast<int32_t>(Uniform(1, top))) ? 1 : 0;
    }
    // Quotients reading as an integer followed by zeros down to digit p, with digits after it:
    // the general path takes those to the quotient by the reciprocal.
    for (int32_t p = 3; p <= kMaxTestPrecision; ++p) {
        const TZorvan b = Make(RandomDigits(20), 30);
        const TZorvan c = Make("12." + std::string(static_cast<size_t>(p - 2), '0') + "1234", 30);
        ExpectSameQuotient(ExactProduct(c, b), b, p);
    }
    EXPECT_GT(taken, 0);
}

TEST_F(WordPathsTest, QuotientChecksAndRangeEndsAsGeneral) {
    const TZorvan a = Make("3.14159265358979323846", 30);
    const TZorvan b = Make("2.71828182845904523536", 30);
    // Zero divisor and dividend, precisions outside 1 .. 10^7.
    ExpectSameQuotient(a, Make("0", 30), 16);
    ExpectSameQuotient(Make("0", 30), b, 16);
    for (const int32_t p : {0, -5, 10000001}) ExpectSameQuotient(a, b, p);
    // Exponents at both ends of the range: results just inside it and just outside it.
    for (int32_t shift = -3; shift <= 3; ++shift) {
        TZorvan big(a);
        big.Exponent = kExponentMax + std::min(shift, 0);
        TZorvan small(b);
        small.Exponent = std::max(shift, 0) - 2;
        ExpectSameQuotient(big, small, 16);
        TZorvan tiny(a);
        tiny.Exponent = kExponentMin - std::min(shift, 0);
        ExpectSameQuotient(tiny, small, 16);
        TZorvan large(b);
        large.Exponent = shift + 2;
        ExpectSameQuotient(tiny, large, 34);
    }
}

TEST_F(WordPathsTest, RootMatchesGeneralAtEveryLength) {
    int taken = 0;
    int eligible = 0;
    for (int64_t limbs = 1; limbs <= static_cast<int64_t>(kShortSqrtMaxLimbs) + 1; ++limbs) {
        for (int32_t p = 1; p <= kMaxTestPrecision; ++p) {
            for (int k = 0; k < 4; ++k) {
                const TZorvan x = Number(MantissaText(limbs), false);
                const bool took = ExpectSameRoot(x, p);
                taken += took ? 1 : 0;
                const bool short_ =
                    limbs <= static_cast<int64_t>(kShortSqrtMaxLimbs) && p <= kShortSqrtMaxPrecision;
                eligible += short_ ? 1 : 0;
                if (!short_) {
                    EXPECT_FALSE(took);
                }
            }
        }
    }
    // The switch sizes straddled: precisions around the path's largest and between.
    for (const int64_t limbs :
         {int64_t{1}, int64_t{5}, int64_t{kShortSqrtMaxLimbs}, int64_t{kShortSqrtMaxLimbs} + 1}) {
        for (int k = 0; k < 12; ++k) {
            const auto p = static_cast<int32_t>(k < 3 ? kShortSqrtMaxPrecision - 1 + k
                                                      : Uniform(kMaxTestPrecision, kShortSqrtMaxPrecision));
            const TZorvan x = Number(MantissaText(limbs), false);
            const bool took = ExpectSameRoot(x, p);
            taken += took ? 1 : 0;
            if (p > kShortSqrtMaxPrecision || limbs > static_cast<int64_t>(kShortSqrtMaxLimbs)) {
                EXPECT_FALSE(took);
            }
        }
    }
    EXPECT_GT(taken, eligible / 2);
}

TEST_F(WordPathsTest, RootMatchesGeneralOnSquaresAndNeighbours) {
    // Exact squares of every length the path takes, with trailing zeros, odd and even Exponents,
    // and their neighbours one unit of the last digit away: exact roots that the general path
    // checks (all digits past p + 1 zero) must decline.
    for (int i = 0; i < 4000; ++i) {
        const std::string digits =
            Uniform(0, 3) == 0
                ? RandomDigits(Uniform(1, 3)) + std::string(static_cast<size_t>(Uniform(0, 8)), '0')
                : RandomDigits(Uniform(1, 24));
        TZorvan c = Number(digits, false);
        const TZorvan square = ExactProduct(c, c);
        const auto p =
            static_cast<int32_t>(Uniform(1, Uniform(0, 1) ? kMaxTestPrecision : kShortSqrtMaxPrecision + 1));
        TZorvan x = square;
        const int64_t move = Uniform(0, 2);
        if (move != 0) x = NextTo(square, move == 1);
        const bool took = ExpectSameRoot(x, p);
        // An exact root of at most p + 1 significant digits has zeros from digit p + 2 on.
        const size_t significant = digits.find_last_not_of('0') + 1;
        if (move == 0 && significant <= static_cast<size_t>(p) + 1) {
            EXPECT_FALSE(took) << Full(x);
        }
    }
    for (const char* text : {"4", "1", "100", "0.01", "2", "3", "99", "9.99999999999999999999999",
                             "1.0000000000000000000001", "0.000000000000000000000000000000000004"}) {
        for (int32_t p = 1; p <= kMaxTestPrecision; ++p) ExpectSameRoot(Make(text, 30), p);
    }
}

TEST_F(WordPathsTest, RootChecksAndRangeEndsAsGeneral) {
    ExpectSameRoot(Make("0", 30), 16);
    ExpectSameRoot(Make("-2", 30), 16);
    for (const int32_t p : {0, -1, 10000001}) ExpectSameRoot(Make("2", 30), p);
    for (int32_t shift = 0; shift < 4; ++shift) {
        TZorvan big = Make("2.7182818284590452353602874", 30);
        big.Exponent = kExponentMax - shift;
        EXPECT_TRUE(ExpectSameRoot(big, 16));
        TZorvan tiny = Make("3.1415926535897932384626", 30);
        tiny.Exponent = kExponentMin + shift;
        EXPECT_TRUE(ExpectSameRoot(tiny, 34));
    }
}

}  // namespace
}  // namespace zorvan::testing
