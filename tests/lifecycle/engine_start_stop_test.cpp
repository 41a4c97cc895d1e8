// Tests of the engine's start orders: first float use with nothing started, start-stop-use, stop-start.
//
// This program has its own main(), which does not start the engine, so the first test sees it as
// a program does before its first use.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "float/engine.h"
#include "float/zorvan.h"
#include "integer/integer.h"
#include "platform/regional.h"

namespace zorvan {
namespace {

bool gStartedAtEntry = true;

// e to 30 digits, mpmath: 2.718281828459045235360287471352662...
constexpr const char* kE30 = "2.71828182845904523536028747135";

std::string ExpOfOne() {
    TZorvan x(30);
    x.Assign(int64_t{1});
    x.Exp(30);
    return x.ConvertToString(TViewFormat::Normal);
}

// The engine as ZorvanEngineStart leaves it, with no pad in use.
void ExpectStartedEngine() {
    EXPECT_TRUE(ZorvanEngineStarted());
    EXPECT_EQ(BaseVal(), 1000000);
    EXPECT_EQ(CachedLn2().SigDigits, 170);
    EXPECT_EQ(CachedPi().SigDigits, 189);
    EXPECT_EQ(CachedPi().Mantissa.GetBase(), 1000000);
    EXPECT_EQ(ScratchPadsInUse(), 0);
}

TEST(EngineStartStop, FirstFloatNumberStartsTheWholeEngine) {
    EXPECT_FALSE(gStartedAtEntry) << "something started the engine before main";
    ZorvanEngineStop();  // no change when this test runs first; the same state after another one
    ASSERT_FALSE(ZorvanEngineStarted());
    ASSERT_FALSE(IntegerEngineStarted());
    EXPECT_EQ(ExpOfOne(), kE30);
    ExpectStartedEngine();
}

// A number made before a stop keeps its base 1000000, which the restarted engine has again; each
// operation below is the first after a stop, and most of them create no number of their own.
TEST(EngineStartStop, NumbersMadeBeforeAStopWorkAfterIt) {
    ZorvanEngineStart();
    TZorvan one(30), half(30), x(30);
    one.Assign(int64_t{1});
    half.AssignHalf();

    ZorvanEngineStop();
    x.Assign(one);
    x.Exp(30);
    EXPECT_EQ(x.ConvertToString(TViewFormat::Normal), kE30);
    ExpectStartedEngine();

    ZorvanEngineStop();
    x.Add(half);
    EXPECT_EQ(x.ConvertToString(TViewFormat::Normal), "3.21828182845904523536028747135");
    ExpectStartedEngine();

    ZorvanEngineStop();
    x.RoundToPrec(5);
    EXPECT_EQ(x.ConvertToString(TViewFormat::Normal), "3.2183");
    ExpectStartedEngine();

    ZorvanEngineStop();
    x.Multiply(x);
    EXPECT_EQ(x.ConvertToString(TViewFormat::Normal), "10.35745489");
    EXPECT_EQ(x.Mantissa.GetBase(), 1000000);
    ExpectStartedEngine();
}

TEST(EngineStartStop, StopThenStartAgainGivesAFreshEngine) {
    ZorvanEngineStart();
    TZorvan big(400);
    big.Assign(int64_t{2});
    big.Log(400);  // raises the cache's recorded precision
    EXPECT_GT(CachedLn2().SigDigits, 170);
    ZorvanEngineStop();
    ZorvanEngineStop();  // a second stop changes nothing
    EXPECT_FALSE(ZorvanEngineStarted());
    EXPECT_FALSE(IntegerEngineStarted());
    ZorvanEngineStart();
    ExpectStartedEngine();
    EXPECT_EQ(ExpOfOne(), kE30);
}

// The cache accessors start a stopped engine too; an integer alone starts only the integer engine,
// at its own base 100000, and the next float number brings the whole engine up at 1000000.
TEST(EngineStartStop, CacheAccessorsStartTheEngineAndIntegersStartOnlyTheirOwn) {
    ZorvanEngineStop();
    EXPECT_EQ(CachedPi().SigDigits, 189);
    ExpectStartedEngine();

    ZorvanEngineStop();
    TInteger n(int64_t{123456789});
    EXPECT_TRUE(IntegerEngineStarted());
    EXPECT_FALSE(ZorvanEngineStarted());
    EXPECT_EQ(BaseVal(), 100000);
    EXPECT_EQ(n.fDigits, (TDigits{56789, 1234}));
    EXPECT_EQ(ExpOfOne(), kE30);
    ExpectStartedEngine();
}

}  // namespace
}  // namespace zorvan

int main(int argc, char** argv) {
    zorvan::gStartedAtEntry = zorvan::ZorvanEngineStarted() || zorvan::IntegerEngineStarted();
    ::testing::InitGoogleTest(&argc, argv);
    zorvan::SetRegionalSeparators('.', ',');
    const int status = RUN_ALL_TESTS();
    zorvan::ZorvanEngineStop();
    return status;
}
