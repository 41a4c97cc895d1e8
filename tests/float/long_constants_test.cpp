// e, ln 2 and ln 10 to 30000 digits against mpmath: Exp(1) by binary splitting, the series refill of the
// cache, ln of a long e.
#include <cmath>
#include <memory>
#include <string>

#include "float/constants.h"
#include "float_helpers.h"
#include "support/test_support.h"

namespace zorvan {
namespace {

constexpr int32_t kLongDigits = 30000;

std::vector<std::string> LongConstant(const std::string& name) {
    return testing::ConstantRow(name, "long_constants.txt");
}

std::string WithoutTrailingZeros(std::string s) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    return s;
}

class LongConstantsTest : public testing::FreshEngineTest {};

// Exp rounds: all 30000 digits of e, rounded half away from zero, and the SigDigits of its
// reduction path (p + 8, 2^k with k = 1).
TEST_F(LongConstantsTest, ExpOfOneHoldsEveryDigitOfE) {
    const auto row = LongConstant("e");
    TZorvan x = testing::Make("1", kLongDigits);
    x.Exp(kLongDigits);
    EXPECT_EQ(x.Exponent, std::stoi(row[1]));
    EXPECT_EQ(x.SigDigits, kLongDigits + 8);
    EXPECT_EQ(WithoutTrailingZeros(testing::Digits(x)), WithoutTrailingZeros(row[2]));
}

// ln of e cut to p + 10 digits is 1 - 1e-(p+10) or so: rounded to p digits exactly 1, through the
// logarithm's path by one exponential and a short series (s = e / 2) up to its crossover.
TEST_F(LongConstantsTest, LogOfLongERoundsToOne) {
    const auto row = LongConstant("e");
    ASSERT_EQ(row[1], "1");
    for (const int32_t p : {2600, 4000, 4999}) {
        SCOPED_TRACE("p = " + std::to_string(p));
        const std::string digits = row[2].substr(0, static_cast<size_t>(p) + 10);
        TZorvan x = testing::Make(digits.substr(0, 1) + "." + digits.substr(1), p);
        x.Log(p);
        EXPECT_EQ(x.Exponent, 1);
        EXPECT_EQ(WithoutTrailingZeros(testing::Digits(x)), "1");
    }
}

// A refill for 30000 digits records 30004 and holds ln 2 right to all of them.
TEST_F(LongConstantsTest, RefillHoldsLn2ToTheDigitsItRecords) {
    const auto row = LongConstant("ln2");
    TZorvan cache;
    cache.ComputeLogConstants(kLongDigits);
    const TZorvan& ln2 = CachedLn2();
    ASSERT_EQ(ln2.SigDigits, kLongDigits + 4);
    EXPECT_EQ(ln2.Exponent, std::stoi(row[1]));
    const std::string held = testing::Digits(ln2);
    ASSERT_GE(held.size(), static_cast<size_t>(kLongDigits + 4));
    EXPECT_EQ(held.substr(0, kLongDigits + 4), row[2].substr(0, kLongDigits + 4));
}

// The refill for n = 30000 sums its atanh series to P = n + floor(log10 n) + 12 = 30016 digits
// and keeps them all: ln 2 within 0.79 units of its digit P, ln 10 within 2.6 10^-P (the bounds
// derived beside the series), against mpmath's 30040 digits.
TEST_F(LongConstantsTest, RefillHoldsBothConstantsWithinTheSeriesBound) {
    TZorvan cache;
    cache.ComputeLogConstants(kLongDigits);
    const int32_t P = kLongDigits + static_cast<int32_t>(std::floor(std::log10(kLongDigits))) + 12;
    const struct {
        const char* name;
        const TZorvan& slot;
        const char* bound;
    } cases[] = {{"ln2", CachedLn2(), "0.79"}, {"ln10", CachedLn10(), "2.6"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto row = LongConstant(c.name);
        TZorvan reference = testing::Make("0." + row[2], kExactSigDigits);
        reference.Exponent = std::stoi(row[1]);
        reference.SetSigDigits(kExactSigDigits);
        EXPECT_GE(testing::Digits(c.slot).size(), static_cast<size_t>(P));
        TZorvan error(c.slot);
        error.SetSigDigits(kExactSigDigits);
        error.Subtract(reference);
        if (error.Mantissa.Sign < 0) error.ChangeSign();
        TZorvan bound = testing::Make(std::string(c.bound) + "e-" + std::to_string(P), kExactSigDigits);
        EXPECT_LT(error.Compare(bound), 0) << "off by " << testing::Full(error);
    }
}

}  // namespace
}  // namespace zorvan
