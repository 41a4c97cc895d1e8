// Tests of the constant cache (start-up fill, recorded precisions, refills) and of AGMRatio.
#include <memory>
#include <string>

#include "float_helpers.h"
#include "support/test_support.h"

namespace zorvan {
namespace {

// The slot holds the constant correct to at least `digits` significant digits (compared on the
// mantissa's leading digits, so digits past the recorded precision count too).
void ExpectSlotHolds(const TZorvan& slot, const std::string& name, size_t digits) {
    SCOPED_TRACE(name + " to " + std::to_string(digits) + " digits");
    EXPECT_EQ(slot.Exponent, testing::ConstantExponent(name));
    const std::string held = testing::Digits(slot);
    ASSERT_GE(held.size(), digits);
    EXPECT_EQ(held.substr(0, digits), testing::ConstantDigits(name, digits));
}

class CacheTest : public testing::FreshEngineTest {
protected:
    static int Recorded() { return CachedLn2().SigDigits; }
    static void RunExp(int32_t p) {
        TZorvan x = testing::Make("1.5", static_cast<int32_t>(p));
        x.Exp(p);
    }
    static void RunLog(int32_t p, const char* text = "2") {
        TZorvan x = testing::Make(text, static_cast<int32_t>(p));
        x.Log(p);
    }
};

TEST_F(CacheTest, StartUpRecords170DigitsAndHoldsTheConstants) {
    EXPECT_TRUE(ZorvanEngineStarted());
    EXPECT_EQ(CachedLn2().SigDigits, 170);
    EXPECT_EQ(CachedLn10().SigDigits, 170);
    EXPECT_EQ(CachedPi().SigDigits, 189);
    ExpectSlotHolds(CachedLn2(), "ln2", 170);
    ExpectSlotHolds(CachedLn10(), "ln10", 170);
    ExpectSlotHolds(CachedInvLn10(), "inv_ln10", 170);
    EXPECT_TRUE(Messages().empty());
}

// Exp(p) asks for p + 8 and Log(p) for p + 33; a request for n refills when n + 4 exceeds the
// recorded precision and then records n + 4.
TEST_F(CacheTest, RefillThresholdsOfExpAndLog) {
    RunExp(158);
    EXPECT_EQ(Recorded(), 170);
    RunLog(133);
    EXPECT_EQ(Recorded(), 170);
    RunExp(159);
    EXPECT_EQ(Recorded(), 171);
    EXPECT_EQ(CachedLn10().SigDigits, 171);
    RunLog(135);
    EXPECT_EQ(Recorded(), 172);
    ExpectSlotHolds(CachedLn2(), "ln2", 172);
    ExpectSlotHolds(CachedLn10(), "ln10", 172);
    ExpectSlotHolds(CachedInvLn10(), "inv_ln10", 172);
}

// Log near 1 takes the series and asks nothing; Log10(p) asks for p + 4 and its Log for p + 37.
TEST_F(CacheTest, RequestsOfLogNearOneAndLog10) {
    RunLog(400, "1.0005");
    EXPECT_EQ(Recorded(), 170);
    TZorvan x(300);
    x.Assign("3", 300);
    x.Log10(300);
    EXPECT_EQ(Recorded(), 341);
    TZorvan y(400);
    y.Assign("1.0005", 400);
    y.Log10(400);  // the series path of Log: only Log10's own request
    EXPECT_EQ(Recorded(), 408);
}

// A refill only raises the recorded precision: smaller requests use the larger constants.
TEST_F(CacheTest, RefillNeverLowersThePrecision) {
    RunExp(1000);
    EXPECT_EQ(Recorded(), 1012);
    RunExp(30);
    RunLog(30);
    EXPECT_EQ(Recorded(), 1012);
    ExpectSlotHolds(CachedLn2(), "ln2", 1012);
    ExpectSlotHolds(CachedLn10(), "ln10", 1012);
    ExpectSlotHolds(CachedInvLn10(), "inv_ln10", 1012);
}

// AGMRatio(1, eps, n) is K/E, which is ln(4/eps) up to about eps^2 ln(1/eps).
TEST_F(CacheTest, AgmRatioOfOneAndSmallEpsIsLogOfFourOverEps) {
    TZorvan one(60), eps(60), r(16);
    one.AssignOne();
    eps.AssignOne();
    eps.Exponent = -39;  // 10^-40
    r.AGMRatio(one, eps, 60);
    EXPECT_EQ(r.SigDigits, 60);
    // ln(4e40), mpmath: 93.4896980808817179795541224302909214401950598138714295495745
    EXPECT_EQ(testing::Scientific(r).substr(0, 50), "9.348969808088171797955412243029092144019505981387");
}

// The engine stops and starts again with a fresh cache.
TEST_F(CacheTest, RestartRefillsFromScratch) {
    RunExp(500);
    ZorvanEngineStop();
    EXPECT_FALSE(ZorvanEngineStarted());
    ZorvanEngineStart();
    EXPECT_EQ(Recorded(), 170);
    EXPECT_EQ(CachedPi().SigDigits, 189);
    ExpectSlotHolds(CachedLn2(), "ln2", 170);
}

}  // namespace
}  // namespace zorvan
