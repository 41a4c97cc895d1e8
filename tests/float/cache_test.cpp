// Tests of the constant cache (start-up fill, recorded precisions, refills) and of AGMRatio.
#include <memory>
#include <string>

#include "float/constants.h"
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
    static void RunExp(int32_t p, const char* text = "1.5") {
        TZorvan x = testing::Make(text, static_cast<int32_t>(p));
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
// (At 1000 digits a short argument such as 1.5 is summed by its own series and asks for nothing:
// the refill comes from one of 15 digits.)
TEST_F(CacheTest, RefillNeverLowersThePrecision) {
    RunExp(1000, "1.50000000000001");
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

// AGMRatio(1, 0.5, n) against K/E of modulus sqrt(0.75) to 1001 digits (mpmath, the receiver
// table's row at 1000 digits): the reciprocal of its working precision W = n + 16, rounded to
// W + 4 digits, with SigDigits n, right to n + 7 digits (its stop leaves out a term below
// 10^-(n + 8)).
TEST_F(CacheTest, AgmRatioIsRightToSevenDigitsPastItsPrecision) {
    std::string ratio;
    for (const auto& row : testing::ReadDataFile("receiver_ref.txt")) {
        if (row.size() >= 7 && row[0] == "agmratio" && row[1] == "1000") ratio = row[6];
    }
    ASSERT_EQ(ratio.size(), 1002u);  // 1.780... with 1001 digits
    TZorvan one(16), half(16);
    one.AssignOne();
    half.AssignHalf();
    for (int32_t n : {1, 9, 30, 100, 250, 400, 700, 950}) {
        SCOPED_TRACE("n = " + std::to_string(n));
        TZorvan r;
        r.AGMRatio(one, half, n);
        EXPECT_EQ(r.SigDigits, n);
        EXPECT_EQ(r.Mantissa.DigitCount(), n + 20);
        TZorvan error = testing::Make(ratio, kExactSigDigits);
        TZorvan approx;
        approx.Assign(r, kExactSigDigits);
        error.Subtract(approx);
        if (error.IsZero()) continue;
        EXPECT_LE(int64_t{error.Exponent}, 1 - int64_t{n + 7}) << "off by " << testing::Full(error);
    }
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
