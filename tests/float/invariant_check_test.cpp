// Tests of the invariant check on exit of the public float operations (checking build only).
#include <stdexcept>

#include "float/invariant_check.h"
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
