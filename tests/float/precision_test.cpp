// Tests of the precision every operation takes: the accepted range and the refusal outside it.
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "float/constants.h"
#include "float/messages.h"
#include "float_helpers.h"
#include "support/test_support.h"

namespace zorvan {
namespace {

using testing::Full;
using testing::Make;

class PrecisionTest : public testing::EngineTest {};

struct TPrecisionOp {
    const char* name;
    std::function<void(TZorvan&, int32_t)> run;
};

const std::vector<TPrecisionOp>& PrecisionOps() {
    static const std::vector<TPrecisionOp> ops = {
        {"Multiply", [](TZorvan& x, int32_t p) { x.Multiply(Make("1.5"), p); }},
        {"Square", [](TZorvan& x, int32_t p) { x.Square(p); }},
        {"Reciprocal", [](TZorvan& x, int32_t p) { x.Reciprocal(p); }},
        {"Divide", [](TZorvan& x, int32_t p) { x.Divide(Make("7"), p); }},
        {"IntPower", [](TZorvan& x, int32_t p) { x.IntPower(5, p); }},
        {"Sqrt", [](TZorvan& x, int32_t p) { x.Sqrt(p); }},
        {"NRoot", [](TZorvan& x, int32_t p) { x.NRoot(3, p); }},
        {"RoundToPrec", [](TZorvan& x, int32_t p) { x.RoundToPrec(p); }},
        {"Exp", [](TZorvan& x, int32_t p) { x.Exp(p); }},
        {"ExpSeries", [](TZorvan& x, int32_t p) { x.ExpSeries(p); }},
        {"Log", [](TZorvan& x, int32_t p) { x.Log(p); }},
        {"Log10", [](TZorvan& x, int32_t p) { x.Log10(p); }},
        {"LogOnePlusSeries", [](TZorvan& x, int32_t p) { x.LogOnePlusSeries(p); }},
        {"LogNewton", [](TZorvan& x, int32_t p) { x.LogNewton(p); }},
        {"LogCore", [](TZorvan& x, int32_t p) { x.LogCore(p); }},
        {"Power", [](TZorvan& x, int32_t p) { x.Power(Make("1.5"), p); }},
        {"Pi", [](TZorvan& x, int32_t p) { x.Pi(p); }},
        {"GetPi", [](TZorvan& x, int32_t p) { x.GetPi(p); }},
        {"ComputePi", [](TZorvan& x, int32_t p) { x.ComputePi(p); }},
        {"AGMRatio", [](TZorvan& x, int32_t p) { x.AGMRatio(Make("1"), Make("0.5"), p); }},
        {"ComputeLogConstants", [](TZorvan& x, int32_t p) { x.ComputeLogConstants(p); }},
    };
    return ops;
}

// Below 1 and above kMaxPrecision every operation shows its message and leaves the receiver as it
// was, digits, Exponent and SigDigits alike. (Before, a precision was kept in 16 bits: Pi(70000)
// gave 4471 digits, and below 1 several operations ran on, one of them without end.)
TEST_F(PrecisionTest, OutsideTheRangeIsRefusedAndLeavesTheReceiver) {
    const std::string atLeast(kMsgPrecision);
    const std::string atMost = "Precision must be at most " + std::to_string(kMaxPrecision);
    EXPECT_EQ(atMost, "Precision must be at most 10000000");
    for (const TPrecisionOp& op : PrecisionOps()) {
        for (int32_t p : {0, -7, std::numeric_limits<int32_t>::min(), kMaxPrecision + 1,
                          std::numeric_limits<int32_t>::max()}) {
            SCOPED_TRACE(std::string(op.name) + " p=" + std::to_string(p));
            recorder_->Clear();
            TZorvan x = Make("0.25", 30);
            const TZorvan before(x);
            op.run(x, p);
            EXPECT_EQ(Messages(), std::vector<std::string>{p < 1 ? atLeast : atMost});
            EXPECT_EQ(Full(x), Full(before));
            EXPECT_EQ(x.Exponent, before.Exponent);
            EXPECT_EQ(x.SigDigits, before.SigDigits);
        }
    }
}

// The largest precision itself is accepted, and stored whole.
TEST_F(PrecisionTest, TheMaximumIsAccepted) {
    TZorvan x = Make("2.5", 30);
    x.Multiply(Make("4.25"), kMaxPrecision);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Full(x), "1.0625 E 1");
    EXPECT_EQ(x.SigDigits, kMaxPrecision);
    TZorvan y(kMaxPrecision);
    y.Assign("1.5", kMaxPrecision);
    EXPECT_EQ(y.SigDigits, kMaxPrecision);
}

// A precision above 65535 is kept whole: the digits asked for are the digits kept and shown.
TEST_F(PrecisionTest, PrecisionsAbove16BitsAreKeptWhole) {
    for (int32_t p : {65535, 65536, 65537, 131071 + 6}) {
        SCOPED_TRACE(p);
        TZorvan x;  // SigDigits 16
        x.Assign("0." + std::string(static_cast<size_t>(p) + 10, '6'));
        x.RoundToPrec(p);
        EXPECT_EQ(x.SigDigits, p);
        const std::string expected = "6." + std::string(static_cast<size_t>(p) - 2, '6') + "7 E -1";
        EXPECT_TRUE(testing::Scientific(x) == expected) << testing::Scientific(x).size();
    }
}

}  // namespace
}  // namespace zorvan
