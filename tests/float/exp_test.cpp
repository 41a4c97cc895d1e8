// Tests of Exp, ExpSeries and ConvertToInt64 against mpmath references and at their limits.
#include <string>

#include "float/messages.h"
#include "float_helpers.h"
#include "support/test_support.h"

namespace zorvan {
namespace {

using testing::Normal;
using testing::Scientific;

class ExpTest : public testing::EngineTest {};

// Every row: Exp(p) of x read with SigDigits p (as the window does) shows the correctly rounded
// e^x in both forms, with the SigDigits the operation leaves, and no message.
TEST_F(ExpTest, MatchesReferenceAcrossPrecisionsAndRange) {
    testing::CheckUnaryTable(
        "transc_exp.txt", [](TZorvan& x, int32_t p) { x.Exp(p); }, Messages());
}

TEST_F(ExpTest, ZeroGivesExactlyOne) {
    for (int32_t p : {2, 30, 1000}) {
        TZorvan x(static_cast<int32_t>(p));
        x.Assign("0.000", static_cast<int32_t>(p));
        x.Exp(p);
        EXPECT_EQ(Normal(x), "1");
        EXPECT_EQ(Scientific(x), "1.0 E 0");
    }
}

// The reduction constants are texts joined with the separator in force: with ',' as decimal
// separator Exp must give the digits of the reference rows (both paths: k > 0 and k < 0).
TEST_F(ExpTest, WorksWithCommaAsDecimalSeparator) {
    int checked = 0;
    for (const auto& row : testing::ReadDataFile("transc_exp.txt")) {
        if (row[0] != "30" || (row[1] != "2.5" && row[1] != "-0.05")) continue;
        auto comma = [](std::string s) {
            for (char& c : s)
                if (c == '.') c = ',';
            return s;
        };
        SetRegionalSeparators(',', '.');
        TZorvan x(30);
        x.Assign(comma(row[1]), 30);
        x.Exp(30);
        EXPECT_EQ(Normal(x), comma(row[2])) << row[1];
        EXPECT_EQ(Scientific(x), comma(row[3]) + " E " + row[4]) << row[1];
        ++checked;
    }
    EXPECT_EQ(checked, 2);
    EXPECT_TRUE(Messages().empty());
}

// From |x| of about 1488522234.87 on, x / ln 2 rounds to 2^31 - 1 or more (or cannot be read as
// a 64-bit integer): the message is shown and x keeps its digits, Exponent and SigDigits.
TEST_F(ExpTest, TooLargeArgumentShowsMessageAndLeavesNumber) {
    for (const char* text : {"1488522235", "-1488522235", "1e19", "-3.5e300", "1e2000000000"}) {
        recorder_->Clear();
        TZorvan x(30);
        x.Assign(text, 30);
        const TZorvan before(x);
        x.Exp(30);
        SCOPED_TRACE(text);
        EXPECT_EQ(Messages(), std::vector<std::string>{std::string(kMsgExpTooBig)});
        EXPECT_EQ(Scientific(x), Scientific(before));
        EXPECT_EQ(x.Exponent, before.Exponent);
        EXPECT_EQ(x.SigDigits, 30);
    }
}

// ExpSeries leaves SigDigits p and does not round: the mantissa carries more than p digits, the
// first p + 1 of which are those of e^x.
TEST_F(ExpTest, SeriesKeepsUnroundedDigits) {
    TZorvan x(30);
    x.Assign("0.001", 30);
    x.ExpSeries(20);
    EXPECT_EQ(x.SigDigits, 20);
    EXPECT_GT(x.Mantissa.DigitCount(), 21);
    // e^0.001 = 1.00100050016670834166805575399... (mpmath)
    EXPECT_EQ(Scientific(x), "1.00100050016670834166 E 0");
}

struct Int64Case {
    const char* text;
    bool ok;
    int64_t value;
};

TEST_F(ExpTest, ConvertToInt64CutsTowardZeroWithinItsRange) {
    const Int64Case cases[] = {
        {"123.9", true, 123},
        {"-7", true, -7},
        {"0.5", true, 0},
        {"-0.99", true, 0},
        {"0.05", false, 0},
        {"1200", true, 1200},
        {"-999999999999999999.9", true, -999999999999999999},
        {"1e18", false, 0},
        {"1e19", false, 0},
        {"1000000.000001", true, 1000000},
    };
    for (const Int64Case& c : cases) {
        TZorvan x(30);
        x.Assign(c.text, 30);
        int64_t v = 42;
        EXPECT_EQ(x.ConvertToInt64(v), c.ok) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    TZorvan zero(30);
    zero.AssignZero();  // Exponent 1, as Floor and Ceiling leave it
    int64_t v = 42;
    EXPECT_TRUE(zero.ConvertToInt64(v));
    EXPECT_EQ(v, 0);
}

}  // namespace
}  // namespace zorvan
