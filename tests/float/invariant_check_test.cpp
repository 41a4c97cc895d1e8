// Tests of TZorvan::CheckInvariants and of its check on exit of the public float operations.
#include "float/invariant_check.h"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

#include "support/test_support.h"

namespace zorvan::testing {
namespace {

class InvariantCheckTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
#ifndef ZORVAN_CHECK_INVARIANTS
        GTEST_SKIP() << "the invariant check is compiled in only with ZORVAN_CHECK_INVARIANTS";
#endif
    }
    // A number whose mantissa holds a limb equal to its Base: out of normal form.
    static TZorvan Broken() {
        TZorvan x;
        x.Mantissa.fDigits = {1000000};
        x.Mantissa.Sign = 1;
        x.Exponent = 7;
        return x;
    }
};

// An operation that leaves its receiver out of normal form stops the program and names itself.
TEST_F(InvariantCheckTest, OperationLeavingABrokenReceiverStops) {
    EXPECT_DEATH(
        {
            TZorvan x = Broken();
            x.ChangeSign();
        },
        "Zorvan: invariants broken after ChangeSign");
    EXPECT_DEATH(
        {
            TZorvan x = Broken();
            x.SetSigDigits(3);
            x.IncLastDigit();
        },
        "Zorvan: invariants broken after IncLastDigit");
    // The same operations on a number in normal form pass.
    TZorvan y;
    y.Assign("999.5", 30);
    y.ChangeSign();
    y.IncLastDigit();
    EXPECT_EQ(Normal(y), "-999.6");
}

// The invariants themselves, in any build.
class TZorvanInvariantsTest : public EngineTest {};

// SigDigits below 1 breaks the model; every Exponent of the type, a zero's too, keeps it.
TEST_F(TZorvanInvariantsTest, SigDigitsAtLeastOneAndAnyExponent) {
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    struct Case {
        const char* value;
        int32_t sigDigits;
        int32_t exponent;
        bool kept;
    };
    for (const Case& c : std::vector<Case>{{"123.5", 1, 3, true},
                                           {"123.5", kMax, 3, true},
                                           {"-123.5", 16, kMin, true},
                                           {"123.5", 16, kMax, true},
                                           {"0", 16, kMin, true},
                                           {"0", 16, kMax, true},
                                           {"123.5", 0, 3, false},
                                           {"-123.5", -1, 3, false},
                                           {"0", kMin, 1, false}}) {
        TZorvan x;
        x.Assign(c.value, 20);
        x.SigDigits = c.sigDigits;
        x.Exponent = c.exponent;
        EXPECT_EQ(x.CheckInvariants(), c.kept)
            << c.value << " SigDigits " << c.sigDigits << " Exponent " << c.exponent;
    }
}

// An operation that leaves SigDigits below 1 (as the caller gave it) stops the program.
TEST_F(InvariantCheckTest, SigDigitsBelowOneStops) {
    EXPECT_DEATH(
        {
            TZorvan x;
            x.Assign("2.5", 0);
        },
        "Zorvan: invariants broken after Assign");
    EXPECT_DEATH(
        {
            TZorvan x;
            x.Assign("2.5", 20);
            x.SetSigDigits(-3);
            x.ChangeSign();
        },
        "Zorvan: invariants broken after ChangeSign");
}

// While an exception unwinds an operation its receiver may be half done: no check then.
TEST_F(InvariantCheckTest, NoCheckWhileAnExceptionUnwinds) {
#ifdef ZORVAN_CHECK_INVARIANTS
    const TZorvan x = Broken();
    bool caught = false;
    try {
        const TInvariantCheck check(x, "Unwound");
        throw std::runtime_error("unwind");
    } catch (const std::runtime_error&) {
        caught = true;
    }
    EXPECT_TRUE(caught);
    EXPECT_DEATH({ const TInvariantCheck check(x, "Returned"); }, "Zorvan: invariants broken after Returned");
#endif
}

}  // namespace
}  // namespace zorvan::testing
