// Tests of TZorvan Reciprocal and Divide: Newton's results, the unrounded quotient and its exact
// boundary cases, division by zero, the exponent range, and reference quotients
// (tests/data/gen_muldiv.py).
#include <cstdint>
#include <string>
#include <vector>

#include "float/messages.h"
#include "float_helpers.h"
#include "muldiv_reference.h"
#include "support/test_support.h"

namespace zorvan::testing {
namespace {

const std::string kRange(kMsgExponentRange);
const std::string kByZero(kMsgDivideByZero);

class DivideTest : public EngineTest {};

TEST_F(DivideTest, ReciprocalIsRoundedToFourMoreDigits) {
    struct Case {
        const char* x;
        int32_t p;
        const char* scientific;
        int32_t sig;
    };
    const std::vector<Case> cases = {
        {"3", 30, "3.333333333333333333333333333333333 E -1", 34},
        {"7", 30, "1.428571428571428571428571428571429 E -1", 34},  // rounded up in the last digit
        {"41", 30, "2.439024390243902439024390243902439 E -2", 34},
        {"-0.5", 30, "-2.0 E 0", 34},
        {"1", 30, "1.0 E 0", 34},
        {"3", 5, "3.33333333 E -1", 9},
        {"256", 1, "3.9063 E -3", 5},  // 0.00390625 exactly: the half goes away from zero
        {"-4e2147483646", 3, "-2.5 E -2147483647", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        TZorvan x = Make(c.x, 30);
        x.Reciprocal(c.p);
        EXPECT_EQ(Scientific(x), c.scientific);
        EXPECT_EQ(x.SigDigits, c.sig);
    }
    // 1/7 to 1004 digits: the period 142857, cut after 1004 digits, the next digit (2) rounds down.
    std::string sevenths;
    while (sevenths.size() < 1004) sevenths += "142857";
    sevenths.resize(1004);
    TZorvan seven = Make("7", 1000);
    seven.Reciprocal(1000);
    EXPECT_EQ(Digits(seven), sevenths);
    EXPECT_EQ(seven.Exponent, 0);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(DivideTest, QuotientIsCutNotRounded) {
    struct Case {
        const char* x;
        const char* y;
        int32_t p;
        const char* normal;
    };
    const std::vector<Case> cases = {
        {"1", "3", 30, "0.333333333333333333333333333333"},
        {"2", "3", 30, "0.666666666666666666666666666666"},
        {"10", "4", 30, "2.5"},
        {"1", "7", 5, "0.14285"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.x) + " / " + c.y);
        TZorvan x = Make(c.x, 16);
        x.Divide(Make(c.y), c.p);
        EXPECT_EQ(Normal(x), c.normal);
        EXPECT_EQ(x.SigDigits, c.p);
    }
    TZorvan twoThirds = Make("2");
    twoThirds.Divide(Make("3"), 30);
    EXPECT_EQ(Digits(twoThirds).substr(0, 34), std::string(34, '6'));  // the reciprocal's p + 4 digits
}

// An exact quotient must not show as 1.999...: the reciprocal's p + 4 digits times the dividend
// lie a hair below it, and the boundary check puts the quotient back on the boundary.
TEST_F(DivideTest, ExactQuotientsShowExactDigits) {
    struct Case {
        const char* x;
        const char* y;
        const char* normal;
        const char* scientific;
    };
    const std::vector<Case> cases = {
        {"6", "3", "2.0", "2.0 E 0"},         {"1", "1", "1.0", "1.0 E 0"},
        {"10", "4", "2.5", "2.5 E 0"},        {"-6", "3", "-2.0", "-2.0 E 0"},
        {"6", "-3", "-2.0", "-2.0 E 0"},      {"999999", "999999", "1.0", "1.0 E 0"},
        {"1e-30", "1e-30", "1.0", "1.0 E 0"}, {"1", "0.001", "1000.0", "1.0 E 3"},
        {"369", "123", "3.0", "3.0 E 0"},     {"0.3", "0.1", "3.0", "3.0 E 0"},
        {"1", "8", "0.125", "1.25 E -1"},     {"1", "1.25e-3", "800.0", "8.0 E 2"},
    };
    for (const int32_t p : {5, 6, 7, 29, 30, 31, 100, 1000}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.x) + " / " + c.y + " p=" + std::to_string(p));
            TZorvan x = Make(c.x, 16);
            x.Divide(Make(c.y), p);
            EXPECT_EQ(Normal(x), c.normal);
            EXPECT_EQ(Scientific(x), c.scientific);
        }
    }
    // 3 * 7 / 7 is 3 again.
    TZorvan x = Make("3", 30);
    x.Multiply(Make("7"));
    x.Divide(Make("7"), 30);
    EXPECT_EQ(Normal(x), "3.0");
    EXPECT_EQ(Scientific(x), "3.0 E 0");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(DivideTest, DivisionByZeroIsRefusedAndZeroDividendStays) {
    TZorvan one = Make("1", 12);
    one.Divide(Make("0"), 30);
    EXPECT_EQ(Messages(), std::vector<std::string>{kByZero});
    EXPECT_EQ(Normal(one), "1");
    EXPECT_EQ(one.SigDigits, 12);

    recorder_->Clear();
    TZorvan zero = Make("0.000", 12);
    zero.Divide(Make("5"), 30);
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(zero.IsZero());
    EXPECT_EQ(zero.Exponent, -3);
    EXPECT_EQ(zero.SigDigits, 12);

    // Reciprocal of zero: the same message, the zero left as it is (IntPower relies on this).
    TZorvan z = Make("0", 12);
    z.Reciprocal(30);
    EXPECT_EQ(Messages(), std::vector<std::string>{kByZero});
    EXPECT_TRUE(z.IsZero());
    EXPECT_EQ(z.SigDigits, 12);
}

TEST_F(DivideTest, ExponentRange) {
    // 1 / (0.1 * 10^-2147483648) = 10^2147483649: out of range, the number unchanged.
    TZorvan tiny = Make("0.01e-2147483647", 20);
    tiny.Reciprocal(20);
    EXPECT_EQ(Messages(), std::vector<std::string>{kRange});
    EXPECT_EQ(tiny.Exponent, -2147483648);
    EXPECT_EQ(tiny.SigDigits, 20);

    // Its quotient by itself is 1: no intermediate reciprocal may fail on the way.
    recorder_->Clear();
    TZorvan q = Make("0.01e-2147483647", 20);
    q.Divide(Make("0.01e-2147483647"), 20);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Scientific(q), "1.0 E 0");

    // A quotient beyond the range: message, receiver unchanged with its SigDigits.
    TZorvan big = Make("1e2147483000", 7);
    big.Divide(Make("1e-1000"), 30);
    EXPECT_EQ(Messages(), std::vector<std::string>{kRange});
    EXPECT_EQ(Scientific(big), "1.0 E 2147483000");
    EXPECT_EQ(big.SigDigits, 7);
}

TEST_F(DivideTest, ReceiverAsDivisor) {
    TZorvan x = Make("7.25", 30);
    x.Divide(x, 30);
    EXPECT_EQ(Scientific(x), "1.0 E 0");
}

TEST_F(DivideTest, MatchesExactReference) {
    CheckMulDivRows({"recip", "div"}, Messages(), [](const TMulDivRow& row, TZorvan& x) {
        if (row.op == "recip") {
            x.Reciprocal(row.p);
            return;
        }
        TZorvan y(static_cast<int32_t>(row.p));
        y.Assign(row.arg);
        x.Divide(y, row.p);
    });
}

}  // namespace
}  // namespace zorvan::testing
