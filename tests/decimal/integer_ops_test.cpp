// zorvan::Decimal's integer division, remainders, steps by one, limits, and the exponential and
// powers over the whole exponent range.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "zorvan/decimal.h"

namespace zorvan {
namespace {

// Python's decimal at precision 100000 (exact here): x // y, x % y and x.remainder_near(y).
TEST(DecimalIntegerDivisionTest, QuotientAndBothRemaindersAreExact) {
    struct Case {
        const char* x;
        const char* y;
        const char* quotient;
        const char* remainder;  // the sign of x
        const char* nearest;    // remainder_near: the quotient to nearest, a tie to even
    };
    const Case cases[] = {
        {"7", "2", "3", "1", "-1"},
        {"-7", "2", "-3", "-1", "1"},
        {"7", "-2", "-3", "1", "-1"},
        {"-7", "-2", "3", "-1", "1"},
        {"7.5", "-2", "-3", "1.5", "-0.5"},
        {"5", "2", "2", "1", "1"},  // ties: 2.5 to 2, -2.5 to -2, 1.5 to 2
        {"-5", "2", "-2", "-1", "-1"},
        {"6", "4", "1", "2", "-2"},
        {"0", "5", "0", "0", "0"},
        {"1e-50", "1", "0", "1e-50", "1e-50"},
        {"1000000000000000000000000000000000000000000000000000000000001", "7",
         "142857142857142857142857142857142857142857142857142857142857", "2", "2"},
        {"123456789.123456789", "0.001", "123456789123", "0.000456789", "0.000456789"},
        {"2.5", "0.5", "5", "0", "0"},
        {"3.75", "0.5", "7", "0.25", "-0.25"},
        {"-0.000123", "0.00004", "-3", "-0.000003", "-0.000003"},
        {"1e-30", "3e-31", "3", "1e-31", "1e-31"},
        {"98765432109876543210", "-123.45", "-800044002510138057", "73.35", "-50.1"},
    };
    for (const Case& c : cases) {
        const Decimal x(c.x), y(c.y);
        EXPECT_EQ(div_integer(x, y), Decimal(c.quotient))
            << c.x << " // " << c.y << " = " << div_integer(x, y);
        EXPECT_EQ(x % y, Decimal(c.remainder)) << c.x << " % " << c.y << " = " << x % y;
        EXPECT_EQ(fmod(x, y), Decimal(c.remainder)) << c.x << " fmod " << c.y;
        EXPECT_EQ(remainder(x, y), Decimal(c.nearest)) << c.x << " rem " << c.y << " = " << remainder(x, y);
    }
}

// The quotient is not rounded to the precision, where x - trunc(x / y) * y would go wrong.
TEST(DecimalIntegerDivisionTest, LongQuotientsStayExact) {
    const Precision scope(10);
    const Decimal x("1e1000"), y("3.7");
    const Decimal q = div_integer(x, y);
    const std::string digits = q.to_string();
    EXPECT_EQ(digits.size(), 1000u);
    EXPECT_EQ(digits.substr(0, 12), "270270270270");
    EXPECT_EQ(digits.substr(988), "702702702702");
    EXPECT_EQ((x % y).to_string(), "2.6");
    EXPECT_EQ(remainder(x, y).to_string(), "-1.1");
    // The hand-written form at 10 digits loses the remainder altogether.
    EXPECT_NE(x - round_to_places(x / y, 0, RoundingMode::TowardZero) * y, x % y);
}

TEST(DecimalIntegerDivisionTest, ZeroDivisorsThrowAndOverlongQuotientsOnlyForDivInteger) {
    EXPECT_THROW(div_integer(Decimal(5), Decimal(0)), DomainError);
    EXPECT_THROW(Decimal(5) % Decimal(0), DomainError);
    EXPECT_THROW(remainder(Decimal(0), Decimal(0)), DomainError);
    try {
        (void)div_integer(Decimal("1e10000001"), Decimal(3));
        ADD_FAILURE() << "no exception";
    } catch (const RangeError& e) {
        EXPECT_STREQ(e.what(), "Integer quotient has more than 10000000 digits");
    }
    // Exactly 10,000,000 integer digits is still a quotient: 10^6 = 1 (mod 7), so 10^9999999 = 10^3.
    EXPECT_EQ(Decimal("1e9999999") % Decimal(7), Decimal(1000) % Decimal(7));
    EXPECT_EQ(div_integer(Decimal("1e9999999"), Decimal(1)), Decimal("1e9999999"));
}

// The remainders stay exact however long the quotient: Python's pow(10, k, m) gives 10^k mod m.
TEST(DecimalIntegerDivisionTest, RemaindersOfQuotientsBeyondTenMillionDigits) {
    struct Case {
        const char* x;
        const char* y;
        const char* remainder;  // x % y
        const char* nearest;    // remainder(x, y)
    };
    const Case cases[] = {
        {"1e10000001", "3", "1", "1"},                // 10^10000001 mod 3 = 1
        {"1e10000001", "7", "5", "-2"},               // 10^10000001 mod 7 = 5
        {"1e10000001", "11", "10", "-1"},             // 10^10000001 mod 11 = 10
        {"-1e2000000000", "7", "-2", "-2"},           // 10^2000000000 mod 7 = 2
        {"1.5e100000000", "0.7", "0.4", "-0.3"},      // 15 10^(10^8) mod 7 = 4, in tenths
        {"1e2000000000", "-2.5e-7", "0", "0"},        // a multiple
        {"3e1999999999", "1e-2147483647", "0", "0"},  // both ends of the range
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Decimal(c.x) % Decimal(c.y), Decimal(c.remainder)) << c.x << " % " << c.y;
        EXPECT_EQ(remainder(Decimal(c.x), Decimal(c.y)), Decimal(c.nearest)) << c.x << " rem " << c.y;
    }
}

TEST(DecimalStepTest, IncrementAndDecrementRoundLikeAddingOne) {
    Decimal x(5);
    EXPECT_EQ(++x, Decimal(6));
    EXPECT_EQ(x++, Decimal(6));
    EXPECT_EQ(x, Decimal(7));
    EXPECT_EQ(x--, Decimal(7));
    EXPECT_EQ(--x, Decimal(5));
    Decimal big("1e40");  // 1e40 + 1 rounded to 34 digits
    ++big;
    EXPECT_EQ(big, Decimal("1e40"));
    Decimal half("-0.5");
    ++half;
    EXPECT_EQ(half.to_string(), "0.5");
}

TEST(DecimalLimitsTest, RangeAndPrecisionFollowTheNumbers) {
    using L = std::numeric_limits<Decimal>;
    static_assert(L::is_specialized && L::radix == 10 && !L::is_integer && L::is_signed);
    static_assert(L::max_exponent10 == kMaxExponent10 && L::min_exponent10 == kMinExponent10 + 1);
    EXPECT_EQ(L::min(), Decimal("1e-2147483649"));
    EXPECT_THROW(Decimal("1e-2147483650"), RangeError);
    EXPECT_NO_THROW(Decimal("1e" + std::to_string(L::max_exponent10)));
    EXPECT_THROW(Decimal("1e" + std::to_string(int64_t{L::max_exponent10} + 1)), RangeError);
    EXPECT_THROW(Decimal("9.9e" + std::to_string(kMaxExponent10)) * 10, RangeError);
    {
        const Precision scope(20);
        EXPECT_EQ(L::epsilon(), Decimal("1e-19"));
        EXPECT_NE(Decimal(1) + L::epsilon(), Decimal(1));
        EXPECT_EQ(Decimal(1) + L::epsilon() / 10 * 4, Decimal(1));  // below half a unit
        EXPECT_EQ(L::max().to_string(TViewFormat::Scientific), "9.9999999999999999999 E 2147483646");
        EXPECT_THROW(L::max() + L::max() / Decimal("1e19"), RangeError);
        EXPECT_EQ(L::lowest(), -L::max());
    }
}

// mpmath at 60 more digits, rounded half away from zero.
TEST(DecimalWideRangeTest, PowersWithExponentsBeyond32Bits) {
    // A 64-bit exponent is not narrowed: 4294967297 would otherwise be 1.
    EXPECT_EQ(pow(Decimal("1.0000000001"), 4294967297LL).to_string(), "1.536484062106635098243416136447895");
    EXPECT_EQ(pow(Decimal("1.0000000001"), 4294967297L), pow(Decimal("1.0000000001"), Decimal("4294967297")));
    EXPECT_EQ(pow(Decimal(2), 5000000000ULL).to_string(TViewFormat::Scientific),
              "2.088843851166535353395967428812046 E 1505149978");
    EXPECT_EQ(pow(Decimal(-2), Decimal("5000000001"), 20).to_string(TViewFormat::Scientific),
              "-4.1776877023330707068 E 1505149978");
    EXPECT_EQ(pow(Decimal("0.999999999999"), Decimal("1e13"), 30).to_string(),
              "0.0000453999297622578518867795074689");
    EXPECT_EQ(pow(Decimal(-1), 4294967297LL), Decimal(-1));
    EXPECT_EQ(pow(Decimal(1), Decimal("1e30")), Decimal(1));
    EXPECT_EQ(pow(Decimal(3), static_cast<int16_t>(4)), Decimal(81));
    EXPECT_THROW(pow(Decimal(10), 4294967297LL), RangeError);
    EXPECT_THROW(pow(Decimal(0), -4294967297LL), DomainError);
    EXPECT_EQ(pow(Decimal(0), 4294967297LL), Decimal(0));
}

TEST(DecimalWideRangeTest, ResultsNearTheRangeEndsAreServed) {
    // A whole Decimal exponent gives what the integer power gives.
    EXPECT_EQ(pow(Decimal(10), Decimal(999999999)), Decimal("1e999999999"));
    EXPECT_EQ(pow(Decimal(7), Decimal(-1000000000), 9).to_string(TViewFormat::Scientific),
              "9.67705411 E -845098041");
    EXPECT_EQ(pow(Decimal(7), Decimal(-1000000000)), pow(Decimal(7), -1000000000));
    EXPECT_EQ(pow(Decimal("1e2000000000"), Decimal("0.5")), Decimal("1e1000000000"));
    EXPECT_EQ(pow(Decimal("1.5"), Decimal("4000000000.5"), 25).to_string(TViewFormat::Scientific),
              "2.045363953348557180749009 E 704365036");
    struct Case {
        const char* x;
        int32_t digits;
        const char* scientific;
    };
    const Case cases[] = {
        {"1.5e9", 20, "7.1594183658755975104 E 651441722"},
        {"-2000000000", 34, "1.56133589670517675897058845142863 E -868588964"},
        {"4944763800", 12, "4.518088563 E 2147483632"},
        {"1488522236.5", 50, "3.1786095737176935070298944538054094540270905418871 E 646456993"},
        {"-4900000000.25", 16, "3.676989790683314 E -2128042962"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(exp(Decimal(c.x), c.digits).to_string(TViewFormat::Scientific), c.scientific) << c.x;
    }
    EXPECT_THROW(exp(Decimal("4944763900")), RangeError);
    try {  // far beyond the range, where no 80-bit estimate of the argument exists either
        (void)exp(Decimal("4.83648e2147488"), 53);
        ADD_FAILURE() << "no exception";
    } catch (const RangeError& e) {
        EXPECT_STREQ(e.what(), "Exponent out of range");
    }
    EXPECT_THROW(exp(Decimal("-4944763900")), RangeError);
    EXPECT_THROW(pow(Decimal(2), Decimal("1e10")), RangeError);
}

}  // namespace
}  // namespace zorvan
