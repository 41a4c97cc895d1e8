// zorvan::Decimal: text in and out, rounded arithmetic against an independent reference, errors, context.
#include "zorvan/decimal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "decimal/engine_call.h"
#include "float/messages.h"
#include "platform/message_box.h"
#include "platform/regional.h"
#include "test_support.h"

namespace zorvan {
namespace {

// A digit count of 0 asks for all the digits the value holds; the 45-digit case of
// ReadsAndWritesText relies on it. A positive count rounds the shown text only and leaves x as it
// is.
std::string Sci(const Decimal& x, int32_t digits = 0) { return x.to_string(TViewFormat::Scientific, digits); }

// The reference rows hold Python decimal's results; a blank inside a text is written '_'.
std::string Unescape(std::string s) {
    // The fifth field of a row is a whole number text, so "1.0_E_40" becomes "1.0 E 40" here and
    // can be compared with to_string directly.
    for (char& c : s) {
        if (c == '_') c = ' ';
    }
    return s;
}

TEST(DecimalTest, AddsTenthsExactly) {
    Decimal a("0.1"), b("0.2");
    // The plain assert is compiled out when NDEBUG is defined, so the two expectations below carry
    // the check in such builds. The sum fits easily in the default 34 digits and is therefore
    // exact, where binary doubles would give 0.30000000000000004.
    assert(a + b == Decimal("0.3"));
    EXPECT_EQ(a + b, Decimal("0.3"));
    EXPECT_EQ((a + b).to_string(), "0.3");
}

// Each row holds the operation, the precision, x, y and the expected text. The add, sub, mul, div
// and pow rows read y as a Decimal, root and powi read it as an int, and the functions of one
// argument use it only in the failure message.
TEST(DecimalTest, MatchesTheReferenceRoundedHalfAwayFromZero) {
    const auto rows = testing::ReadDataFile("decimal_ref.txt");
    // Without this lower bound an empty or cut-off data file would run few or no comparisons and
    // still pass.
    ASSERT_GT(rows.size(), 100u);
    for (const auto& row : rows) {
        // A fatal check, because the fields are indexed up to row[4] right after it; a short row
        // ends the test instead of reading past its end.
        ASSERT_EQ(row.size(), 5u);
        const std::string& op = row[0];
        const int32_t p = std::stoi(row[1]);
        const Decimal x(row[2]);
        const std::string& y = row[3];
        Decimal r;
        {
            // The scope covers the operation alone. x was built outside it with all its digits, so
            // the rounding to p happens once, in the result. It also closes before the explicit
            // overloads below run, so those can take p only from their argument.
            Precision scope(p);
            if (op == "add")
                r = x + Decimal(y);
            else if (op == "sub")
                r = x - Decimal(y);
            else if (op == "mul")
                r = x * Decimal(y);
            else if (op == "div")
                r = x / Decimal(y);
            else if (op == "sqrt")
                r = sqrt(x);
            else if (op == "root")
                r = root(x, std::stoi(y));
            else if (op == "powi")
                r = pow(x, std::stoi(y));
            else if (op == "pow")
                r = pow(x, Decimal(y));
            else if (op == "exp")
                r = exp(x);
            else if (op == "log")
                r = log(x);
            else if (op == "log10")
                r = log10(x);
            else
                FAIL() << "unknown op " << op;
        }
        EXPECT_EQ(r.to_string(), Unescape(row[4])) << op << " " << p << " " << row[2] << " " << y;
        // The explicit-precision overloads and the compound forms give the same digits.
        Decimal e;
        if (op == "sqrt")
            e = sqrt(x, p);
        else if (op == "root")
            e = root(x, std::stoi(y), p);
        else if (op == "powi")
            e = pow(x, std::stoi(y), p);
        else if (op == "pow")
            e = pow(x, Decimal(y), p);
        else if (op == "exp")
            e = exp(x, p);
        else if (op == "log")
            e = log(x, p);
        else if (op == "log10")
            e = log10(x, p);
        else {
            // Compound operators have no precision parameter, so unlike the functions above they
            // need a scope to work at p digits.
            Precision scope(p);
            e = x;
            if (op == "add") e += Decimal(y);
            if (op == "sub") e -= Decimal(y);
            if (op == "mul") e *= Decimal(y);
            if (op == "div") e /= Decimal(y);
        }
        EXPECT_EQ(e.to_string(), Unescape(row[4])) << op << " (explicit) " << p << " " << row[2] << " " << y;
    }
}

TEST(DecimalTest, ReadsAndWritesText) {
    struct Case {
        const char* text;
        const char* normal;
        const char* scientific;
    };
    // The normal form changes to the scientific one by size: 1e39 is still written out with its 40
    // digits and 1e40 is not, and 1e-41 is written out while -1e-42 is not. Size is not the whole
    // rule, since the 45-digit integer stays plain: its digits are all its own, with no zeros to
    // fill in. The last two rows put the exponent near the ends of the 32-bit range.
    const Case cases[] = {
        {"1.5e-3", "0.0015", "1.5 E -3"},
        {"-0.000120", "-0.00012", "-1.2 E -4"},
        {"+42", "42", "4.2 E 1"},
        {"2.00", "2", "2.0 E 0"},
        {"0", "0", "0.0 E 0"},
        {"-0.0e7", "0", "0.0 E 0"},
        {".5", "0.5", "5.0 E -1"},
        {"7.", "7", "7.0 E 0"},
        {"1000", "1000", "1.0 E 3"},
        {"123456789012345678901234567890123456789012345", "123456789012345678901234567890123456789012345",
         "1.23456789012345678901234567890123456789012345 E 44"},
        {"1e39", "1000000000000000000000000000000000000000", "1.0 E 39"},
        {"1e40", "1.0 E 40", "1.0 E 40"},
        {"1e-40", "0.0000000000000000000000000000000000000001", "1.0 E -40"},
        {"1e-41", "0.00000000000000000000000000000000000000001", "1.0 E -41"},
        {"-1e-42", "-1.0 E -42", "-1.0 E -42"},
        {"1.5e50", "1.5 E 50", "1.5 E 50"},
        {"1.5e39", "1500000000000000000000000000000000000000", "1.5 E 39"},
        {"123456789012345678901234567890123456789012345e60",
         "1.23456789012345678901234567890123456789012345 E 104",
         "1.23456789012345678901234567890123456789012345 E 104"},
        {"1.5 E -3", "0.0015", "1.5 E -3"},
        {"3E+2", "300", "3.0 E 2"},
        {"9e2147483646", "9.0 E 2147483646", "9.0 E 2147483646"},
        {"1e-2147483647", "1.0 E -2147483647", "1.0 E -2147483647"},
    };
    for (const Case& c : cases) {
        const Decimal x(c.text);
        EXPECT_EQ(x.to_string(), c.normal) << c.text;
        EXPECT_EQ(Sci(x), c.scientific) << c.text;
        std::ostringstream out;
        out << x;
        EXPECT_EQ(out.str(), c.normal) << c.text;
        // Both forms read back to the same value.
        EXPECT_EQ(Decimal(x.to_string()), x) << c.text;
        // This needs the parser to accept the blanks around E that the scientific form writes, as
        // in "1.5 E -3", although blanks elsewhere in a number are refused.
        EXPECT_EQ(Decimal(Sci(x)), x) << c.text;
    }
}

TEST(DecimalTest, ShowsARoundedDigitCount) {
    struct Case {
        const char* text;
        int32_t digits;
        const char* normal;
        const char* scientific;
    };
    // The count is of significant digits, not places: 0.000123456 at 4 gives 0.0001235, and 123456
    // at 2 gives 120000 with zeros filling the places up to the point. Ties go away from zero, so
    // 2.5 and -2.5 become 3 and -3. A carry can leave fewer digits than asked, as 9.996 at 3
    // becomes 10, and a count above the digits held adds no zeros, as 1.25 at 5.
    const Case cases[] = {
        {"2.5", 1, "3", "3.0 E 0"},
        {"-2.5", 1, "-3", "-3.0 E 0"},
        {"2.449", 2, "2.4", "2.4 E 0"},
        {"9.996", 3, "10", "1.0 E 1"},
        {"0.000123456", 4, "0.0001235", "1.235 E -4"},
        {"123456", 2, "120000", "1.2 E 5"},
        {"1.25", 5, "1.25", "1.25 E 0"},
    };
    for (const Case& c : cases) {
        const Decimal x(c.text);
        EXPECT_EQ(x.to_string(TViewFormat::Normal, c.digits), c.normal) << c.text;
        EXPECT_EQ(Sci(x, c.digits), c.scientific) << c.text;
    }
    // Since 0 means every digit, -1 is the first count refused below the range, and kMaxPrecision
    // + 1 the first above it.
    EXPECT_THROW((void)Decimal("1").to_string(TViewFormat::Normal, -1), RangeError);
    EXPECT_THROW((void)Decimal("1").to_string(TViewFormat::Normal, kMaxPrecision + 1), RangeError);
}

TEST(DecimalTest, ConstructionKeepsEveryDigitAndIntegersAreExact) {
    // A context far shorter than the values shows that construction does not look at it: the long
    // text comes back whole, without the zeros appended to it. Only the constructor that is given
    // a digit count rounds, 3.14159... at 5 digits becoming 3.1416.
    Precision scope(5);
    const std::string many = "3.1415926535897932384626433832795028841971693993751";
    EXPECT_EQ(Decimal(many).to_string(), many);
    EXPECT_EQ(Decimal(many + "000").to_string(), many);
    EXPECT_EQ(Decimal(many, 5).to_string(), "3.1416");
    EXPECT_EQ(Decimal(many, 5) + Decimal(0), Decimal("3.1416"));
    // The smallest long long has no positive counterpart in its own type, so a conversion that
    // simply negated it would overflow. The unsigned maximum below would come out as -1 if it
    // passed through a signed type.
    EXPECT_EQ(Decimal(std::numeric_limits<long long>::min()).to_string(), "-9223372036854775808");
    EXPECT_EQ(Decimal(std::numeric_limits<unsigned long long>::max()).to_string(), "18446744073709551615");
    EXPECT_EQ(Decimal(std::numeric_limits<unsigned>::max()).to_string(), "4294967295");
    EXPECT_EQ(Decimal(-7).to_string(), "-7");
    EXPECT_EQ(Decimal(-7L), Decimal("-7.000"));
    EXPECT_EQ(Decimal().to_string(), "0");
    // Arithmetic rounds to the context: 123456 + 1 at five digits.
    EXPECT_EQ((Decimal(123456) + Decimal(1)).to_string(), "123460");
}

TEST(DecimalTest, ComparesByValue) {
    struct Case {
        const char* a;
        const char* b;
        int order;
    };
    // Equal values may differ in how they are written: trailing zeros, a signed zero and an
    // exponent make no difference. The fifth pair differs only far to the right, beyond what a
    // double could tell apart from 0.1 by a careless conversion, and -2 against -10 shows that the
    // order of magnitudes turns round for negative numbers.
    const Case cases[] = {
        {"2.0", "2.00", 0},
        {"0", "-0.000", 0},
        {"1e5", "100000", 0},
        {"-1", "1", -1},
        {"0.1", "0.09999999999999999999999999999999999999999", 1},
        {"-2", "-10", 1},
        {"1e-5", "0", 1},
    };
    for (const Case& c : cases) {
        const Decimal a(c.a), b(c.b);
        // The result must be exactly -1, 0 or 1 and not just have the right sign. Swapping the
        // operands below must give the exact opposite.
        EXPECT_EQ(a.compare(b), c.order) << c.a << " " << c.b;
        EXPECT_EQ(a == b, c.order == 0) << c.a << " " << c.b;
        EXPECT_EQ(a < b, c.order < 0) << c.a << " " << c.b;
        EXPECT_EQ(a >= b, c.order >= 0) << c.a << " " << c.b;
        EXPECT_EQ(b.compare(a), -c.order) << c.a << " " << c.b;
    }
}

TEST(DecimalTest, NegatesAndTakesTheAbsoluteValue) {
    const Decimal x("-1.50");
    EXPECT_EQ((-x).to_string(), "1.5");
    EXPECT_EQ(abs(x).to_string(), "1.5");
    EXPECT_EQ(abs(-x), -x);
    EXPECT_EQ((-Decimal("3")).to_string(), "-3");
    // Negating zero leaves the sign at 0, so there is no negative zero that sign() or a comparison
    // would have to treat apart.
    EXPECT_EQ((-Decimal()).sign(), 0);
    EXPECT_EQ(x.sign(), -1);
    EXPECT_TRUE(Decimal("0.000").is_zero());
}

// Here both operands are the same object, so an operator that overwrites its receiver while still
// reading the operand would go wrong. The values run 1.5, 3, 9, 1, 0, each step starting from the
// result of the one before.
TEST(DecimalTest, CompoundFormsTakeTheirOwnReceiver) {
    Precision scope(10);
    Decimal x("1.5");
    x += x;
    EXPECT_EQ(x.to_string(), "3");
    x *= x;
    EXPECT_EQ(x.to_string(), "9");
    x /= x;
    EXPECT_EQ(x.to_string(), "1");
    x -= x;
    EXPECT_TRUE(x.is_zero());
    Decimal y("2");
    y /= Decimal(3);
    EXPECT_EQ(y.to_string(), "0.6666666667");
}

TEST(DecimalTest, RoundsByMode) {
    struct Case {
        const char* x;
        int32_t n;
        RoundingMode mode;
        const char* digits;  // rounded to n significant digits
        const char* places;  // rounded with n digits after the point
    };
    using M = RoundingMode;
    // One n serves both functions: 123.456 with n = 2 is 120 to two significant digits and 123.46
    // to two places. A negative count of places rounds to the left of the point, so 1234.5 at -2
    // gives 1200. Floor and Ceiling follow the number line and not the magnitude: -123.451 at two
    // places goes down to -123.46, and -0.0012345 at three goes up to -0.001.
    const Case cases[] = {
        {"2.5", 1, M::HalfAwayFromZero, "3", "2.5"},
        {"-2.45", 2, M::HalfAwayFromZero, "-2.5", "-2.45"},
        {"2.7", 1, M::TowardZero, "2", "2.7"},
        {"-2.7", 1, M::TowardZero, "-2", "-2.7"},
        {"-2.2", 1, M::Floor, "-3", "-2.2"},
        {"2.2", 1, M::Ceiling, "3", "2.2"},
        {"123.456", 2, M::HalfAwayFromZero, "120", "123.46"},
        {"123.454", 2, M::Floor, "120", "123.45"},
        {"-123.451", 2, M::Floor, "-130", "-123.46"},
        {"0.0012345", 3, M::Ceiling, "0.00124", "0.002"},
        {"-0.0012345", 3, M::Ceiling, "-0.00123", "-0.001"},
        {"9.99", 2, M::HalfAwayFromZero, "10", "9.99"},
        {"0.000001", 0, M::HalfAwayFromZero, "-", "0"},
        {"0.5", 0, M::HalfAwayFromZero, "-", "1"},
        {"1234.5", -2, M::HalfAwayFromZero, "-", "1200"},
        {"-1250", -2, M::HalfAwayFromZero, "-", "-1300"},
        {"1250", -2, M::Floor, "-", "1200"},
    };
    for (const Case& c : cases) {
        const Decimal x(c.x);
        // A "-" marks rows whose n is zero or negative: that is a valid place but not a valid
        // digit count, which must be at least 1, as the last line of the test checks.
        if (std::string(c.digits) != "-") {
            EXPECT_EQ(round_to_digits(x, c.n, c.mode).to_string(), c.digits) << c.x << " " << c.n;
        }
        EXPECT_EQ(round_to_places(x, c.n, c.mode).to_string(), c.places) << c.x << " " << c.n;
    }
    // Not rounded again to the context.
    Precision scope(3);
    // The result has six digits under a context of three; a second rounding to the context would
    // have turned 12345.7 into 12300.
    EXPECT_EQ(round_to_places(Decimal("12345.678"), 1).to_string(), "12345.7");
    EXPECT_THROW((void)round_to_digits(Decimal("1"), 0), RangeError);
}

// A position far right of the digits leaves the value with its own digits: before, the half went
// through an exact sum that appended zeros out to the position (five million limbs for the first
// case, 10 GB for the second).
TEST(DecimalTest, RoundsAtFarPositionsWithTheDigitsTheValueHas) {
    struct Case {
        const char* x;
        int32_t places;
        const char* shown;
    };
    // The rows with decisive digits sit right at the rounding position. 0.95e-2147483646 is 9.5
    // units of the last place kept and becomes 10 units, 1e-2147483646. 4.9e2147483646 is 4.9
    // units and becomes 5, while 4.9e2147483645 is 0.49 of a unit and becomes zero. The first
    // three rows have nothing to round and must come back unchanged.
    const Case cases[] = {
        {"1e30000000", 2, "1.0 E 30000000"},
        {"1.5", 2147483646, "1.5 E 0"},
        {"-1.5", 2147483647, "-1.5 E 0"},
        {"0.95e-2147483646", 2147483647, "1.0 E -2147483646"},
        {"9.5e-2147483648", 2147483647, "1.0 E -2147483647"},
        {"4.9e2147483646", -2147483646, "5.0 E 2147483646"},
        {"4.9e2147483645", -2147483646, "0.0 E 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.x) + " at " + std::to_string(c.places));
        const Decimal rounded = round_to_places(Decimal(c.x), c.places);
        // The text alone would not show a mantissa padded with zeros, because trailing zeros are
        // not printed. The limb count does: every result here, zero included, must fit in one
        // limb.
        ASSERT_EQ(rounded.engine().Mantissa.fDigits.size(), 1u);
        EXPECT_EQ(Sci(rounded), c.shown);
    }
}

// Rounding to significant digits in every mode at both ends of the exponent range: the result is
// given wherever it is representable, RangeError only for a carry past the largest exponent.
TEST(DecimalTest, RoundsToDigitsByEveryModeAtBothEndsOfTheRange) {
    struct Case {
        const char* x;
        int32_t digits;
        // Half away from zero, toward zero, floor, ceiling; "range" for RangeError.
        const char* want[4];
    };
    // A mantissa is held as 0.d..., so 9.99e2147483646 already has the largest 32-bit exponent.
    // Rounded up to two digits it would be 1.0e2147483647, one exponent too far, hence "range";
    // cut toward zero it stays 9.9. At the lower end the same carry moves away from the limit, so
    // 9.99e-2147483649 becomes 1.0e-2147483648. Rows that keep all three digits must agree in
    // every mode and never fail.
    const Case cases[] = {
        {"7.33e-2147483646",
         3,
         {"7.33 E -2147483646", "7.33 E -2147483646", "7.33 E -2147483646", "7.33 E -2147483646"}},
        {"7.33e-2147483646",
         2,
         {"7.3 E -2147483646", "7.3 E -2147483646", "7.3 E -2147483646", "7.4 E -2147483646"}},
        {"-7.35e-2147483646",
         2,
         {"-7.4 E -2147483646", "-7.3 E -2147483646", "-7.4 E -2147483646", "-7.3 E -2147483646"}},
        {"1.25e-2147483649",
         2,
         {"1.3 E -2147483649", "1.2 E -2147483649", "1.2 E -2147483649", "1.3 E -2147483649"}},
        {"-1.21e-2147483649",
         1,
         {"-1.0 E -2147483649", "-1.0 E -2147483649", "-2.0 E -2147483649", "-1.0 E -2147483649"}},
        {"9.99e-2147483649",
         2,
         {"1.0 E -2147483648", "9.9 E -2147483649", "9.9 E -2147483649", "1.0 E -2147483648"}},
        {"1.23e2147483646",
         2,
         {"1.2 E 2147483646", "1.2 E 2147483646", "1.2 E 2147483646", "1.3 E 2147483646"}},
        {"9.99e2147483646", 2, {"range", "9.9 E 2147483646", "9.9 E 2147483646", "range"}},
        {"-9.99e2147483646", 2, {"range", "-9.9 E 2147483646", "range", "-9.9 E 2147483646"}},
        {"9.99e2147483646",
         3,
         {"9.99 E 2147483646", "9.99 E 2147483646", "9.99 E 2147483646", "9.99 E 2147483646"}},
    };
    // The order must match the four columns of want, since one index m picks both.
    const RoundingMode modes[] = {RoundingMode::HalfAwayFromZero, RoundingMode::TowardZero,
                                  RoundingMode::Floor, RoundingMode::Ceiling};
    for (const Case& c : cases) {
        const Decimal x(c.x);
        for (int m = 0; m < 4; ++m) {
            const std::string want = c.want[m];
            try {
                const Decimal r = round_to_digits(x, c.digits, modes[m]);
                EXPECT_EQ(Sci(r), want) << c.x << " " << c.digits << " mode " << m;
                // SigDigits is a separate field, so it can fall out of step with the mantissa when
                // rounding drops digits or a carry turns 9.99 into 1.0.
                EXPECT_EQ(r.engine().SigDigits, r.engine().Mantissa.DigitCount()) << c.x << " mode " << m;
            } catch (const RangeError& e) {
                // An unexpected RangeError fails here because want is then a number; a missing one
                // fails in the try block, where the printed result cannot equal "range".
                EXPECT_EQ(want, "range") << c.x << " " << c.digits << " mode " << m << ": " << e.what();
                EXPECT_STREQ(e.what(), "Exponent out of range");
            }
        }
    }
}

// Each engine message identifier becomes its exception with its text, chosen by the identifier
// alone: a reworded text keeps its type, and a message without an identifier throws RangeError.
TEST(DecimalTest, EveryEngineMessageIdBecomesItsException) {
    struct Case {
        TMessageId id;
        const char* text;
        bool domain;
    };
    const Case cases[] = {
        {TMessageId::MisplacedSign, "Misplaced + or - sign", false},
        {TMessageId::InvalidCharacter, "Invalid character in number", false},
        {TMessageId::ConvertToExtended, "ConvertToExtended ERROR: Number too big", false},
        {TMessageId::DivideByZero, "Can't divide by 0", true},
        {TMessageId::ExpTooBig, "EXP ERROR:  Number too big for TZorvan!", false},
        {TMessageId::ExponentRange, "Exponent out of range", false},
        {TMessageId::SqrtNegative, "Can't take the square root of a negative number", true},
        {TMessageId::EvenRootNegative, "Can't take an even root of a negative number", true},
        {TMessageId::RootOrder, "Root order must be at least 1", true},
        {TMessageId::Precision, "Precision must be at least 1", false},
        {TMessageId::PrecisionTooLarge, "Precision must be at most 10000000", false},
        {TMessageId::LogNonPositive, "Can't take the log of a number <= 0", true},
        {TMessageId::NegativePower, "Can't raise a negative number to a non-integer power", true},
    };
    // "D:" or "R:" and what(), of what the guard throws after show() ("-" when nothing).
    const auto thrown = [](const std::function<void()>& show) -> std::string {
        // The guard has to exist before show() runs, because it is what collects the messages
        // shown meanwhile. ThrowIfFailed then turns the collected failure into an exception, or
        // does nothing when there was none.
        decimal_detail::EngineCall call;
        show();
        try {
            call.ThrowIfFailed();
        } catch (const DomainError& e) {
            return std::string("D:") + e.what();
        } catch (const RangeError& e) {
            return std::string("R:") + e.what();
        }
        return "-";
    };
    // The identifiers are taken to run from 1 to kMessageIdCount without gaps. Adding one to the
    // engine without a row in the table stops the test at the assertion below.
    for (int code = 1; code <= static_cast<int>(kMessageIdCount); ++code) {
        const TMessageId id = static_cast<TMessageId>(code);
        const Case* c =
            std::find_if(std::begin(cases), std::end(cases), [id](const Case& k) { return k.id == id; });
        ASSERT_NE(c, std::end(cases)) << "identifier " << code << " has no expected exception";
        const std::string kind = c->domain ? "D:" : "R:";
        EXPECT_EQ(MessageText(id), c->text) << code;
        EXPECT_EQ(thrown([id] { ShowMessage(id); }), kind + c->text) << code;
        EXPECT_EQ(thrown([code] { ShowMessage("reworded", code); }), kind + "reworded") << code;
        // The first message decides, whatever follows it.
        EXPECT_EQ(thrown([id] {
                      ShowMessage(id);
                      ShowMessage(TMessageId::DivideByZero);
                      ShowMessage("Subtract error");
                  }),
                  kind + c->text)
            << code;
    }
    // The loop found a row for each identifier, so equal counts also rule out a duplicate or
    // leftover row.
    EXPECT_EQ(std::size(cases), kMessageIdCount);
    EXPECT_EQ(thrown([] { ShowMessage("Subtract error"); }), "R:Subtract error");
    // A code just past the last identifier counts as no identifier. Although the text is the one
    // of a division by zero, the result is a RangeError, so the text is not used to choose the
    // type.
    EXPECT_EQ(thrown([] { ShowMessage("Can't divide by 0", static_cast<int>(kMessageIdCount) + 1); }),
              "R:Can't divide by 0");
    EXPECT_EQ(thrown([] {}), "-");
}

// The engine's texts, the exception types, and nothing shown through the caller's handler.
TEST(DecimalTest, ThrowsTheEngineTextsAndLeavesTheCallersHandler) {
    std::vector<std::string> seen;
    // The handler refers to the local vector, so the previous handler must be put back before this
    // test returns; otherwise a later message would write to a vector that no longer exists.
    const MessageHandler previous = SetMessageHandler([&seen](std::string_view t) { seen.emplace_back(t); });
    struct Case {
        std::function<void()> call;
        const char* what;
        bool domain;
    };
    const Decimal zero, one(1), minus(-4), big("9e2147483646");
    // Several rows sit one step past a limit. 0.5e2147483648 needs an exponent of 2147483648, one
    // more than 32 bits hold. Leading zeros do not count as digits, so the long text fails for its
    // kMaxPrecision + 1 sevens alone. The last row rounds 9.9 units up to 10, and that carry
    // leaves the range. exp(1e10) would need a decimal exponent of about 4.3 thousand million.
    const Case cases[] = {
        {[&] { (void)(one / zero); }, "Can't divide by 0", true},
        {[&] {
             Decimal x(one);
             x /= zero;
         },
         "Can't divide by 0", true},
        {[&] { (void)log(zero); }, "Can't take the log of a number <= 0", true},
        {[&] { (void)log10(minus); }, "Can't take the log of a number <= 0", true},
        {[&] { (void)sqrt(minus); }, "Can't take the square root of a negative number", true},
        {[&] { (void)root(minus, 4); }, "Can't take an even root of a negative number", true},
        {[&] { (void)root(minus, 2); }, "Can't take an even root of a negative number", true},
        {[&] { (void)root(one, 0); }, "Root order must be at least 1", true},
        {[&] { (void)pow(minus, Decimal("0.5")); }, "Can't raise a negative number to a non-integer power",
         true},
        {[&] { (void)pow(zero, -1); }, "Can't divide by 0", true},
        {[&] { (void)(big * big); }, "Exponent out of range", false},
        {[&] { (void)(big + big); }, "Exponent out of range", false},
        {[&] { (void)exp(Decimal("1e10")); }, "Exponent out of range", false},
        {[&] { (void)sqrt(one, 0); }, "Precision must be at least 1", false},
        {[&] { (void)pi(kMaxPrecision + 1); }, "Precision must be at most 10000000", false},
        {[&] { Precision scope(0); }, "Precision must be at least 1", false},
        {[&] { (void)Decimal("1e3000000000"); }, "Exponent out of range", false},
        {[&] { (void)Decimal("0.5e2147483648"); }, "Exponent out of range", false},
        {[&] { (void)Decimal("9.99", 0); }, "Precision must be at least 1", false},
        {[&] { (void)Decimal("0.00" + std::string(kMaxPrecision + 1, '7')); },
         "Precision must be at most 10000000", false},
        {[&] { (void)round_to_places(Decimal("9.9e2147483646"), -2147483646, RoundingMode::Ceiling); },
         "Exponent out of range", false},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << "no exception for " << c.what;
        } catch (const DomainError& e) {
            EXPECT_TRUE(c.domain) << e.what();
            EXPECT_STREQ(e.what(), c.what);
        } catch (const RangeError& e) {
            EXPECT_FALSE(c.domain) << e.what();
            EXPECT_STREQ(e.what(), c.what);
        }
    }
    // Sums that succeed, near the top of the range and far from it, show nothing either.
    EXPECT_EQ((one + one).to_string(), "2");
    // The 1 lies over two thousand million places below the leading digit of big and vanishes in
    // the rounding to 34 digits. The sum has to give that result without lining the two numbers up
    // digit by digit. The difference below is 1 - 10 = -9 units of 1e-2147483647.
    EXPECT_EQ((big + one).to_string(), "9.0 E 2147483646");
    EXPECT_EQ((Decimal("1e-2147483647") - Decimal("1e-2147483646")).to_string(), "-9.0 E -2147483647");
    EXPECT_TRUE(seen.empty());
    // With the vector still empty, this message shows that the caller's handler is in place again
    // after all the failed and successful calls, and was not merely silenced.
    ShowMessage("still mine");
    EXPECT_EQ(seen, std::vector<std::string>{"still mine"});
    SetMessageHandler(previous);
    // The receiver of a failed compound form is unchanged.
    Decimal x("2.5");
    EXPECT_THROW(x /= zero, DomainError);
    EXPECT_EQ(x.to_string(), "2.5");
    // The longest text accepted: every one of its digits kept.
    EXPECT_EQ(Decimal("0.00" + std::string(kMaxPrecision, '7')).engine().Mantissa.DigitCount(),
              kMaxPrecision);
    // The standard bases catch them too.
    EXPECT_THROW((void)log(zero), std::domain_error);
    EXPECT_THROW((void)(big * big), std::range_error);
    EXPECT_THROW((void)Decimal("1,5"), std::invalid_argument);
}

// Every field of a number: the three forms of an operation must leave the same digits, Exponent and
// SigDigits.
std::string State(const Decimal& x) {
    const TZorvan& v = x.engine();
    std::string s = std::to_string(v.Mantissa.Sign) + " e" + std::to_string(v.Exponent) + " sig" +
                    std::to_string(v.SigDigits) + " limbs";
    // The limbs are listed raw, so two numbers that print alike but differ in a spare zero limb or
    // in how their digits are aligned still give different texts.
    for (const int64_t limb : v.Mantissa.fDigits) s += " " + std::to_string(limb);
    return s;
}

// The four operations in their copying, rvalue and compound forms, at ordinary exponents and at the
// ends of the exponent range, where a sum, product or quotient leaves the range or lies just inside
// it, by a zero divisor, and at both ends of the precision: each form gives Python decimal's value
// (half up, every exponent allowed) where it lies in the range, and otherwise the engine's error,
// leaving its receiver as it was, and shows nothing through the caller's handler. The cases next
// to the range ends (exponent sums and differences 0 to 3 inside it) are those a product or
// quotient made without the message hook would get wrong: its message would reach the handler.
TEST(DecimalTest, ArithmeticAtOrdinaryExponentsAndAtTheRangeEndsInEveryForm) {
    std::vector<std::string> seen;
    const MessageHandler previous = SetMessageHandler([&seen](std::string_view t) { seen.emplace_back(t); });
    // 35 nines are one digit more than the default precision, so rounding to 34 digits carries
    // through all of them. In the product top * 0.999... the exact value is 1 - 2e-35 + 1e-70
    // times the power of ten: at 34 digits it becomes 1 and leaves the range, at 70 digits it is
    // exact and fits.
    const std::string nines(35, '9');
    const std::string top = "0." + nines + "e2147483647";  // Exponent 2^31 - 1
    struct Case {
        char op;
        std::string a;
        std::string b;
        int32_t digits;
        std::string want;  // Python decimal's value, or "R" (RangeError) or "D" (DomainError)
    };
    const Case cases[] = {
        {'*', "1.234567890123456789012345678901234", "9.87654321098765432109876543210987", 34,
         "12.19326311370217952261850327338667"},
        // Exponent sum 2^31 - 1: the product of the mantissas lies above 0.1 and its rounding carries
        // out of the range; every digit kept, it fits.
        {'*', top, "0." + nines, 34, "R"},
        {'*', top, "0." + nines, 70,
         "9.999999999999999999999999999999999800000000000000000000000000000000001E+2147483646"},
        {'*', "2e2147483646", "0.3", 34, "6E+2147483645"},
        {'*', "2e2147483646", "3", 34, "6E+2147483646"},  // exponent sum 2^31: the product fits
        {'*', "5e2147483646", "3", 34, "R"},
        {'*', "1e-2147483649", "0.5", 34, "R"},  // exponent sum -2^31, one below by the short product
        {'*', "5e-2147483649", "0.5", 34, "2.5E-2147483649"},
        {'*', "0", "9e2147483646", 34, "0"},
        {'*', "0.95", "1", 1, "1"},
        {'*', "-0.94", "1", 1, "-0.9"},
        {'/', "1", "3", 34, "0.3333333333333333333333333333333333"},
        {'/', "3", "0", 34, "D"},
        {'/', "0", "0", 34, "D"},
        {'/', "0", "9e2147483646", 34, "0"},
        {'/', "9e2147483646", "3", 34, "3E+2147483646"},
        {'/', "9e2147483646", "0.3", 34, "R"},  // exponent difference 2^31 - 1, quotient above 1
        {'/', "2e2147483646", "0.3", 34, "6.666666666666666666666666666666667E+2147483646"},
        // Difference 2^31 - 2: the dividend rounded to 34 digits is 1, the quotient 10 leaves the range.
        {'/', "0." + std::string(40, '9') + "e2147483647", "1", 34, "R"},
        {'/', "1e-2147483649", "2", 34, "R"},
        {'/', "3e-2147483649", "2", 34, "1.5E-2147483649"},
        {'/', "2", "-3", 1, "-0.7"},
        {'+', "1.5", "-0.25", 34, "1.25"},
        {'+', "9.999e2147483646", "1e2147483640", 3, "R"},
        {'+', "9e2147483646", "9e2147483646", 34, "R"},
        {'+', "9e2147483646", "1", 34, "9.000000000000000000000000000000000E+2147483646"},
        {'-', "1e-2147483647", "1e-2147483646", 34, "-9E-2147483647"},
        {'+', "1", "1e-30", kMaxPrecision, "1.000000000000000000000000000001"},
        {'+', "0.94", "0.01", 1, "1"},
        {'-', "7", "7", 34, "0"},
    };
    using Op = std::function<Decimal(Decimal&&, const Decimal&)>;
    // Each lambda receives the same a and steers overload choice. The cast to const keeps a
    // untouched, std::move is needed because a named rvalue reference is itself an lvalue, and the
    // compound form changes a and returns a copy of it. All three therefore have one signature and
    // can be run by one loop.
    const auto ops = [](char op) -> std::vector<Op> {
        switch (op) {
            case '*':
                return {[](Decimal&& a, const Decimal& b) { return static_cast<const Decimal&>(a) * b; },
                        [](Decimal&& a, const Decimal& b) { return std::move(a) * b; },
                        [](Decimal&& a, const Decimal& b) { return a *= b; }};
            case '/':
                return {[](Decimal&& a, const Decimal& b) { return static_cast<const Decimal&>(a) / b; },
                        [](Decimal&& a, const Decimal& b) { return std::move(a) / b; },
                        [](Decimal&& a, const Decimal& b) { return a /= b; }};
            case '+':
                return {[](Decimal&& a, const Decimal& b) { return static_cast<const Decimal&>(a) + b; },
                        [](Decimal&& a, const Decimal& b) { return std::move(a) + b; },
                        [](Decimal&& a, const Decimal& b) { return a += b; }};
            default:
                return {[](Decimal&& a, const Decimal& b) { return static_cast<const Decimal&>(a) - b; },
                        [](Decimal&& a, const Decimal& b) { return std::move(a) - b; },
                        [](Decimal&& a, const Decimal& b) { return a -= b; }};
        }
    };
    const char* const forms[] = {"copying", "rvalue", "compound"};
    for (const Case& c : cases) {
        const Precision scope(c.digits);
        const Decimal b(c.b);
        const std::vector<Op> each = ops(c.op);
        std::string first;
        for (std::size_t f = 0; f < each.size(); ++f) {
            const std::string where =
                c.a + " " + c.op + " " + c.b + " at " + std::to_string(c.digits) + ", " + forms[f] + " form";
            // A new a is built for each form, since the rvalue and compound forms may use up or
            // change theirs. Its state is recorded first for the comparison after a failure.
            Decimal a(c.a);
            const std::string before = State(a);
            std::string got;
            try {
                const Decimal r = each[f](std::move(a), b);
                if (c.want == "D" || c.want == "R") {
                    ADD_FAILURE() << where << ": no error but " << Sci(r);
                } else {
                    // The expected texts are in Python's style, with forms like 6E+2147483646 and
                    // trailing zeros. Reading them as a Decimal and printing both sides the same
                    // way removes those differences; construction keeps all their digits whatever
                    // the scope.
                    EXPECT_EQ(Sci(r), Sci(Decimal(c.want))) << where;
                }
                got = State(r);
            } catch (const DomainError& e) {
                got = std::string("D ") + e.what();
                // This holds for the rvalue form too: the range or divisor error must be found
                // before the storage of a is given up. After a success a is not looked at, because
                // it may have been moved from.
                EXPECT_EQ(State(a), before) << where;
            } catch (const RangeError& e) {
                got = std::string("R ") + e.what();
                EXPECT_EQ(State(a), before) << where;
            }
            if (c.want == "D") {
                EXPECT_EQ(got, "D Can't divide by 0") << where;
            }
            if (c.want == "R") {
                EXPECT_EQ(got, "R Exponent out of range") << where;
            }
            // The copying form runs first and sets the standard. The other two must match it in
            // every field of the result, or in the type and text of the error.
            if (f == 0) first = got;
            EXPECT_EQ(got, first) << where;
            // The streamed part runs only when the check fails, so front() is not reached on an
            // empty vector. Clearing afterwards keeps one form's message from being blamed on the
            // next.
            EXPECT_TRUE(seen.empty()) << where << ": " << seen.front();
            seen.clear();
        }
    }
    SetMessageHandler(previous);
}

TEST(DecimalTest, RefusesMalformedTextNamingThePlace) {
    struct Case {
        const char* text;
        const char* message;
        std::size_t position;
    };
    // Positions count from 0 and name the first character that cannot be accepted: in "1e--5" the
    // sign at 2 is fine and the one at 3 is not. When digits are missing, the position is where
    // one was due, which can be the end of the text, as 6 for "1.5 E ". Blanks are accepted around
    // E but not before, after or inside the digits, so "1 000" fails at 1.
    const Case cases[] = {
        {"1,000", "Invalid character in number", 1},
        {"1.2.3", "Invalid character in number", 3},
        {"12a", "Invalid character in number", 2},
        {" 1", "Invalid character in number", 0},
        {"1 ", "Invalid character in number", 1},
        {"1 000", "Invalid character in number", 1},
        {"inf", "Invalid character in number", 0},
        {"1-2", "Misplaced + or - sign", 1},
        {"--1", "Misplaced + or - sign", 1},
        {"1e--5", "Misplaced + or - sign", 3},
        {"1e5-", "Misplaced + or - sign", 3},
        {"1e5.0", "Invalid character in number", 3},
        {"1ex", "Invalid character in number", 2},
        {"", "Number has no digits", 0},
        {"-", "Number has no digits", 1},
        {".", "Number has no digits", 1},
        {"e5", "Number has no digits", 0},
        {"1e", "Exponent has no digits", 2},
        {"1e+", "Exponent has no digits", 3},
        {"1.5 E ", "Exponent has no digits", 6},
    };
    for (const Case& c : cases) {
        try {
            (void)Decimal(c.text);
            ADD_FAILURE() << "no exception for \"" << c.text << "\"";
        } catch (const ParseError& e) {
            EXPECT_EQ(e.message(), c.message) << c.text;
            EXPECT_EQ(e.position(), c.position) << c.text;
            EXPECT_EQ(e.text(), c.text);
            EXPECT_EQ(std::string(e.what()), std::string(c.message) + " at position " +
                                                 std::to_string(c.position) + " in \"" + c.text + "\"");
        }
    }
    // The fault is at position 70, past the 60 characters that what() quotes before the dots. The
    // position must still refer to the full text, which text() returns uncut.
    const std::string longText = std::string(70, '1') + "x";
    try {
        (void)Decimal(longText);
        ADD_FAILURE() << "no exception";
    } catch (const ParseError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Invalid character in number at position 70 in \"" + std::string(60, '1') + "...\"");
        EXPECT_EQ(e.text(), longText);
    }
}

TEST(DecimalTest, IgnoresTheRegionalSeparators) {
    // The comma is now the decimal separator and the point the grouping one, the reverse of what
    // Decimal reads and writes. Parsing, both output forms and the results of arithmetic must all
    // keep the point. The second setting checks the other direction: even where the comma is the
    // regional grouping mark, "1,000" is refused.
    SetRegionalSeparators(',', '.');
    const Decimal x("1234.5");
    EXPECT_EQ(x.to_string(), "1234.5");
    EXPECT_EQ(Sci(x), "1.2345 E 3");
    EXPECT_EQ((x / Decimal(4)).to_string(), "308.625");
    EXPECT_THROW((void)Decimal("1,5"), ParseError);
    SetRegionalSeparators('.', ',');
    EXPECT_THROW((void)Decimal("1,000"), ParseError);
    // The regional setting outlives this test, so it is reset to keep later tests from running
    // with it.
    ResetRegionalSeparators();
}

TEST(DecimalTest, PrecisionScopesNestAndStayOnTheirThread) {
    EXPECT_EQ(precision(), 34);
    EXPECT_EQ((Decimal(1) / Decimal(3)).to_string(), "0.3333333333333333333333333333333333");
    {
        Precision outer(500);
        EXPECT_EQ(precision(), 500);
        int32_t other = 0;
        // A new thread starts at the default 34 digits and does not inherit the 500 of the thread
        // that created it. Joining at once makes it certain that other is written before it is
        // read.
        std::thread([&other] { other = precision(); }).join();
        EXPECT_EQ(other, 34);
        {
            Precision inner(3);
            EXPECT_EQ(inner.digits(), 3);
            EXPECT_EQ((Decimal(2) / Decimal(3)).to_string(), "0.667");
            // The constructor throws, so no scope object comes into being and no destructor runs
            // to restore anything. The refused value must therefore leave the precision at 3 by
            // itself.
            EXPECT_THROW(Precision bad(kMaxPrecision + 1), RangeError);
            EXPECT_EQ(precision(), 3);
        }
        EXPECT_EQ(precision(), 500);
        // 500 digits and the decimal point make 501 characters.
        EXPECT_EQ(pi().to_string().size(), 501u);
    }
    EXPECT_EQ(precision(), 34);
    EXPECT_EQ(pi().to_string(), "3.141592653589793238462643383279503");
    EXPECT_EQ(pi(10).to_string(), "3.141592654");
}

TEST(DecimalTest, MovesAndCopiesValues) {
    Decimal a("12.5");
    Decimal b(std::move(a));
    EXPECT_EQ(b.to_string(), "12.5");
    EXPECT_TRUE(a.is_zero());  // NOLINT(bugprone-use-after-move): documented as left zero
    Decimal c("1");
    c = std::move(b);
    EXPECT_EQ(c.to_string(), "12.5");
    Decimal d;
    d = c;
    EXPECT_EQ(d, c);
    std::vector<Decimal> v{Decimal("1"), Decimal("2")};
    // Growing the vector may relocate the elements already in it, so their values must survive
    // that as well as the copy out of the initializer list.
    v.push_back(Decimal("3"));
    EXPECT_EQ((v[0] + v[1] + v[2]).to_string(), "6");
    // Between the two interfaces.
    TZorvan t(20);
    t.Assign("2");
    t.Sqrt(20);
    // The engine number may carry digits beyond the 20 asked of Sqrt, and the conversion to
    // Decimal is not told a precision, so the output is limited to 20 digits here.
    EXPECT_EQ(Decimal(t).to_string(TViewFormat::Normal, 20), "1.4142135623730950488");
    EXPECT_EQ(Decimal("2.5").engine().ConvertToString(TViewFormat::Normal), "2.5");
}

}  // namespace
}  // namespace zorvan
