// Tests at 40,000 and 70,000 digits (and Pi across 65,536): every shown digit and SigDigits of
// text, arithmetic, roots, powers, rounding, short-series functions and Pi against mpmath
// (tests/data/gen_high_precision.py).
#include <cstdint>
#include <string>
#include <vector>

#include "high_precision_reference.h"

namespace zorvan::testing {
namespace {

// A 70,000-digit operand (and its first 40,000 digits) reads in and prints out unchanged, in the
// Normal form and through its Scientific form read back.
TEST_F(HighPrecisionTest, LongTextRoundTrip) {
    ASSERT_EQ(LongData().r1.size(), 70000u);
    ASSERT_NE(LongData().r1.back(), '0');
    for (int32_t p : {40000, 70000}) {
        SCOPED_TRACE(p);
        const std::string text = OperandsFor(p).x;
        const TZorvan x = Read(text, p);
        EXPECT_EQ(x.SigDigits, p);
        EXPECT_EQ(x.Mantissa.DigitCount(), p);
        ExpectSameText(Normal(x), text, "Normal");
        const std::string scientific = Scientific(x);
        ExpectSameText(scientific, text + " E 0", "Scientific");
        std::string packed;
        for (char c : scientific)
            if (c != ' ') packed.push_back(c);
        ExpectSameText(Normal(Read(packed, p)), text, "Normal after reading back");
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(HighPrecisionTest, ArithmeticRootsAndPowers) {
    const std::vector<TCase> cases = {
        {"add",
         [](const TOperands& o, int32_t p) {
             TZorvan x = Read(o.x, p);
             x.Add(Read(o.y, p));
             return x;
         }},
        {"subtract",
         [](const TOperands& o, int32_t p) {
             TZorvan x = Read(o.x, p);
             x.Subtract(Read(o.z, p));
             return x;
         }},
        {"multiply",
         [](const TOperands& o, int32_t p) {
             TZorvan x = Read(o.x, p);
             x.Multiply(Read(o.y, p), p);
             return x;
         }},
        {"square",
         [](const TOperands& o, int32_t p) {
             TZorvan x = Read(o.x, p);
             x.Square(p);
             return x;
         }},
        {"divide",
         [](const TOperands& o, int32_t p) {
             TZorvan x = Read(o.x, p);
             x.Divide(Read(o.y, p), p);
             return x;
         }},
        {"reciprocal",
         [](const TOperands& o, int32_t p) {
             TZorvan x = Read(o.x, p);
             x.Reciprocal(p);
             return x;
         }},
        // 140,000 digits read into a number of SigDigits 16, rounded to p
        {"round",
         [](const TOperands& o, int32_t p) {
             TZorvan x = Read(o.w, 16);
             x.RoundToPrec(p);
             return x;
         }},
        {"sqrt",
         [](const TOperands& o, int32_t p) {
             TZorvan x = Read(o.x, p);
             x.Sqrt(p);
             return x;
         }},
        {"nroot3",
         [](const TOperands& o, int32_t p) {
             TZorvan x = Read(o.x, p);
             x.NRoot(3, p);
             return x;
         }},
        {"power12345",
         [](const TOperands& o, int32_t p) {
             TZorvan x = Read(o.x, p);
             x.IntPower(12345, p);
             return x;
         }},
        {"power-7",
         [](const TOperands& o, int32_t p) {
             TZorvan x = Read("-" + o.x, p);
             x.IntPower(-7, p);
             return x;
         }},
        {"expx",
         [](const TOperands& o, int32_t p) {
             TZorvan x = Read(o.x, p);
             x.Exp(p);
             return x;
         }},
    };
    RunCases(cases, {40000, 70000});
}

// e^S (S about 10^-15001), ln N and N^-3.25 (N = 1 + about 10^-12000): each series is a few terms.
TEST_F(HighPrecisionTest, ShortSeriesFunctions) {
    const std::vector<TCase> cases = {
        {"exp",
         [](const TOperands& o, int32_t p) {
             TZorvan x = Read(o.s, p);
             x.Exp(p);
             return x;
         }},
        {"log",
         [](const TOperands& o, int32_t p) {
             TZorvan x = Read(o.n, p);
             x.Log(p);
             return x;
         }},
        {"power",
         [](const TOperands& o, int32_t p) {
             TZorvan x = Read(o.n, p);
             x.Power(Read(o.q, p), p);
             return x;
         }},
    };
    RunCases(cases, {40000, 70000});
}

// From a fresh engine: Pi(65534) refills the slot (65541 digits, SigDigits 65557), Pi(65536) is
// served from it, Pi(70000) refills it again and Pi(40000) is served.
TEST_F(HighPrecisionTest, PiAcrossSixteenBits) {
    const EngineStateScope restore;  // the cache the other tests filled, back afterwards
    ZorvanEngineStart();
    for (int32_t n : {65534, 65536, 70000, 40000}) {
        TZorvan x;
        x.Pi(n);
        ExpectResult(x, "pi", n);
    }
    EXPECT_EQ(CachedPi().SigDigits, 70023);
}

}  // namespace
}  // namespace zorvan::testing
