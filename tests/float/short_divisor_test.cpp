// Tests that the short-divisor paths of Reciprocal and Divide leave exactly what the general paths leave.
//
// Every case runs through Reciprocal or Divide and through the general path called directly (the
// doubling Newton's reciprocal and the full product, tests/oracles/divide_oracles.h), and compares
// the whole representation: Sign, Base, every limb, Exponent, SigDigits and the messages shown.
#include "float/short_divisor.h"

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "float_helpers.h"
#include "oracles/divide_oracles.h"
#include "support/test_support.h"

namespace zorvan::testing {
namespace {

class ShortDivisorTest : public EngineTest, protected TRandomDigits {
protected:
    ShortDivisorTest() : TRandomDigits(20261222) {}

    // The reciprocal at p through Reciprocal and through the general path; the representations and
    // the messages must agree.
    void ExpectSameReciprocal(const TZorvan& x, int32_t p, const std::string& trace) {
        SCOPED_TRACE(trace);
        ExpectSameRepresentationAsReference(
            x, [p](TZorvan& z) { z.Reciprocal(p); }, [p](TZorvan& z) { oracles::GeneralReciprocal(z, p); },
            *recorder_);
    }

    // x / y at p through Divide and through the general path.
    void ExpectSameQuotient(const TZorvan& x, const TZorvan& y, int32_t p, const std::string& trace) {
        SCOPED_TRACE(trace);
        ExpectSameRepresentationAsReference(
            x, [&y, p](TZorvan& z) { z.Divide(y, p); },
            [&y, p](TZorvan& z) { oracles::GeneralDivide(z, y, p); }, *recorder_);
    }

    // A short divisor: random digits, or one of the forms where rounding and termination are
    // delicate (all nines, powers of ten, one above a power of ten, products of 2s and 5s).
    std::string ShortDivisor() {
        const int64_t n = Uniform(1, kShortDivisorMaxDigits);
        switch (Uniform(0, 5)) {
            case 0:
                return std::string(static_cast<size_t>(n), '9');
            case 1:
                return "1" + std::string(static_cast<size_t>(n - 1), '0');
            case 2:
                return n < 2 ? "11" : "1" + std::string(static_cast<size_t>(n - 2), '0') + "1";
            case 3: {
                int64_t v = 1;
                for (int64_t k = Uniform(0, 20); k > 0 && v < 100000000000; --k) v *= Uniform(0, 1) ? 2 : 5;
                return std::to_string(v);
            }
            default:
                return RandomDigits(n);
        }
    }

    // The divisor with a random sign and Exponent.
    TZorvan Signed(const std::string& digits, int64_t exponentShift) {
        TZorvan z = Make((Uniform(0, 1) ? "-" : "") + digits, 30);
        z.Exponent = static_cast<int32_t>(z.Exponent + exponentShift);
        return z;
    }

    // Precisions from 1 to a few thousand, most of them small.
    int32_t Precision() {
        return static_cast<int32_t>(Uniform(0, 3) == 0 ? Uniform(1, 3000) : Uniform(1, 120));
    }
};

TEST_F(ShortDivisorTest, ReciprocalMatchesNewton) {
    // Fixed cases first: exact ties at digit W + 1 (1/0.256 = 3.90625 at p = 1, 1/0.8 = 1.25),
    // 1/f = 10, a reciprocal rounding up to 10, and periodic ones.
    const std::vector<std::pair<const char*, int32_t>> fixed = {
        {"256", 1},           {"8", 1}, {"0.1", 3},           {"1000000000001", 5}, {"100000000001", 5},
        {"999999999999", 20}, {"3", 1}, {"7", 1000},          {"-9", 40},           {"65536", 7},
        {"390625", 2},        {"2", 1}, {"1000000001", 1717}, {"1000000001", 1716}, {"1000000001", 1718},
    };
    for (const auto& [text, p] : fixed)
        ExpectSameReciprocal(Make(text, 30), p, std::string(text) + " p " + std::to_string(p));
    for (int i = 0; i < 3000; ++i) {
        const std::string digits = ShortDivisor();
        const TZorvan x = Signed(digits, Uniform(-30, 30));
        const int32_t p = Precision();
        ExpectSameReciprocal(x, p, digits + " p " + std::to_string(p));
    }
    // The reciprocals of terminating fractions at every precision around their length, so that
    // the rounding digit W + 1 meets the last digit, a tie, and the zeros after it.
    for (const char* digits : {"256", "8", "16", "3125", "128", "2048", "625", "4096"}) {
        for (int32_t p = 1; p <= 20; ++p) {
            ExpectSameReciprocal(Make(digits, 30), p, std::string(digits) + " p " + std::to_string(p));
        }
    }
}

TEST_F(ShortDivisorTest, FastReciprocalTakesNonTerminatingFractions) {
    // The path must actually serve the cases it exists for (1/3, 1/7, ... at many digits).
    for (const char* digits : {"3", "7", "13", "17"}) {
        TZorvan x = Make(digits, 30);
        x.Exponent = 0;
        TZorvan r;
        EXPECT_TRUE(short_divisor::ReciprocalOfFraction(x, 500, r)) << digits;
    }
    TZorvan eighth = Make("8", 30);
    eighth.Exponent = 0;
    TZorvan r;
    EXPECT_FALSE(short_divisor::ReciprocalOfFraction(eighth, 10, r));  // 1.25 has fewer than 15 digits
    // 1/0.1000000001 = 9.99999999 000000000 99...: rounded to W = 1721 digits it ends in zeros,
    // where Newton keeps 1719 digits.
    TZorvan tenth = Make("1000000001", 30);
    tenth.Exponent = 0;
    EXPECT_FALSE(short_divisor::ReciprocalOfFraction(tenth, 1717, r));
}

TEST_F(ShortDivisorTest, DivideMatchesGeneralProduct) {
    const std::vector<std::tuple<const char*, const char*, int32_t>> fixed = {
        {"1", "8", 2},
        {"6", "3", 20},
        {"1", "3", 1},
        {"-2", "7", 1000},
        {"999999999999", "999999999999", 30},
        {"1e2147483646", "0.01", 5},
        {"1e-2147483647", "10", 5},
        {"5", "0.2", 3},
    };
    for (const auto& [dividend, divisor, p] : fixed) {
        ExpectSameQuotient(Make(dividend, 30), Make(divisor, 30), p, std::string(dividend) + " / " + divisor);
    }
    for (int i = 0; i < 2000; ++i) {
        const std::string divisor = ShortDivisor();
        const TZorvan y = Signed(divisor, Uniform(-30, 30));
        const int32_t p = Precision();
        // Dividends as ExpSeries and the log series pass them: up to about twice p digits.
        const std::string dividend =
            Uniform(0, 4) == 0 ? ShortDivisor() : RandomDigits(Uniform(1, 2 * p + 20));
        const TZorvan x = Signed(dividend, Uniform(-30, 30));
        ExpectSameQuotient(x, y, p, dividend + " / " + divisor + " p " + std::to_string(p));
    }
}

TEST_F(ShortDivisorTest, OtherLimbBasesMatchToo) {
    // Numbers made while another base is in force carry it in their limbs; the limb arithmetic of
    // both paths (offsets over several small limbs, long division) must agree there as well.
    const testing::EngineStateScope restore;  // base 1000000 again afterwards
    for (int32_t base : {10, 100, 1000, 10000, 100000}) {
        SetBaseVal(base);
        for (int i = 0; i < 150; ++i) {
            const std::string divisor = ShortDivisor();
            const TZorvan y = Signed(divisor, Uniform(-5, 5));
            const int32_t p = static_cast<int32_t>(Uniform(1, 200));
            const TZorvan x = Signed(RandomDigits(Uniform(1, 2 * p + 20)), Uniform(-5, 5));
            const std::string trace =
                "base " + std::to_string(base) + ": " + divisor + " p " + std::to_string(p);
            ExpectSameReciprocal(y, p, trace);
            ExpectSameQuotient(x, y, p, trace);
        }
    }
}

}  // namespace
}  // namespace zorvan::testing
