// Tests of ComputePi, the slot it leaves and Pi served from it, and of the refill of the logarithm constants,
// against mpmath's digits.
//
// ComputePi(m) must show pi rounded half away from zero to m digits and leave the slot right to
// m + 23 digits, so that Pi(n) served from it shows pi's own rounding as well, also where pi's
// digits after n lie a hair from a tie (after 761 digits pi reads ...072113 49999998...). The
// digits come from pi to 70007 digits and ln 2, ln 10 and 1/ln 10 to 1200 digits (mpmath).
// ZORVAN_FAST_DIFF_ROUNDS > 1 runs every m up to 2000 and rounds * 10 random m up to 6000
// (scripts/fast-diff pi); ZORVAN_TEST_SEED changes the random precisions.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "float/constants.h"
#include "float/engine.h"
#include "float/thresholds.h"
#include "float_helpers.h"
#include "support/test_support.h"
#include "support/threshold_lengths.h"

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

// x holds pi rounded to `rounded` digits with SigDigits `sig`: its digits, and both text forms as
// those of the same value read with that SigDigits.
void ExpectPiRounded(const TZorvan& x, int32_t rounded, int32_t sig) {
    SCOPED_TRACE("pi rounded to " + std::to_string(rounded) + " digits, SigDigits " + std::to_string(sig));
    const std::string digits = TruePiRounded(rounded);
    const TZorvan expected = Make(digits.substr(0, 1) + "." + digits.substr(1), sig);
    EXPECT_EQ(x.SigDigits, sig);
    EXPECT_EQ(x.Exponent, 1);
    EXPECT_LE(x.Mantissa.DigitCount(), rounded);
    TZorvan stripped(x);
    stripped.StripTrailingZeros();
    EXPECT_EQ(Digits(stripped), digits);
    EXPECT_EQ(Normal(x), Normal(expected));
    EXPECT_EQ(Scientific(x), Scientific(expected));
    EXPECT_TRUE(x.CheckInvariants());
}

// The sizes Pi(n) is served at after ComputePi(m): the largest the slot serves (W - 2), m, and
// half of m.
std::vector<int32_t> ServedSizes(int32_t m) { return {m + 14, m, std::max(1, m / 2)}; }

// ComputePi(m) on a receiver of its own from the start-up cache: the receiver holds pi rounded to m
// digits, the slot pi cut to W + 8 digits, right to W + 7, and Pi(n) served from it pi rounded to n.
void ExpectComputePi(int32_t m) {
    SCOPED_TRACE("ComputePi(" + std::to_string(m) + ")");
    const EngineStateScope restore;
    const int32_t w = m + 16;
    TZorvan x(16);
    x.Assign("-12345.678e-90");  // the previous value plays no part
    x.ComputePi(m);
    ExpectPiRounded(x, m, w);
    const TZorvan& slot = CachedPi();
    EXPECT_EQ(slot.SigDigits, w);
    EXPECT_EQ(slot.Exponent, 1);
    EXPECT_EQ(slot.Mantissa.DigitCount(), w + 8);
    EXPECT_TRUE(slot.CheckInvariants());
    ExpectSlotRightTo(slot, w + 7);
    for (int32_t n : ServedSizes(m)) {
        SCOPED_TRACE("Pi(" + std::to_string(n) + ") served from the slot");
        TZorvan y(n);
        y.Pi(n);
        ExpectPiRounded(y, n, w);
        EXPECT_EQ(CachedPi().SigDigits, w);
    }
}

// Every test starts from a fresh engine; the cache the program had before comes back afterwards.
class PiFastTest : public FreshEngineTest {};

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
        while (m + 1 + static_cast<size_t>(length) < digits.size() &&
               digits[m + 1 + static_cast<size_t>(length)] == tail) {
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
// (m + 16) in base 10^6, pi's near ties (the receiver rounding there, and Pi(m + 14) served
// there), and random precisions up to 2000.
TEST_F(PiFastTest, ComputePiLeavesPiRoundedAndTheSlotRight) {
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
    ASSERT_EQ(nearTies[0], 761);  // 4 and six 9s: the nearest tie in pi's first 6000 digits
    for (int32_t t : nearTies) {
        sizes.insert(t);  // the receiver rounds near a tie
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
    for (int32_t m : sizes) ExpectComputePi(m);
    EXPECT_TRUE(Messages().empty());
    std::printf("%zu precisions\n", sizes.size());
}

// ComputePi on the slot itself leaves the slot as ComputePi on another receiver does, and under a
// TCacheScope that ends by an exception the slot comes back as it was: the slot is never
// rounded in place first (that rounded value would be what the scope keeps and puts back).
TEST_F(PiFastTest, ComputePiOnTheSlotItself) {
    for (int32_t m : {7, 250, 1200}) {
        SCOPED_TRACE("m = " + std::to_string(m));
        TZorvan viaOther, viaSlot;
        {
            const EngineStateScope restore;
            TZorvan x;
            x.ComputePi(m);
            viaOther = CachedPi();
        }
        {
            const EngineStateScope restore;
            CachedPi().ComputePi(m);
            viaSlot = CachedPi();
        }
        EXPECT_EQ(Representation(viaSlot), Representation(viaOther));
        const TZorvan before = CachedPi();
        try {
            const TCacheScope scope;
            CachedPi().ComputePi(m);
            EXPECT_EQ(Representation(CachedPi()), Representation(viaOther));
            throw std::runtime_error("unwind");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(Representation(CachedPi()), Representation(before));
    }
}

// From a fresh engine (whose start-up fills the slot with 189 working digits), requests served
// from the slot or refilling it, on both sides of each refill: a request for n is served while the
// slot records n + 2 or more, pi rounded to n with the slot's SigDigits; otherwise ComputePi(n + 7)
// gives pi rounded to n + 7, SigDigits n + 23, and the slot records n + 23.
TEST_F(PiFastTest, RequestSequenceFromAFreshEngine) {
    std::vector<int32_t> requests = {5, 166};
    for (int64_t n : LengthsAround({189 - kPiCacheMargin, 211 - kPiCacheMargin}))
        requests.push_back(static_cast<int32_t>(n));
    for (int32_t n : {100, 999, 1000, 1001, 1008, 1022, 1023, 2000, 1990, 40, 3}) requests.push_back(n);
    ZorvanEngineStart();
    int32_t recorded = CachedPi().SigDigits;
    ASSERT_EQ(recorded, 189);
    int refills = 0;
    for (int32_t n : requests) {
        SCOPED_TRACE("GetPi(" + std::to_string(n) + ") with the slot recording " + std::to_string(recorded));
        const bool refill = n + 2 > recorded;
        TZorvan x(n);
        x.GetPi(n);
        if (refill) {
            ++refills;
            recorded = n + 23;
            ExpectPiRounded(x, n + 7, n + 23);
        } else {
            ExpectPiRounded(x, n, recorded);
        }
        EXPECT_EQ(CachedPi().SigDigits, recorded);
        ExpectSlotRightTo(CachedPi(), recorded + 7);
    }
    EXPECT_GE(refills, 5);
    EXPECT_TRUE(Messages().empty());
}

// |slot - constant| below one unit of the slot's digit number `count` (the constant from
// transc_constants.txt); returns the margin in digits, log10 of (that unit / |slot - constant|).
long double ExpectConstantRightTo(const TZorvan& slot, const std::string& name, int32_t count) {
    SCOPED_TRACE(name + " to " + std::to_string(count) + " digits");
    const std::string digits = ConstantDigits(name, static_cast<size_t>(count) + 8);
    EXPECT_GE(digits.size(), static_cast<size_t>(count) + 8);
    TZorvan truth(kExactSigDigits);
    truth.Assign("0." + digits, kExactSigDigits);
    truth.Exponent = ConstantExponent(name);
    return MarginOfClaim(truth, slot, count);
}

// A refill for n from a cache that records too few digits: ln 2 and ln 10 hold P = n + floor(log10 n)
// + 12 digits or more, ln 2 right to all of them, ln 10 to P - 1; both record n + 4; 1/ln 10 is the
// reciprocal of that ln 10 rounded to n + 8 digits (SigDigits n + 8). The sizes straddle the
// refill after the start-up (which records 170, so requests from 167 on refill), the limb
// boundaries of P and the powers of ten where floor(log10 n) steps.
TEST_F(PiFastTest, LogConstantsRefill) {
    const auto series = [](int32_t n) {
        return n + static_cast<int32_t>(std::floor(std::log10(static_cast<double>(n)))) + 12;
    };
    std::set<int32_t> sizes = {1,   2,   9,   10,  11,  65,  66,   99,   100,
                               101, 400, 599, 600, 601, 999, 1000, 1001, 1150};
    for (int64_t n : LengthsAround({170 - kLogConstantsRecordedExtra}, 2))
        sizes.insert(static_cast<int32_t>(n));
    for (int32_t n = 20; n + 6 <= 1150; n += 97) {
        for (int32_t d = 0; d < 6; ++d) sizes.insert(n + d);  // P on every residue modulo 6
    }
    std::mt19937 rng(TestSeed(20261226));
    std::uniform_int_distribution<int32_t> upTo1150(40, 1150);  // the constants' table holds 1200 digits
    for (int i = 0; i < 4 * Rounds(); ++i) sizes.insert(upTo1150(rng));
    long double margin[3] = {99.0L, 99.0L, 99.0L};
    for (int32_t n : sizes) {
        SCOPED_TRACE("ComputeLogConstants(" + std::to_string(n) + ")");
        const EngineStateScope restore;
        TZorvan x;
        x.ComputeLogConstants(n);  // from the start-up cache, which records 170
        EXPECT_EQ(CachedLn2().SigDigits, std::max(170, n + 4));
        CachedLn2().SetSigDigits(1);  // the refill is for exactly what is asked
        x.ComputeLogConstants(n);
        const TZorvan &ln2 = CachedLn2(), &ln10 = CachedLn10(), &invLn10 = CachedInvLn10();
        EXPECT_EQ(ln2.SigDigits, n + 4);
        EXPECT_EQ(ln10.SigDigits, n + 4);
        EXPECT_EQ(invLn10.SigDigits, n + 8);
        const int32_t P = series(n);
        EXPECT_GE(ln2.Mantissa.DigitCount(), P);
        EXPECT_GE(ln10.Mantissa.DigitCount(), P);
        EXPECT_LE(invLn10.Mantissa.DigitCount(), n + 8);
        margin[0] = std::min(margin[0], ExpectConstantRightTo(ln2, "ln2", P));
        margin[1] = std::min(margin[1], ExpectConstantRightTo(ln10, "ln10", P - 1));
        margin[2] = std::min(margin[2], ExpectConstantRightTo(invLn10, "inv_ln10", n + 8));
        TZorvan reciprocal(ln10);
        reciprocal.Reciprocal(n + 4);
        EXPECT_EQ(Representation(invLn10), Representation(reciprocal));
        for (const TZorvan* slot : {&ln2, &ln10, &invLn10}) EXPECT_TRUE(slot->CheckInvariants());
        // A second request for as many digits or fewer changes nothing.
        const std::string held = Representation(ln2);
        x.ComputeLogConstants(n);
        x.ComputeLogConstants(std::max(1, n / 2));
        EXPECT_EQ(Representation(CachedLn2()), held);
    }
    EXPECT_TRUE(Messages().empty());
    // The smallest margins, for whoever tunes the guard digits.
    std::printf("%zu sizes; margins: ln 2 %.2Lf, ln 10 %.2Lf, 1/ln 10 %.2Lf digits\n", sizes.size(),
                margin[0], margin[1], margin[2]);
}

}  // namespace
}  // namespace zorvan::testing
