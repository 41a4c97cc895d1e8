// Tests that Reciprocal and Divide meet their result rules whichever algorithm serves.
//
// Reciprocal against Newton's iteration from an 80-bit start called directly: both text forms,
// SigDigits, the whole representation (every limb and the Exponent) and the messages. Divide
// against the quotient by the reciprocal called directly: both text forms at p and at shorter
// SigDigits, SigDigits and the messages; the long division and the fused Newton quotient, called
// directly, against the exact quotient near cut boundaries. Divisor lengths and precisions are
// drawn around the switch-over sizes of float/thresholds.h: random operands, limb-boundary
// lengths, all nines, values next to powers of ten, exact quotients and reciprocals, and
// quotients and reciprocals a hair from a cut boundary. The random part runs 4 rounds, with fresh
// operands each, and 4 times ZORVAN_FAST_DIFF_ROUNDS rounds in a long run (scripts/fast-diff divide).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "float/constants.h"
#include "float/divide_detail.h"
#include "float/precision.h"
#include "float/reciprocal_detail.h"
#include "float/thresholds.h"
#include "float_helpers.h"
#include "support/test_support.h"
#include "support/threshold_lengths.h"

namespace zorvan::testing {
namespace {

int64_t Rounds() { return FastDiffRounds(4); }

// The longest divisor the long division takes, in digits (base 1000000).
constexpr int64_t kLongDivisionMaxDigits = static_cast<int64_t>(kLongDivisionMaxLimbs) * 6;

// Newton's iteration from an 80-bit start for every mantissa: the algorithm whose lengths the
// reciprocal's rule names.
void NewtonReciprocal(TZorvan& z, int32_t p) {
    reciprocal_detail::ReciprocalBy(
        z, p, +[](const TZorvan&, int32_t, TZorvan&) { return false; });
}

// The quotient by the reciprocal for every divisor: the algorithm whose lengths Divide's rule names.
void ReciprocalDivide(TZorvan& z, const TZorvan& b, int32_t p) {
    divide_detail::DivideBy(z, b, p, &divide_detail::ReciprocalQuotient);
}

class DivideFastTest : public EngineTest, protected TRandomDigits {
protected:
    DivideFastTest() : TRandomDigits(20261224) {}

    void ExpectSameReciprocal(const TZorvan& x, int32_t p, const std::string& trace) {
        SCOPED_TRACE("1/" + trace + " p " + std::to_string(p));
        ExpectSameRepresentationAsReference(
            x, [p](TZorvan& z) { z.Reciprocal(p); }, [p](TZorvan& z) { NewtonReciprocal(z, p); }, *recorder_);
    }

    // The quotient Divide forms may hold other digits past the shown ones than the quotient by the
    // reciprocal: both text forms at p and at shorter SigDigits (every shorter cut), SigDigits and
    // the messages must agree. Asked for inside another operation (an open precision request), the
    // quotient must be the very same: no algorithm depends on the depth of the call.
    void ExpectSameQuotient(const TZorvan& a, const TZorvan& b, int32_t p, const std::string& trace) {
        SCOPED_TRACE(trace + " p " + std::to_string(p));
        recorder_->Clear();
        TZorvan reference(a);
        ReciprocalDivide(reference, b, p);
        const std::vector<std::string> referenceMessages = Messages();
        recorder_->Clear();
        TZorvan fast(a);
        fast.Divide(b, p);
        EXPECT_EQ(Messages(), referenceMessages);
        EXPECT_EQ(fast.SigDigits, reference.SigDigits);
        EXPECT_TRUE(fast.CheckInvariants());
        for (int32_t s : {p, p - 1, p / 2, 1}) {
            if (s < 1) continue;
            TZorvan f(fast), r(reference);
            f.SetSigDigits(s);
            r.SetSigDigits(s);
            EXPECT_EQ(Normal(f), Normal(r)) << "SigDigits " << s;
            EXPECT_EQ(Scientific(f), Scientific(r)) << "SigDigits " << s;
        }
        SCOPED_TRACE("inside another operation");
        ExpectSameRepresentationAsReference(
            a,
            [&b, p](TZorvan& z) {
                const TPrecisionRequest outer;
                z.Divide(b, p);
            },
            [&b, p](TZorvan& z) { z.Divide(b, p); }, *recorder_);
    }

    // A length next to a switch-over size (the short divisor's, the long division's), often at a
    // limb boundary (6k - 1, 6k, 6k + 1), or anywhere in 2..2 * kLongDivisionMaxDigits.
    int64_t Length() {
        static const std::vector<int64_t> nearSwitch =
            LengthsAround({kShortDivisorMaxDigits, kLongDivisionMaxDigits}, 6);
        switch (Uniform(0, 4)) {
            case 0:
                return Pick(nearSwitch);
            case 1:
                return std::clamp<int64_t>(6 * Uniform(1, 333) + Uniform(-1, 1), 2, 2000);
            case 2:
                return Uniform(2, 60);
            default:
                return Uniform(2, Uniform(0, 3) == 0 ? 2 * kLongDivisionMaxDigits : 2000);
        }
    }

    // One of the lengths, drawn uniformly.
    int64_t Pick(const std::vector<int64_t>& lengths) {
        return lengths[static_cast<size_t>(Uniform(0, static_cast<int64_t>(lengths.size()) - 1))];
    }

    // The digits with a random sign and Exponent.
    TZorvan Signed(const std::string& digits, int64_t exponentShift) {
        TZorvan z = Make((Uniform(0, 1) ? "-" : "") + digits, 30);
        z.Exponent = static_cast<int32_t>(z.Exponent + exponentShift);
        return z;
    }

    // Precisions: small ones, ones near a given length, ones where the divisor cut to p + 6 digits
    // crosses the long division's length, and long ones up to 2000.
    int32_t Precision(int64_t near) {
        switch (Uniform(0, 4)) {
            case 0:
                return static_cast<int32_t>(Uniform(1, 40));
            case 1:
                return static_cast<int32_t>(std::max<int64_t>(near + Uniform(-6, 6), 1));
            case 2:
                return static_cast<int32_t>(kLongDivisionMaxDigits - kFusedCutExtraDigits + Uniform(-6, 6));
            default:
                return static_cast<int32_t>(Uniform(1, 2000));
        }
    }

    // 2^k or 5^k: divisors with a terminating reciprocal of k digits.
    static TZorvan PowerOf(int64_t base, int32_t k) {
        TZorvan z = Make(std::to_string(base), 30);
        z.IntPower(k, 1000);
        return z;
    }
};

TEST_F(DivideFastTest, ReciprocalMatchesReference) {
    // Fixed cases: the shortest divisors the fast path takes, terminating reciprocals at every
    // precision around their length, 1/f next to 1 and next to 10.
    for (const char* digits :
         {"1000000000001", "9999999999999", "1000000000000000000000000000001", "3333333333333"}) {
        for (int32_t p : {1, 2, 5, 13, 14, 30, 500}) ExpectSameReciprocal(Make(digits, 30), p, digits);
    }
    for (const auto& [base, k] :
         std::vector<std::pair<int64_t, int32_t>>{{2, 40}, {2, 64}, {5, 23}, {2, 333}, {5, 200}}) {
        const TZorvan x = PowerOf(base, k);
        for (int32_t p = std::max(1, k - 8); p <= k + 3; ++p) {
            ExpectSameReciprocal(x, p, std::to_string(base) + "^" + std::to_string(k));
        }
    }
    for (int64_t round = Rounds(); round > 0; --round) {
        for (int i = 0; i < 500; ++i) {
            const std::string digits = Operand(Length());
            const int32_t p = Precision(static_cast<int64_t>(digits.size()));
            ExpectSameReciprocal(Signed(digits, Uniform(-20, 20)), p, digits);
        }
    }
}

TEST_F(DivideFastTest, ReciprocalNextToRoundingBoundary) {
    // f = 1 / c to many more digits than W, c of W + 1 digits: 1/f lies a hair from c, at the digit
    // the rounding looks at, on either side; c ending in 5 makes a near tie, in 0 or 9 a near cut.
    for (int64_t round = Rounds(); round > 0; --round) {
        for (int i = 0; i < 120; ++i) {
            const int32_t p = Precision(Uniform(1, 2000));
            std::string c = RandomDigits(int64_t{p} + 4);
            c += static_cast<char>("0599"[Uniform(0, 3)]);
            TZorvan f = Make(c, 30);
            f.Exponent = 1;
            f.Reciprocal(p + static_cast<int32_t>(Uniform(8, 40)));  // rounded: above or below 1/c
            ExpectSameReciprocal(f, p, "1/" + c);
        }
    }
}

TEST_F(DivideFastTest, ReciprocalsEndingInZero) {
    // Terminating reciprocals (1/f = 5, 2.5, 1.6, 0.32768 * 10 ...) whose rounded value ends in
    // zeros at every precision: where the reference's start is exact its mantissa keeps the length
    // its passes leave, which grows with the divisor's digit count L (trailing zeros counted) and
    // stays below W from W = 7L + 129 on; precisions run on both sides of that for L = 1, 2, 3, 6.
    for (const char* digits : {"2", "4", "5", "8", "16", "25", "64", "125", "256", "625", "1024", "3125",
                               "78125", "20", "500", "2000000", "3051757812500", "152587890625"}) {
        const TZorvan x = Make(digits, 30);
        for (int32_t p : {1,   3,   14,  15,  60,  129, 130, 131, 132, 133,  139,
                          140, 141, 146, 147, 148, 170, 171, 172, 300, 1001, 2000}) {
            ExpectSameReciprocal(x, p, digits);
        }
    }
    // Reciprocals of 13 to 40 digits around the same bound, random and with long runs of zeros:
    // about one in ten ends in a zero digit at W.
    for (int64_t round = Rounds(); round > 0; --round) {
        for (int i = 0; i < 300; ++i) {
            const int64_t l = Uniform(13, 40);
            const std::string digits =
                Uniform(0, 3) == 0 ? RandomDigits(3) + std::string(static_cast<size_t>(l - 4), '0') + "1"
                                   : RandomDigits(l);
            const int32_t p = static_cast<int32_t>(std::max<int64_t>(1, 7 * l + 125 + Uniform(-12, 12)));
            ExpectSameReciprocal(Signed(digits, Uniform(-5, 5)), p, digits);
        }
    }
}

TEST_F(DivideFastTest, QuotientMatchesReference) {
    const std::vector<std::tuple<const char*, const char*, int32_t>> fixed = {
        {"1", "8", 2},
        {"6", "3", 20},
        {"1.44", "1.2", 5},
        {"6", "3.000000000000000000001", 40},
        {"6.000000000000000000003", "3.0000000000000000000015", 30},
        {"1", "0.1000000000000000000000000000001", 60},
        {"-7", "9.99999999999999999999999999", 25},
        {"1e2147483646", "0.01000000000000000000000001", 5},
        {"1e-2147483647", "10.000000000000000000000001", 5},
    };
    for (const auto& [dividend, divisor, p] : fixed) {
        ExpectSameQuotient(Make(dividend, 30), Make(divisor, 30), p, std::string(dividend) + " / " + divisor);
    }
    for (int64_t round = Rounds(); round > 0; --round) {
        for (int i = 0; i < 500; ++i) {
            const std::string divisor = Operand(Length());
            const int32_t p = Precision(static_cast<int64_t>(divisor.size()));
            // Dividends as the series pass them: up to about twice p digits.
            const std::string dividend =
                Uniform(0, 3) == 0 ? Operand(Length()) : RandomDigits(Uniform(1, 2 * p + 20));
            ExpectSameQuotient(Signed(dividend, Uniform(-20, 20)), Signed(divisor, Uniform(-20, 20)), p,
                               dividend + " / " + divisor);
        }
    }
}

// The long division serves divisors of up to kLongDivisionMaxLimbs limbs (cut to p + 6 digits);
// longer ones go through the fused Newton quotient, on either side of the switch.
TEST_F(DivideFastTest, QuotientOnBothSidesOfTheLongDivisionsLength) {
    std::vector<int64_t> lengths = LengthsAround({kLongDivisionMaxDigits}, 6);
    lengths.push_back(3000);
    for (const int64_t digits : lengths) {
        const std::string divisor = RandomDigits(digits);
        const auto p = static_cast<int32_t>(digits);
        const std::string dividend = RandomDigits(Uniform(1, 2 * p + 20));
        ExpectSameQuotient(Signed(dividend, Uniform(-20, 20)), Signed(divisor, Uniform(-20, 20)), p,
                           dividend.substr(0, 20) + "... / " + divisor.substr(0, 20) + "...");
    }
}

TEST_F(DivideFastTest, ExactQuotientsAndQuotientsNextToCutBoundary) {
    // a = b q exactly (x/x, 2^k / 2^j, b * 3 / b ...), and a = b q moved by one unit far below q's
    // digit p + 1, so that the quotient lies a hair above or below the cut boundary q.
    for (int64_t round = Rounds(); round > 0; --round) {
        for (int i = 0; i < 200; ++i) {
            const int32_t p = Precision(Uniform(1, 2000));
            const TZorvan b = Signed(Operand(Length()), Uniform(-5, 5));
            TZorvan q;
            switch (Uniform(0, 3)) {
                case 0:
                    q = Make(std::to_string(Uniform(1, 12)), 30);
                    break;
                case 1:
                    q = PowerOf(Uniform(0, 1) ? 2 : 5, static_cast<int32_t>(Uniform(1, 60)));
                    break;
                default:
                    q = Signed(Operand(int64_t{p} + Uniform(-2, 2) + 2), Uniform(-5, 5));
                    break;
            }
            TZorvan a(kExactSigDigits);
            a.Assign(b, kExactSigDigits);
            a.MultiplyExact(q);
            const std::string trace = Full(b) + " * " + Full(q);
            ExpectSameQuotient(a, b, p, "exact " + trace);
            ExpectSameQuotient(b, b, p, "x/x " + Full(b));
            TZorvan tiny(kExactSigDigits);
            tiny.AssignOne();
            tiny.Exponent =
                static_cast<int32_t>(int64_t{a.Exponent} - p - Uniform(4, 40) - b.Mantissa.DigitCount());
            if (Uniform(0, 1)) tiny.ChangeSign();
            a.Add(tiny);
            ExpectSameQuotient(a, b, p, "near " + trace);
        }
    }
}

TEST_F(DivideFastTest, WholeQuotientsByLongDivisorsWithShortReciprocals) {
    // b = 2^k or 5^k with more digits than a short divisor has: 1/b terminates, so the reference's
    // reciprocal may keep fewer digits than it shows, and a quotient reading as an integer shows
    // ".0" or not by the length of its mantissa. a = b m and a = 10^j give such quotients.
    const std::vector<std::pair<int64_t, int32_t>> divisors = {{5, 18}, {5, 25}, {5, 61},
                                                               {2, 40}, {2, 64}, {2, 150}};
    for (const auto& [base, k] : divisors) {
        const TZorvan b = PowerOf(base, k);
        std::vector<TZorvan> dividends;
        for (const char* m : {"1", "3", "12", "1000000", "999999999999"}) {
            TZorvan a(kExactSigDigits);
            a.Assign(b, kExactSigDigits);
            a.MultiplyExact(Make(m, 30));
            dividends.push_back(a);
        }
        for (const char* power : {"1", "1e7", "1e30", "1e90", "-1e200"}) dividends.push_back(Make(power, 30));
        for (const TZorvan& a : dividends) {
            for (int32_t p : {1, 2, 5, 7, 12, 19, 20, 25, 45, 70, 130, 400}) {
                ExpectSameQuotient(a, b, p, Full(a) + " / " + std::to_string(base) + "^" + std::to_string(k));
            }
        }
    }
}

// Quotients a hair from a cut boundary past the long division's length: a = b q' exactly for
// q' = q +- 10^-s units of q's last digit, q of p + 1 digits and a run of r nines or zeros, so that
// q' sits next to the boundary at digit p + 1 with up to r + s - 1 nines or zeros after it, and
// sometimes with a unit far below added to a (an inexact quotient). Each quotient, called
// directly, and Divide must show the exact q' cut, at p and at shorter SigDigits. A weaker error
// bound in any of them (fewer guard digits, a shorter reciprocal, more digits taken as certain)
// lets an approximation within the bound of the boundary show the wrong side.
TEST_F(DivideFastTest, QuotientsNextToCutBoundaryPastTheLongDivisionsLength) {
    using divide_detail::DivideBy;
    const std::vector<std::pair<const char*, std::function<void(TZorvan&, const TZorvan&, int32_t)>>>
        algorithms = {
            {"Divide", [](TZorvan& z, const TZorvan& b, int32_t p) { z.Divide(b, p); }},
            {"long division", [](TZorvan& z, const TZorvan& b,
                                 int32_t p) { DivideBy(z, b, p, &divide_detail::LongDivisionQuotient); }},
            {"fused", [](TZorvan& z, const TZorvan& b,
                         int32_t p) { DivideBy(z, b, p, &divide_detail::FusedQuotient); }},
            {"by the reciprocal", [](TZorvan& z, const TZorvan& b, int32_t p) { ReciprocalDivide(z, b, p); }},
        };
    const std::vector<int64_t> divisorLengths = LengthsAround({kLongDivisionMaxDigits}, 6);
    for (int64_t round = Rounds(); round > 0; --round) {
        for (int i = 0; i < 40; ++i) {
            const int64_t length =
                Uniform(0, 1) ? Pick(divisorLengths) : Uniform(kLongDivisionMaxDigits + 7, 4000);
            const auto p = static_cast<int32_t>(Uniform(0, 1) ? kLongDivisionMaxDigits -
                                                                    kFusedCutExtraDigits + Uniform(-6, 6)
                                                              : Uniform(kLongDivisionMaxDigits + 1, 3200));
            const TZorvan b = Signed(Operand(length), Uniform(-5, 5));
            const int64_t run = Uniform(0, 9);
            const TZorvan q = Signed(RandomDigits(int64_t{p} + 1) +
                                         std::string(static_cast<size_t>(run), Uniform(0, 1) ? '9' : '0'),
                                     Uniform(-5, 5));
            TZorvan exact(kExactSigDigits);  // q' = q +- 10^-s units of q's last digit
            exact.Assign(q, kExactSigDigits);
            TZorvan hair(kExactSigDigits);
            hair.AssignOne();
            hair.Exponent =
                static_cast<int32_t>(int64_t{q.Exponent} - q.Mantissa.DigitCount() - Uniform(0, 9));
            if (Uniform(0, 1)) hair.ChangeSign();
            exact.Add(hair);
            TZorvan a(kExactSigDigits);
            a.Assign(b, kExactSigDigits);
            a.MultiplyExact(exact);
            if (Uniform(0, 2) == 0) {  // far below the hair: the cut of a / b stays that of q'
                TZorvan below(kExactSigDigits);
                below.AssignOne();
                below.Exponent =
                    static_cast<int32_t>(int64_t{a.Exponent} - a.Mantissa.DigitCount() - Uniform(1, 5));
                if (Uniform(0, 1)) below.ChangeSign();
                a.Add(below);
            }
            for (const auto& [name, divide] : algorithms) {
                SCOPED_TRACE(std::string(name) + ": b of " + std::to_string(length) + " digits, p " +
                             std::to_string(p) + ", q' = " + Full(exact));
                TZorvan z(a);
                divide(z, b, p);
                EXPECT_EQ(z.SigDigits, p);
                EXPECT_GE(z.Mantissa.DigitCount(), int64_t{p} + 1);
                for (const int32_t s : {p, p - 1, p / 2}) {
                    TZorvan shown(z), expected(exact);
                    shown.SetSigDigits(s);
                    expected.SetSigDigits(s);
                    EXPECT_EQ(Scientific(shown), Scientific(expected)) << "SigDigits " << s;
                    EXPECT_EQ(Normal(shown), Normal(expected)) << "SigDigits " << s;
                }
            }
        }
    }
}

// A quotient reading as an integer with fewer integer digits than p shows ".0" or not by its
// mantissa's length, which Divide's rule takes from the quotient by the reciprocal: 1 / 5^k
// terminates (2^k * 10^-k), and past 7L + 129 digits (L = 13 or 14, the divisor's length) the
// reciprocal keeps only its own digits, so 10^400 / 5^k holds no digit past its integer ones.
// The long division alone would show "262144000...0.0".
TEST_F(DivideFastTest, WholeQuotientByALongDivisorWithATerminatingReciprocal) {
    for (const auto& [k, digits] :
         std::vector<std::pair<int32_t, std::string>>{{18, "262144"}, {20, "1048576"}}) {
        const TZorvan b = PowerOf(5, k);
        ASSERT_GT(b.Mantissa.DigitCount(), kShortDivisorMaxDigits);
        const std::string expected = digits + std::string(static_cast<size_t>(382 - (k - 18)), '0');
        for (const int32_t p : {391, 392, 400, 500, 700}) {
            SCOPED_TRACE("10^400 / 5^" + std::to_string(k) + " p " + std::to_string(p));
            TZorvan a = Make("1e400", 30);
            a.Divide(b, p);
            EXPECT_EQ(Normal(a), expected);
            EXPECT_EQ(Scientific(a), digits.substr(0, 1) + "." + digits.substr(1) + " E " +
                                         std::to_string(expected.size() - 1));
            ExpectSameQuotient(Make("1e400", 30), b, p, "10^400 / 5^" + std::to_string(k));
        }
    }
}

// The doubling Newton's stated bound, exactly: |estimate - 1/d| < 2 * 10^-n, that is
// |1 - d * estimate| < 2 * 10^-n * d, for fractions d of many lengths and n on both sides of the
// start's accuracy (no pass, one pass, the first pass aiming at its limit 2 * 12 - 1) and long.
TEST_F(DivideFastTest, DoublingNewtonMeetsItsBound) {
    const std::vector<int64_t> nearStart =
        LengthsAround({kFastReciprocalStartDigits, 2 * kFastReciprocalStartDigits - 1}, 3);
    for (int64_t round = Rounds(); round > 0; --round) {
        for (int i = 0; i < 150; ++i) {
            const int64_t n = Uniform(0, 1) ? Pick(nearStart) : Uniform(1, 3000);
            // Fractions just above 0.1 whose 15-digit start loses almost 10^-15 put the start's error
            // next to its bound (10^-15 / 0.01).
            const std::string digits =
                Uniform(0, 3) == 0
                    ? "1" + std::string(13, '0') + std::string(static_cast<size_t>(Uniform(2, 40)), '9')
                    : Operand(Uniform(0, 1) ? Uniform(1, 40) : Uniform(2, n + 20));
            TZorvan d = Make(digits, 30);
            d.Exponent = 0;  // 0.1 <= d < 1
            SCOPED_TRACE("1/" + Full(d) + " to " + std::to_string(n) + " digits");
            TZorvan estimate;
            reciprocal_detail::DoublingNewton(d, n, estimate);
            TZorvan error(kExactSigDigits);  // |1 - d * estimate|
            error.AssignOne();
            TZorvan product(d);
            product.SetSigDigits(kExactSigDigits);
            product.MultiplyExact(estimate);
            error.Subtract(product);
            if (!error.IsZero()) error.Mantissa.Sign = 1;
            TZorvan bound(kExactSigDigits);  // 2 * 10^-n * d
            bound.Assign(d, kExactSigDigits);
            bound.MultiplyExact(Make("2", 30));
            bound.Exponent = static_cast<int32_t>(bound.Exponent - n);
            EXPECT_LT(error.Compare(bound), 0) << "error " << Full(error);
        }
    }
}

TEST_F(DivideFastTest, OtherLimbBasesMatchToo) {
    const EngineStateScope restore;  // base 1000000 again afterwards
    for (int32_t base : {10, 100, 1000, 10000, 100000}) {
        SetBaseVal(base);
        for (int i = 0; i < 40; ++i) {
            const std::string divisor = Operand(Uniform(13, 400));
            const int32_t p = static_cast<int32_t>(Uniform(1, 400));
            const TZorvan b = Signed(divisor, Uniform(-5, 5));
            const TZorvan a = Signed(RandomDigits(Uniform(1, 2 * p + 20)), Uniform(-5, 5));
            const std::string trace = "base " + std::to_string(base) + ": " + divisor;
            ExpectSameReciprocal(b, p, trace);
            ExpectSameQuotient(a, b, p, trace);
        }
    }
}

}  // namespace
}  // namespace zorvan::testing
