// e and ln 2 to 30000 digits against mpmath: Exp(1) by binary splitting, the series refill of the cache, ln of a long e.
#include <memory>
#include <string>

#include "float_helpers.h"
#include "support/test_support.h"

namespace zorvan {
namespace {

constexpr int32_t kLongDigits = 30000;

std::vector<std::string> LongConstant(const std::string& name) { return testing::ConstantRow(name, "long_constants.txt"); }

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

}  // namespace
}  // namespace zorvan
