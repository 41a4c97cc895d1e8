// Tests of ComputePi's table of pi's digits against Chudnovsky's series, in every limb base.
//
// Up to kPiTableDigits slot digits ComputePi takes pi from the table, beyond it from the series:
// the result, the slot and what Pi serves from it must be the series' own, limb for limb, at every
// precision the table serves and a few beyond.
#include <cstdint>
#include <string>

#include "float/engine.h"
#include "float/thresholds.h"
#include "float/transc_detail.h"
#include "float_helpers.h"
#include "support/test_support.h"

namespace zorvan::testing {
namespace {

// Each test puts back the slot it refilled, whose start-up value holds more digits.
class PiTableTest : public EngineTest {
protected:
    void TearDown() override {
        CachedPi() = saved_;
        EngineTest::TearDown();
    }

private:
    TZorvan saved_ = CachedPi();
};

// ComputePi(m) on a receiver and on the slot itself, against ChudnovskyPi for W = m + 16.
void ExpectSameAsSeries(int32_t m) {
    SCOPED_TRACE("m = " + std::to_string(m));
    const int32_t w = m + kPiGuardDigits;
    TZorvan series;
    transc_detail::ChudnovskyPi(series, w);
    TZorvan rounded(series);
    rounded.RoundToPrec(m);

    TZorvan x(3);
    x.Assign(int64_t{7});
    x.ComputePi(m);
    EXPECT_EQ(Representation(x), Representation(rounded));
    EXPECT_EQ(Representation(CachedPi()), Representation(series));
    EXPECT_TRUE(CachedPi().CheckInvariants());

    CachedPi().ComputePi(m);
    EXPECT_EQ(Representation(CachedPi()), Representation(series));

    // Pi served from the slot the table left.
    TZorvan served;
    served.Pi(m);
    EXPECT_EQ(Representation(served), Representation(rounded));
}

TEST_F(PiTableTest, EveryTablePrecisionIsTheSeriesValue) {
    const int32_t last = kPiTableDigits - kPiGuardDigits - kChudnovskyGuardDigits;
    for (int32_t m = 1; m <= last + 3; ++m) ExpectSameAsSeries(m);
}

TEST_F(PiTableTest, OtherLimbBasesTakeTheSameDigits) {
    const EngineStateScope restore;
    const int32_t last = kPiTableDigits - kPiGuardDigits - kChudnovskyGuardDigits;
    for (const int32_t base : {10, 100, 1000, 10000, 100000}) {
        SetBaseVal(base);
        SCOPED_TRACE("base " + std::to_string(base));
        for (int32_t m = 1; m <= last + 2; ++m) {
            ExpectSameAsSeries(m);
            ASSERT_EQ(CachedPi().Mantissa.Base, base);
        }
    }
}

}  // namespace
}  // namespace zorvan::testing
