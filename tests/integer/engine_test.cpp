// Tests of the engine-wide integer state: SetBaseVal, the scratch-pad pool, start and stop.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "integer_helpers.h"
#include "support/test_support.h"

namespace zorvan::testing {
namespace {

// Every test leaves the engine at base 1000000 with 20 free pads, as the test program starts it.
using IntegerEngineTest = BaseRestoringTest;

TEST_F(IntegerEngineTest, SetBaseValPicksThePowerWhoseLoopCountTheSizeReaches) {
    struct Case {
        int32_t size, baseVal, baseDigits;
    };
    const Case cases[] = {{INT32_MIN, 10, 1},
                          {-5, 10, 1},
                          {5, 10, 1},
                          {10, 10, 1},
                          {11, 100, 2},
                          {109, 100, 2},
                          {110, 1000, 3},
                          {1099, 1000, 3},
                          {1100, 10000, 4},
                          {10999, 10000, 4},
                          {11000, 100000, 5},
                          {100000, 100000, 5},
                          {109999, 100000, 5},
                          {110000, 1000000, 6},
                          {1000000, 1000000, 6},
                          {2000000, 1000000, 6},
                          {INT32_MAX, 1000000, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.size));
        SetBaseVal(c.size);
        EXPECT_EQ(BaseVal(), c.baseVal);
        EXPECT_EQ(BaseDigits(), c.baseDigits);
        EXPECT_EQ(ScratchPadCount(), 20);
        EXPECT_EQ(ScratchPadsInUse(), 0);
        TInteger fresh;
        EXPECT_EQ(fresh.GetBase(), c.baseVal);
        EXPECT_EQ(fresh.GetBasePower(), c.baseDigits);
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(IntegerEngineTest, SetBaseValWithPadsInUseWarnsOnceAndLaterReleasesAreHarmless) {
    {
        TScratchPad held(int64_t{42});
        EXPECT_EQ(ScratchPadsInUse(), 1);
        SetBaseVal(100000);
        ASSERT_EQ(Messages(),
                  std::vector<std::string>{
                      "Warning - Base value changed,\rall scratchpad variables have been released"});
        EXPECT_EQ(ScratchPadCount(), 20);
        EXPECT_EQ(ScratchPadsInUse(), 0);
        {
            TScratchPad fresh(int64_t{7});  // a pad of the new pool, in the new base
            EXPECT_EQ(fresh->GetBase(), 100000);
            EXPECT_EQ(ScratchPadsInUse(), 1);
        }
        EXPECT_EQ(ScratchPadsInUse(), 0);
        // `held` names a destroyed pad; giving it back must neither underflow nor touch it.
    }
    EXPECT_EQ(ScratchPadsInUse(), 0);
    EXPECT_EQ(ScratchPadCount(), 20);
    ReleaseScratchPad(GetNextScratchPad());
    ReleaseScratchPad(GetNextScratchPad());  // nothing in use any more: no effect
    EXPECT_EQ(ScratchPadsInUse(), 0);
    EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(IntegerEngineTest, PoolGrowsByOneWhenFullAndHandsOutPadsLastTakenFirstGivenBack) {
    SetBaseVal(1000000);
    TInteger source = FromText("-123456789012");
    std::vector<TInteger*> taken;
    std::set<TInteger*> distinct;
    for (int i = 0; i < 21; ++i) {
        // The 21st take grows the list while copying a pad that is in use.
        TInteger& pad = i == 20      ? GetNextScratchPad(*taken[0])
                        : i % 3 == 0 ? GetNextScratchPad(source)
                                     : (i % 3 == 1 ? GetNextScratchPad(int64_t{i}) : GetNextScratchPad());
        taken.push_back(&pad);
        distinct.insert(&pad);
    }
    EXPECT_EQ(ScratchPadCount(), 21);
    EXPECT_EQ(ScratchPadsInUse(), 21);
    EXPECT_EQ(distinct.size(), 21u);
    // Each pad holds what it was taken with, and growing the list moved none of them.
    for (int i = 0; i < 21; ++i) {
        const std::string expected =
            i % 3 == 0 || i == 20 ? "-123456789012" : (i % 3 == 1 ? std::to_string(i) : "0");
        EXPECT_EQ(TextOf(*taken[static_cast<size_t>(i)]), expected) << "pad " << i;
        EXPECT_TRUE(taken[static_cast<size_t>(i)]->CheckInvariants());
    }
    for (int i = 20; i >= 0; --i) ReleaseScratchPad(*taken[static_cast<size_t>(i)]);
    EXPECT_EQ(ScratchPadsInUse(), 0);
    EXPECT_EQ(ScratchPadCount(), 21);

    // The next take hands out the first pad again, and a given-back pad is cut to one limb.
    TInteger& again = GetNextScratchPad(source);
    EXPECT_EQ(&again, taken[0]);
    TInteger& second = GetNextScratchPad(int64_t{5});
    EXPECT_EQ(&second, taken[1]);
    second.SetDigitLength(50);
    ReleaseScratchPad(second);
    EXPECT_EQ(second.fDigits.size(), 1u);
    ReleaseScratchPad(again);
    SetBaseVal(1000000);
    EXPECT_EQ(ScratchPadCount(), 20);
}

// Giving back any pad but the last one taken would let the next take hand out a pad still in use;
// it stops the program in every build.
TEST_F(IntegerEngineTest, GivingBackAPadOutOfOrderStops) {
    EXPECT_DEATH(
        {
            TInteger& first = GetNextScratchPad(int64_t{1});
            GetNextScratchPad(int64_t{2});
            ReleaseScratchPad(first);
        },
        "Zorvan: scratch pad released out of order");
    TInteger outside(int64_t{3});  // not a pad at all
    EXPECT_DEATH(
        {
            TScratchPad held(int64_t{1});
            ReleaseScratchPad(outside);
        },
        "Zorvan: scratch pad released out of order");
    // In this process nothing was taken; the last pad taken goes back normally.
    TInteger& only = GetNextScratchPad(int64_t{4});
    ReleaseScratchPad(only);
    EXPECT_EQ(ScratchPadsInUse(), 0);
}

// A limb base is valid when it is a power of ten from 10 to 1000000 and every limb lies below it;
// it need not be the current BaseVal (a number made before a base change keeps its own).
TEST_F(IntegerEngineTest, CheckInvariantsAsksForAPowerOfTenBaseAndLimbsBelowIt) {
    struct Case {
        int32_t base;
        TDigits limbs;
        bool valid;
    };
    const Case cases[] = {{10, {9, 9}, true},
                          {100000, {99999}, true},
                          {1000000, {999999, 1}, true},
                          {10, {10}, false},
                          {1000000, {1000000}, false},
                          {1, {0, 1}, false},
                          {7, {6}, false},
                          {0, {1}, false},
                          {-10, {1}, false},
                          {10000000, {5}, false},
                          {1000001, {5}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("base " + std::to_string(c.base));
        TInteger x = FromLimbs(c.limbs, 1);
        x.Base = c.base;
        EXPECT_EQ(x.CheckInvariants(), c.valid);
    }
    SetBaseVal(10);
    const TInteger old = FromText("9999999");
    SetBaseVal(1000000);
    EXPECT_TRUE(old.CheckInvariants());
    EXPECT_FALSE(HasEngineBase(old));
}

// Limbs of two bases would combine into a wrong value (9999999 in base 10 plus 12 in base 1000000
// gave 11000001); the operations assert that both operands are in the current base. Assertions
// are compiled out under NDEBUG, so the test is skipped there (it runs in the sanitizer build).
TEST_F(IntegerEngineTest, OperandsOfAnEarlierBaseStopTheOperation) {
#ifdef NDEBUG
    GTEST_SKIP() << "assertions are compiled out (NDEBUG)";
#else
    SetBaseVal(10);
    const TInteger old = FromText("9999999");
    SetBaseVal(1000000);
    const TInteger twelve(int64_t{12});
    struct Case {
        const char* name;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"Add, receiver in base 10",
         [&] {
             TInteger r = old;
             r.Add(twelve);
         }},
        {"AbsAdd, argument in base 10",
         [&] {
             TInteger r = twelve;
             r.AbsAdd(old);
         }},
        {"AbsSubtract, argument in base 10",
         [&] {
             TInteger r = twelve;
             r.AbsSubtract(old);
         }},
        {"AbsCompare, argument in base 10", [&] { (void)twelve.AbsCompare(old); }},
        {"Multiply, argument in base 10",
         [&] {
             TInteger r = twelve;
             r.Multiply(old);
         }},
        {"Square, receiver in base 10",
         [&] {
             TInteger r = old;
             r.Square();
         }},
        {"Power, receiver in base 10",
         [&] {
             TInteger r = old;
             r.Power(3);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DEATH(c.run(), "HasEngineBase");
    }
    // Carried over by Assign, the same value adds up right.
    TInteger sum;
    sum.Assign(old);
    sum.Add(twelve);
    EXPECT_EQ(TextOf(sum), "10000011");
#endif
}

TEST_F(IntegerEngineTest, NestedGuardsGiveBackInReverseOrderAlsoOnException) {
    try {
        TScratchPad outer(int64_t{1});
        TScratchPad inner(int64_t{2});
        EXPECT_EQ(ScratchPadsInUse(), 2);
        throw std::runtime_error("unwind");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(ScratchPadsInUse(), 0);
}

TEST_F(IntegerEngineTest, StopDiscardsThePoolAndFirstUseStartsTheEngineAgain) {
    TInteger outside(int64_t{3});
    IntegerEngineStop();
    EXPECT_EQ(ScratchPadCount(), 0);
    EXPECT_EQ(ScratchPadsInUse(), 0);
    IntegerEngineStop();         // harmless when not started
    ReleaseScratchPad(outside);  // nothing in use: nothing happens, the engine stays stopped
    EXPECT_EQ(ScratchPadCount(), 0);
    EXPECT_EQ(TextOf(outside), "3");
    EXPECT_EQ(BaseVal(), 100000);  // started on first use, as IntegerEngineStart does
    EXPECT_EQ(BaseDigits(), 5);
    EXPECT_EQ(ScratchPadCount(), 20);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(IntegerEngineTest, ValueMadeInAnEarlierBaseIsReSplitIntoTheReceiversLimbs) {
    SetBaseVal(100000);
    TInteger old = FromText("-123456789012345");
    EXPECT_EQ(old.fDigits, (TDigits{12345, 67890, 12345}));
    SetBaseVal(1000000);
    EXPECT_EQ(old.GetBasePower(), 5);
    EXPECT_EQ(BaseDigits(), 6);
    TInteger current;
    current.Assign(old);
    EXPECT_EQ(current.GetBase(), 1000000);
    EXPECT_EQ(current.fDigits, (TDigits{12345, 456789, 123}));
    EXPECT_EQ(current.Sign, -1);
    EXPECT_EQ(TextOf(old), "-123456789012345");
    // A pad of the new pool takes the old value the same way.
    TScratchPad pad(old);
    EXPECT_EQ(pad->fDigits, (TDigits{12345, 456789, 123}));
}

}  // namespace
}  // namespace zorvan::testing
