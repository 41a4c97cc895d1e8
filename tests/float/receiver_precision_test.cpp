// Tests that every operation asked for p digits gives the same p right digits whatever the
// receiver's SigDigits: a new number's 16 against p, and both against mpmath
// (tests/data/receiver_ref.txt, written by tests/data/gen_high_precision.py).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "muldiv_reference.h"
#include "support/test_support.h"

namespace zorvan::testing {
namespace {

// x.op(p) with the row's argument; an argument number is read with SigDigits p.
using TOperation = std::function<void(TZorvan& x, const std::string& arg, int32_t p)>;

TZorvan Arg(const std::string& text, int32_t p) {
    TZorvan a(p);
    a.Assign(text);
    return a;
}

const std::map<std::string, TOperation>& Operations() {
    static const std::map<std::string, TOperation> ops = {
        {"mulp", [](TZorvan& x, const std::string& a, int32_t p) { x.Multiply(Arg(a, p), p); }},
        {"sq", [](TZorvan& x, const std::string&, int32_t p) { x.Square(p); }},
        {"recip", [](TZorvan& x, const std::string&, int32_t p) { x.Reciprocal(p); }},
        {"div", [](TZorvan& x, const std::string& a, int32_t p) { x.Divide(Arg(a, p), p); }},
        {"pow", [](TZorvan& x, const std::string& a, int32_t p) { x.IntPower(std::stoi(a), p); }},
        {"sqrt", [](TZorvan& x, const std::string&, int32_t p) { x.Sqrt(p); }},
        {"root", [](TZorvan& x, const std::string& a, int32_t p) { x.NRoot(std::stoi(a), p); }},
        {"round", [](TZorvan& x, const std::string&, int32_t p) { x.RoundToPrec(p); }},
        {"exp", [](TZorvan& x, const std::string&, int32_t p) { x.Exp(p); }},
        {"log", [](TZorvan& x, const std::string&, int32_t p) { x.Log(p); }},
        {"log10", [](TZorvan& x, const std::string&, int32_t p) { x.Log10(p); }},
        {"power", [](TZorvan& x, const std::string& a, int32_t p) { x.Power(Arg(a, p), p); }},
        {"pi", [](TZorvan& x, const std::string&, int32_t p) { x.Pi(p); }},
        {"getpi", [](TZorvan& x, const std::string&, int32_t p) { x.GetPi(p); }},
        {"computepi", [](TZorvan& x, const std::string&, int32_t p) { x.ComputePi(p); }},
        {"expseries", [](TZorvan& x, const std::string&, int32_t p) { x.ExpSeries(p); }},
        {"logoneplus", [](TZorvan& x, const std::string&, int32_t p) { x.LogOnePlusSeries(p); }},
        {"lognewton", [](TZorvan& x, const std::string&, int32_t p) { x.LogNewton(p); }},
        {"logcore", [](TZorvan& x, const std::string&, int32_t p) { x.LogCore(p); }},
        {"agmratio",
         [](TZorvan& x, const std::string& a, int32_t p) { x.AGMRatio(Arg("1", p), Arg(a, p), p); }},
    };
    return ops;
}

// The runs restart the engine; the cache the program had before comes back afterwards.
class ReceiverPrecisionTest : public EngineTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        restore_ = std::make_unique<testing::EngineStateScope>();
    }
    void TearDown() override {
        restore_.reset();
        EngineTest::TearDown();
    }
    std::unique_ptr<testing::EngineStateScope> restore_;
};

// For every row of the operation: the receiver read from the row's text with SigDigits 16 (a new
// number) and with SigDigits p shows the reference texts and SigDigits. Each run starts from a
// fresh engine, so that both find the constant cache alike (Pi is served from the slot up to 187
// digits and refills it above).
TEST_P(ReceiverPrecisionTest, SameDigitsWhateverTheReceiversSigDigits) {
    const std::string op = GetParam();
    const TOperation& run = Operations().at(op);
    int32_t rows = 0;
    for (const std::vector<std::string>& f : ReadDataFile("receiver_ref.txt")) {
        ASSERT_EQ(f.size(), 8u);
        if (f[0] != op) continue;
        ++rows;
        const int32_t p = std::stoi(f[1]);
        const std::string scientific = f[6] + " E " + f[7];
        for (int32_t receiverSig : {16, p}) {
            SCOPED_TRACE(op + " p=" + f[1] + " x=" + f[2].substr(0, 12) + " arg=" + f[3].substr(0, 12) +
                         " receiver SigDigits " + std::to_string(receiverSig));
            ZorvanEngineStart();
            TZorvan x(receiverSig);
            x.Assign(f[2]);
            ASSERT_EQ(x.SigDigits, receiverSig);
            run(x, f[3], p);
            EXPECT_EQ(Scientific(x), scientific);
            EXPECT_TRUE(NormalMatches(x, f[5])) << Normal(x) << "\n expected " << f[5];
            EXPECT_EQ(x.SigDigits, std::stoi(f[4]));
            EXPECT_TRUE(x.CheckInvariants());
        }
    }
    EXPECT_EQ(rows % 4, 0) << "each case at 30, 100, 400 and 1000 digits";
    EXPECT_GT(rows, 0);
    EXPECT_TRUE(Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(EveryOperation, ReceiverPrecisionTest,
                         ::testing::Values("mulp", "sq", "recip", "div", "pow", "sqrt", "root", "round",
                                           "exp", "log", "log10", "power", "pi", "getpi", "computepi",
                                           "expseries", "logoneplus", "lognewton", "logcore", "agmratio"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace
}  // namespace zorvan::testing
