// Differential tests of the fast pi (ComputePi, its slot, Pi served from it) and of the fast logarithm constants.
//
// Every case runs ComputePi(m) with the fast path and with the reference algorithm
// (TAlgorithmScope) from the same cache and compares what the receiver shows (both text forms,
// SigDigits, the rounded digits), what the slot records, and what Pi(n) served from the slot shows.
// The reference's slot is right to a few units of its last recorded digit only, so where pi's
// digits after n lie that close to a tie (after 761 digits pi reads ...072113 49999998...) Pi(n)
// from it may show a wrong last digit; the fast slot is right to 7 digits more. A served text may
// differ only there: the fast one then shows pi correctly rounded, the reference's does not.
// The logarithm constants refilled by either algorithm record the same precisions, hold their
// constants to more than those digits, and give Exp, Log, Log10 and Power the same texts.
// ZORVAN_FAST_DIFF_ROUNDS > 1 runs every m up to 2000 and rounds * 10 random m up to 6000
// (scripts/fast-diff pi); ZORVAN_TEST_SEED changes the random precisions.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "float/algorithms.h"
#include "float/constants.h"
#include "float/engine.h"
#include "float_helpers.h"
#include "support/test_support.h"

namespace zorvan::testing {
namespace {

int32_t Rounds() { return FastDiffRounds(1); }

// Pi rounded to 70007 digits (mpmath), from the high-precision table.
const std::string& PiDigits() {
    static const std::string digits = [] {
        for (const auto& row : ReadDataFile("high_precision_ref.txt")) {
            if (row.size() >= 6 && row[0] == "result" && row[1] == "pi" && row[2] == "70000") return row[5];
        }
        ADD_FAILURE() << "no pi row in high_precision_ref.txt";
        return std::string("3");
    }();
    return digits;
}

// The digits of pi rounded half away from zero to n digits (n far below 70007), trailing zeros
// dropped.
std::string TruePiRounded(int32_t n) {
    std::string digits = PiDigits().substr(0, static_cast<size_t>(n));
    if (PiDigits()[static_cast<size_t>(n)] >= '5') {
        size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        ++digits[i - 1];  // pi's leading digit is 3: the carry stops there
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    return digits;
}

// What Pi(n) served from the slot shows: both text forms and SigDigits, and its digits.
struct TServed {
    int32_t n = 0;
    std::string texts, digits;
};

// What one ComputePi(m) leaves: the receiver, the slot, and Pi(n) served from the slot.
struct TPiRun {
    std::string normal, scientific, digits;
    int32_t sigDigits = 0, exponent = 0, slotSigDigits = 0;
    std::vector<TServed> served;
    TZorvan slot;
};

// The sizes Pi(n) is served at after ComputePi(m): the largest the slot serves (W - 2), m, and
// half of m.
std::vector<int32_t> ServedSizes(int32_t m) { return {m + 14, m, std::max(1, m / 2)}; }

TPiRun RunComputePi(int32_t m, TAlgorithms choice) {
    const EngineStateScope restore;  // every run starts from the same cache
    const TAlgorithmScope scope(choice);
    TPiRun run;
    TZorvan x(16);
    x.Assign("-12345.678e-90");  // the previous value plays no part
    x.ComputePi(m);
    run.normal = Normal(x);
    run.scientific = Scientific(x);
    run.sigDigits = x.SigDigits;
    x.StripTrailingZeros();
    run.digits = Digits(x);
    run.exponent = x.Exponent;
    run.slot = CachedPi();
    run.slotSigDigits = CachedPi().SigDigits;
    for (int32_t n : ServedSizes(m)) {
        TZorvan y(n);
        y.Pi(n);
        TServed served;
        served.n = n;
        served.texts = Normal(y) + " | " + Scientific(y) + " | " + std::to_string(y.SigDigits);
        y.StripTrailingZeros();
        served.digits = Digits(y);
        run.served.push_back(served);
    }
    return run;
}

// |slot - pi| below one unit of the slot's digit number `count`.
void ExpectSlotRightTo(const TZorvan& slot, int32_t count) {
    TZorvan difference(kExactSigDigits);
    difference.Assign("3." + PiDigits().substr(1, static_cast<size_t>(count) + 20), kExactSigDigits);
    TZorvan approx;
    approx.Assign(slot, kExactSigDigits);
    difference.Subtract(approx);
    if (difference.IsZero()) return;
    EXPECT_LE(int64_t{difference.Exponent}, int64_t{slot.Exponent} - count)
        << "the slot is off pi by " << Full(difference);
}

class PiFastTest : public FreshEngineTest {
protected:
    // The n of the served texts where the reference's slot showed a wrong last digit.
    std::vector<int32_t> wrongReference;

    // The fast run shows what the reference shows; its slot holds pi to W + 7 digits.
    void ExpectSameAsReference(int32_t m) {
        SCOPED_TRACE("ComputePi(" + std::to_string(m) + ")");
        const TPiRun fast = RunComputePi(m, TAlgorithms::Fast);
        const TPiRun reference = RunComputePi(m, TAlgorithms::Reference);
        EXPECT_EQ(fast.scientific, reference.scientific);
        EXPECT_EQ(fast.normal, reference.normal);
        EXPECT_EQ(fast.sigDigits, reference.sigDigits);
        EXPECT_EQ(fast.digits, reference.digits);
        EXPECT_EQ(fast.exponent, reference.exponent);
        EXPECT_EQ(fast.slotSigDigits, reference.slotSigDigits);
        ASSERT_EQ(fast.served.size(), reference.served.size());
        for (size_t i = 0; i < fast.served.size(); ++i) {
            const TServed& f = fast.served[i];
            const TServed& r = reference.served[i];
            if (f.texts == r.texts) continue;
            SCOPED_TRACE("Pi(" + std::to_string(f.n) + ") served from the slot");
            wrongReference.push_back(f.n);
            EXPECT_EQ(f.digits, TruePiRounded(f.n));
            EXPECT_NE(r.digits, TruePiRounded(f.n));
        }
        const int32_t w = m + 16;
        EXPECT_EQ(fast.slot.SigDigits, w);
        EXPECT_EQ(fast.slot.Exponent, 1);
        EXPECT_GT(fast.slot.Mantissa.DigitCount(), w);
        EXPECT_TRUE(fast.slot.CheckInvariants());
        ExpectSlotRightTo(fast.slot, w + 7);
    }
};

// The precisions m <= largest after which pi's digits come nearest a tie (digits m + 1 .. read
// 5000... or 4999...), longest run first: the adversarial cases of a final rounding.
std::vector<int32_t> NearTiePrecisions(size_t count, size_t largest) {
    const std::string digits = PiDigits().substr(0, largest + 40);
    std::vector<std::pair<int, int32_t>> runs;
    for (size_t m = 1; m <= largest; ++m) {
        const char head = digits[m];
        if (head != '4' && head != '5') continue;
        const char tail = head == '4' ? '9' : '0';
        int length = 0;
        while (m + 1 + static_cast<size_t>(length) < digits.size() && digits[m + 1 + static_cast<size_t>(length)] == tail) {
            ++length;
        }
        runs.emplace_back(-length, static_cast<int32_t>(m));
    }
    std::sort(runs.begin(), runs.end());
    std::vector<int32_t> result;
    for (size_t i = 0; i < std::min(count, runs.size()); ++i) result.push_back(runs[i].second);
    return result;
}

// Small precisions one by one, limb boundaries of the receiver (m) and of the working precision
// (m + 16) in base 10^6, pi's near ties, and random precisions up to 2000.
TEST_F(PiFastTest, ComputePiShowsWhatTheReferenceShows) {
    std::set<int32_t> sizes;
    for (int32_t m = 1; m <= 64; ++m) sizes.insert(m);
    for (int32_t k = 1; k * 6 <= 2000; k += 9) {
        for (int32_t r : {-1, 0, 1}) {
            sizes.insert(std::max(1, 6 * k + r));
            sizes.insert(std::max(1, 6 * k - 16 + r));
        }
    }
    const std::vector<int32_t> nearTies = NearTiePrecisions(12, Rounds() > 1 ? 6000 : 2000);
    ASSERT_EQ(nearTies.size(), 12u);
    for (int32_t t : nearTies) {
        sizes.insert(t);                   // the receiver rounds near a tie
        sizes.insert(std::max(1, t - 1));
        sizes.insert(std::max(1, t - 14));  // Pi(m + 14) served from the slot rounds near a tie
    }
    std::mt19937 rng(TestSeed(20261225));
    std::uniform_int_distribution<int32_t> upTo2000(2, 2000);
    for (int i = 0; i < 16; ++i) sizes.insert(upTo2000(rng));
    if (Rounds() > 1) {
        for (int32_t m = 1; m <= 2000; ++m) sizes.insert(m);
        std::uniform_int_distribution<int32_t> upTo6000(2000, 6000);
        for (int i = 0; i < 10 * Rounds(); ++i) sizes.insert(upTo6000(rng));
    }
    for (int32_t m : sizes) ExpectSameAsReference(m);
    EXPECT_TRUE(Messages().empty());
    std::string listed;
    for (int32_t n : wrongReference) listed += " " + std::to_string(n);
    std::printf("%zu precisions; the reference's slot served a wrong last digit at n =%s\n", sizes.size(), listed.c_str());
}

// ComputePi on the slot itself keeps the unrounded value there, under both choices alike.
TEST_F(PiFastTest, ComputePiOnTheSlotItself) {
    for (int32_t m : {7, 250, 1200}) {
        SCOPED_TRACE("m = " + std::to_string(m));
        std::vector<std::string> shown[2];
        int32_t recorded[2] = {0, 0};
        for (int i = 0; i < 2; ++i) {
            const EngineStateScope restore;
            const TAlgorithmScope scope(i == 0 ? TAlgorithms::Fast : TAlgorithms::Reference);
            CachedPi().ComputePi(m);
            recorded[i] = CachedPi().SigDigits;
            for (int32_t n : ServedSizes(m)) {
                TZorvan y(n);
                y.Pi(n);
                shown[i].push_back(Scientific(y) + " | " + std::to_string(y.SigDigits));
            }
        }
        EXPECT_EQ(recorded[0], m + 16);
        EXPECT_EQ(recorded[1], m + 16);
        EXPECT_EQ(shown[0], shown[1]);
    }
}

// From a fresh engine (whose start-up computes pi with the chosen algorithm), a sequence of
// requests served from the slot or refilling it shows the same texts and records the same
// precisions under both choices.
TEST_F(PiFastTest, RequestSequenceFromAFreshEngine) {
    const std::vector<int32_t> requests = {5, 166, 187, 188, 209, 210, 100, 999, 1000, 1001, 1008, 2000, 1990, 40, 3};
    std::vector<std::string> seen[2];
    for (int i = 0; i < 2; ++i) {
        const TAlgorithmScope scope(i == 0 ? TAlgorithms::Fast : TAlgorithms::Reference);
        ZorvanEngineStart();
        for (int32_t n : requests) {
            TZorvan x(n);
            x.GetPi(n);
            seen[i].push_back(std::to_string(n) + ": " + Normal(x) + " | " + Scientific(x) + " | " +
                              std::to_string(x.SigDigits) + " | slot " + std::to_string(CachedPi().SigDigits));
        }
    }
    ASSERT_EQ(seen[0].size(), requests.size());
    for (size_t k = 0; k < requests.size(); ++k) EXPECT_EQ(seen[0][k], seen[1][k]);
    EXPECT_TRUE(Messages().empty());
}

// What a refill of the logarithm constants for n digits leaves: the three slots, and from n = 66 on
// the texts of Exp, Log, Log10 and Power at p = n - 65 (their requests, up to p + 65 for Power, are
// then served from it) with the fast algorithms.
struct TLogConstantsRun {
    TZorvan ln2, ln10, invLn10;
    std::vector<std::string> shown;
};

TLogConstantsRun RunLogConstants(int32_t n, TAlgorithms choice) {
    const EngineStateScope restore;
    CachedLn2().SetSigDigits(1);  // the next request refills for exactly what it asks
    {
        const TAlgorithmScope scope(choice);
        TZorvan x;
        x.ComputeLogConstants(n);
    }
    TLogConstantsRun run{CachedLn2(), CachedLn10(), CachedInvLn10(), {}};
    if (n < 66) return run;
    const int32_t p = n - 65;
    const auto show = [&run, p](const char* what, const char* text, const std::function<void(TZorvan&)>& op) {
        TZorvan x = Make(text, p);
        op(x);
        run.shown.push_back(std::string(what) + "(" + text + "): " + Normal(x) + " | " + Scientific(x) + " | " +
                            std::to_string(x.SigDigits));
    };
    for (const char* text : {"2.5", "-37.125", "1234.5678", "0.6931471805599453"}) {
        show("exp", text, [p](TZorvan& x) { x.Exp(p); });
    }
    for (const char* text : {"2", "10", "0.001", "7.389056098930650227", "123456789.123"}) {
        show("log", text, [p](TZorvan& x) { x.Log(p); });
        show("log10", text, [p](TZorvan& x) { x.Log10(p); });
    }
    const TZorvan y = Make("0.3183098861837906715", p);
    show("power", "3.14159265358979", [p, &y](TZorvan& x) { x.Power(y, p); });
    EXPECT_EQ(CachedLn2().SigDigits, run.ln2.SigDigits) << "a function refilled the constants";
    return run;
}

// |slot - constant| below one unit of the slot's digit number `count` (the constant from
// transc_constants.txt).
void ExpectConstantRightTo(const TZorvan& slot, const std::string& name, int32_t count) {
    SCOPED_TRACE(name + " to " + std::to_string(count) + " digits");
    const std::string digits = ConstantDigits(name, static_cast<size_t>(count) + 8);
    ASSERT_GE(digits.size(), static_cast<size_t>(count) + 8);
    TZorvan difference(kExactSigDigits);
    difference.Assign("0." + digits, kExactSigDigits);
    difference.Exponent = ConstantExponent(name);
    TZorvan approx;
    approx.Assign(slot, kExactSigDigits);
    difference.Subtract(approx);
    if (difference.IsZero()) return;
    EXPECT_LE(int64_t{difference.Exponent}, int64_t{slot.Exponent} - count) << "off by " << Full(difference);
}

TEST_F(PiFastTest, LogConstantsAsTheReferenceLeavesThem) {
    std::set<int32_t> sizes = {1, 2, 9, 10, 65, 66, 100, 166, 167, 400, 599, 600, 601, 1000, 1150};
    std::mt19937 rng(TestSeed(20261226));
    std::uniform_int_distribution<int32_t> upTo1150(40, 1150);  // the constants' table holds 1200 digits
    for (int i = 0; i < 4 * Rounds(); ++i) sizes.insert(upTo1150(rng));
    for (int32_t n : sizes) {
        SCOPED_TRACE("ComputeLogConstants(" + std::to_string(n) + ")");
        const TLogConstantsRun fast = RunLogConstants(n, TAlgorithms::Fast);
        const TLogConstantsRun reference = RunLogConstants(n, TAlgorithms::Reference);
        EXPECT_EQ(fast.ln2.SigDigits, n + 4);
        EXPECT_EQ(fast.ln2.SigDigits, reference.ln2.SigDigits);
        EXPECT_EQ(fast.ln10.SigDigits, reference.ln10.SigDigits);
        EXPECT_EQ(fast.invLn10.SigDigits, reference.invLn10.SigDigits);
        EXPECT_EQ(fast.invLn10.Exponent, reference.invLn10.Exponent);
        // 1/ln 10 is rounded to n + 8 digits from either ln 10. Below the smallest request of the
        // functions (Exp(1) asks for 9 digits) the reference's AGM is off in the fifth digit
        // (its ln(4/eps) misses about eps^2 ln(1/eps) for eps = 10^-(n+1)).
        if (n >= 9) {
            EXPECT_EQ(Scientific(fast.invLn10), Scientific(reference.invLn10));
        }
        // The series work with P = n + floor(log10 n) + 12 digits: ln 2 is right to P digits,
        // ln 10 to P - 1, and 1/ln 10, rounded to n + 8, to n + 8.
        const int32_t series = n + static_cast<int32_t>(std::floor(std::log10(static_cast<double>(n)))) + 12;
        ExpectConstantRightTo(fast.ln2, "ln2", series);
        ExpectConstantRightTo(fast.ln10, "ln10", series - 1);
        ExpectConstantRightTo(fast.invLn10, "inv_ln10", n + 8);
        EXPECT_EQ(fast.shown, reference.shown);
    }
    EXPECT_TRUE(Messages().empty());
}

}  // namespace
}  // namespace zorvan::testing
