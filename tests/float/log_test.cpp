// Tests of Log, Log10 and Power against mpmath references, and of their messages and edge cases.
#include <string>
#include <vector>

#include "float/messages.h"
#include "float_helpers.h"
#include "support/test_support.h"

namespace zorvan {
namespace {

using testing::Normal;
using testing::Scientific;

class LogTest : public testing::EngineTest {
protected:
    // The receiver must keep its digits, Exponent and SigDigits after a message.
    static void ExpectUnchanged(const TZorvan& x, const TZorvan& before) {
        EXPECT_EQ(x.Mantissa.fDigits, before.Mantissa.fDigits);
        EXPECT_EQ(x.Mantissa.Sign, before.Mantissa.Sign);
        EXPECT_EQ(x.Exponent, before.Exponent);
        EXPECT_EQ(x.SigDigits, before.SigDigits);
    }
    std::vector<std::string> Only(std::string_view message) const { return {std::string(message)}; }
};

// Rows cover the series near 1 (both sides of |x - 1| = 0.001), the Newton path (cut below 360
// digits, rounded from 360 on), x of 1000 and more, and x below the 80-bit range (scaled).
TEST_F(LogTest, LogMatchesReference) {
    testing::CheckUnaryTable(
        "transc_log.txt", [](TZorvan& x, int32_t p) { x.Log(p); }, Messages());
}

TEST_F(LogTest, Log10MatchesReference) {
    testing::CheckUnaryTable(
        "transc_log10.txt", [](TZorvan& x, int32_t p) { x.Log10(p); }, Messages());
}

TEST_F(LogTest, PowerMatchesReference) {
    const auto rows = testing::ReadDataFile("transc_power.txt");
    ASSERT_FALSE(rows.empty());
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 7u);
        const int32_t p = std::stoi(row[0]);
        const auto P = static_cast<int32_t>(p);
        TZorvan x(P), y(P);
        x.Assign(row[1], P);
        y.Assign(row[2], P);
        const TZorvan yBefore(y);
        x.Power(y, p);
        SCOPED_TRACE("Power(" + row[1] + ", " + row[2] + ") at p = " + row[0]);
        EXPECT_EQ(Normal(x), row[3]);
        EXPECT_EQ(Scientific(x), row[4] + " E " + row[5]);
        EXPECT_EQ(x.SigDigits, std::stoi(row[6]));
        EXPECT_EQ(y.Compare(yBefore), 0);
        EXPECT_TRUE(Messages().empty());
    }
}

// Log and Log10 of 1 are exactly zero and print as 0 (not "****"), with no message.
TEST_F(LogTest, LogOfOneIsZero) {
    for (int32_t p : {2, 30, 400}) {
        for (bool base10 : {false, true}) {
            TZorvan x(static_cast<int32_t>(p));
            x.Assign("1.000", static_cast<int32_t>(p));
            base10 ? x.Log10(p) : x.Log(p);
            EXPECT_EQ(Normal(x), "0");
            EXPECT_EQ(Scientific(x), "0.0 E 0");
        }
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(LogTest, LogOfZeroOrNegativeShowsMessageAndLeavesNumber) {
    for (const char* text : {"0", "-5", "-0.001", "-1e-5000"}) {
        for (bool base10 : {false, true}) {
            recorder_->Clear();
            TZorvan x(30);
            x.Assign(text, 30);
            const TZorvan before(x);
            base10 ? x.Log10(30) : x.Log(30);
            SCOPED_TRACE(std::string(text) + (base10 ? " Log10" : " Log"));
            EXPECT_EQ(Messages(), Only(kMsgLogNonPositive));
            ExpectUnchanged(x, before);
        }
    }
}

// The supporting operations outside their domain: the series for x <= -1 would diverge and shows
// the message; the Newton iteration without a logarithm leaves x unchanged, silently.
TEST_F(LogTest, SupportingOperationsOutsideTheirDomain) {
    for (const char* text : {"-1", "-2.5"}) {
        recorder_->Clear();
        TZorvan x(30);
        x.Assign(text, 30);
        const TZorvan before(x);
        x.LogOnePlusSeries(30);
        EXPECT_EQ(Messages(), Only(kMsgLogNonPositive)) << text;
        ExpectUnchanged(x, before);
    }
    recorder_->Clear();
    for (const char* text : {"0", "-3"}) {
        TZorvan x(30);
        x.Assign(text, 30);
        const TZorvan before(x);
        x.LogNewton(30);
        ExpectUnchanged(x, before);
        x.LogCore(400);
        ExpectUnchanged(x, before);
    }
    EXPECT_TRUE(Messages().empty());
}

struct PowerEdge {
    const char* x;
    const char* y;
    const char* normal;   // nullptr: x is left unchanged
    const char* message;  // nullptr: no message
};

TEST_F(LogTest, PowerEdgeCases) {
    const PowerEdge cases[] = {
        {"0", "2.5", "0", nullptr},
        {"0.000", "3", "0", nullptr},
        {"0", "0", "1", nullptr},
        {"5", "0", "1", nullptr},
        {"1", "12345.678", "1", nullptr},
        {"0", "-1", nullptr, kMsgDivideByZero.data()},
        {"-2", "0.5", nullptr, kMsgNegativePower.data()},
        {"-8", "-0.333", nullptr, kMsgNegativePower.data()},
        {"-2", "1e-40", nullptr, kMsgNegativePower.data()},
        {"10", "1e10", nullptr, kMsgExpTooBig.data()},
        {"0.5", "-4e9", nullptr, kMsgExpTooBig.data()},
        {"-2", "2200000001", nullptr, kMsgExpTooBig.data()},
        // y ln x: an Exponent of 2^31 - 1 plus that of ln 1e-1000 leaves the exponent range.
        {"1e-1000", "0.1e2147483647", nullptr, kMsgExponentRange.data()},
    };
    for (const PowerEdge& c : cases) {
        recorder_->Clear();
        TZorvan x(30), y(30);
        x.Assign(c.x, 30);
        y.Assign(c.y, 30);
        const TZorvan before(x);
        x.Power(y, 30);
        SCOPED_TRACE(std::string(c.x) + " ^ " + c.y);
        if (c.message != nullptr) {
            EXPECT_EQ(Messages(), Only(c.message));
        } else {
            EXPECT_TRUE(Messages().empty());
        }
        if (c.normal != nullptr) {
            EXPECT_EQ(Normal(x), c.normal);
            EXPECT_EQ(x.SigDigits, 30);
        } else {
            ExpectUnchanged(x, before);
        }
    }
}

// The exponent may be the receiver itself: 2^2 = 4, (-3)^-3 = -1/27 (30 digits, the last a 0).
TEST_F(LogTest, PowerWithItselfAsExponent) {
    TZorvan x(30);
    x.Assign("2", 30);
    x.Power(x, 30);
    EXPECT_EQ(Scientific(x), "4.0 E 0");
    x.Assign("-3", 30);
    x.Power(x, 30);  // (-3)^-3 = -1/27
    EXPECT_EQ(Normal(x), "-0.037037037037037037037037037037");
    EXPECT_TRUE(Messages().empty());
}

}  // namespace
}  // namespace zorvan
