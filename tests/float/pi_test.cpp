// Tests of Pi, GetPi and ComputePi: the digits against mpmath, the slot CachedPi and its refills.
#include <map>
#include <memory>
#include <string>

#include "float_helpers.h"
#include "support/test_support.h"

namespace zorvan {
namespace {

using testing::Normal;
using testing::Scientific;

struct PiTexts {
    std::string hitNormal, hitScientific, refillNormal, refillScientific;
};

// n -> the texts of pi served from the slot (n digits) and computed on a refill (n + 7 digits).
std::map<int32_t, PiTexts> ReadPiTable() {
    std::map<int32_t, PiTexts> table;
    for (const auto& row : testing::ReadDataFile("transc_pi.txt")) {
        table[std::stoi(row[0])] = {row[1], row[2] + " E " + row[3], row[4], row[5] + " E " + row[6]};
    }
    return table;
}

// Every test starts from a fresh engine, whose start-up fills the slot with 189 working digits;
// the cache the program had before comes back afterwards.
class PiTest : public testing::FreshEngineTest {};

TEST_F(PiTest, StartUpFillsSlotUnroundedWith189Digits) {
    const TZorvan& slot = CachedPi();
    EXPECT_EQ(slot.SigDigits, 189);
    EXPECT_EQ(slot.Exponent, 1);
    // Unrounded: the quotient keeps more digits than the working precision.
    EXPECT_GT(slot.Mantissa.DigitCount(), 189);
    EXPECT_EQ(testing::Digits(slot).substr(0, 189), testing::ConstantDigits("pi", 189));
}

// Ascending n: a request of n digits is served from the slot while it records at least n + 2
// (pi rounded to n, the slot's SigDigits), otherwise it refills the slot (pi rounded to n + 7,
// SigDigits n + 23, the slot recording n + 23). A second request is always served.
TEST_F(PiTest, ServesOrRefillsAtEveryPrecision) {
    const auto table = ReadPiTable();
    ASSERT_FALSE(table.empty());
    for (const auto& [n, texts] : table) {
        SCOPED_TRACE("n = " + std::to_string(n));
        const int recorded = CachedPi().SigDigits;
        const bool refill = n + 2 > recorded;
        TZorvan x(static_cast<int32_t>(n));
        x.Assign("-12345.678e-90", static_cast<int32_t>(n));  // the previous value plays no part
        x.GetPi(n);
        EXPECT_EQ(Normal(x), refill ? texts.refillNormal : texts.hitNormal);
        EXPECT_EQ(Scientific(x), refill ? texts.refillScientific : texts.hitScientific);
        EXPECT_EQ(x.SigDigits, refill ? n + 23 : recorded);
        EXPECT_EQ(CachedPi().SigDigits, refill ? n + 23 : recorded);

        TZorvan again(static_cast<int32_t>(n));
        again.Pi(n);
        EXPECT_EQ(Normal(again), texts.hitNormal);
        EXPECT_EQ(Scientific(again), texts.hitScientific);
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(PiTest, ThresholdsAfterStartUp) {
    TZorvan x(30);
    x.Pi(30);
    EXPECT_EQ(Normal(x), "3.14159265358979323846264338328");
    x.Pi(187);
    EXPECT_EQ(CachedPi().SigDigits, 189);
    x.Pi(188);
    EXPECT_EQ(CachedPi().SigDigits, 211);
    EXPECT_EQ(x.Mantissa.DigitCount(), 195);
    x.Pi(209);
    EXPECT_EQ(CachedPi().SigDigits, 211);
    x.Pi(210);
    EXPECT_EQ(CachedPi().SigDigits, 233);
}

// ComputePi(m) rounds the receiver to m digits with SigDigits m + 16 and leaves the unrounded
// working value in the slot, which then records m + 16, also when that is less than before.
TEST_F(PiTest, ComputePiRoundsReceiverAndKeepsSlotUnrounded) {
    const auto table = ReadPiTable();
    for (int32_t m : {5, 30, 100, 211}) {
        SCOPED_TRACE("m = " + std::to_string(m));
        TZorvan x(16);
        x.ComputePi(m);
        EXPECT_EQ(x.SigDigits, m + 16);
        EXPECT_EQ(Scientific(x), table.at(m).hitScientific);
        const TZorvan& slot = CachedPi();
        EXPECT_EQ(slot.SigDigits, m + 16);
        EXPECT_GT(slot.Mantissa.DigitCount(), m + 16);
        EXPECT_EQ(testing::Digits(slot).substr(0, m + 12), testing::ConstantDigits("pi", m + 12));
    }
}

}  // namespace
}  // namespace zorvan
