// Differential tests of the exponential's word path against its reduction algorithm, and its constants.
//
// Every case runs the word path's dispatcher (exp_detail::ExpByWord, and its approximation rounded
// without the recomputation near a tie, as Log and Power use it) and the algorithm Exp runs without
// it (the reduction below kExpFastMinDigits, the fast one from it) on one operand at every
// precision from 1 to just beyond the word path's largest, and compares the whole representation:
// limbs, Exponent, SigDigits, and the messages.
#include "float/exp_word.h"

#include <cstdint>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "float/engine.h"
#include "float/exp_detail.h"
#include "float/exp_word_tables.h"
#include "float/messages.h"
#include "float/thresholds.h"
#include "float_helpers.h"
#include "support/test_support.h"

namespace zorvan::testing {
namespace {

class ExpWordTest : public EngineTest {
protected:
    // Exp through the word path against the reduction algorithm, also unsettled (approximation,
    // then RoundToPrec(p)): the whole representation and the messages.
    void ExpectAsReduction(const TZorvan& x, int32_t p) {
        SCOPED_TRACE("Exp(" + std::to_string(p) + ") of " + Full(x));
        ExpectSameRepresentationAsReference(
            x, [p](TZorvan& z) { exp_detail::ExpByWord(z, p); },
            [p](TZorvan& z) {
                if (p >= kExpFastMinDigits) {
                    exp_detail::ExpFast(z, p);
                } else {
                    exp_detail::ExpByReduction(z, p);
                }
            },
            *recorder_);
        if (x.IsZero()) return;
        ExpectSameRepresentationAsReference(
            x,
            [p](TZorvan& z) {
                if (exp_detail::WordApproximation(z, p) >= 0) z.RoundToPrec(p);
            },
            [p](TZorvan& z) {
                const int32_t accurate = p >= kExpFastMinDigits ? exp_detail::FastApproximation(z, p)
                                                                : exp_detail::ReductionApproximation(z, p);
                if (accurate >= 0) z.RoundToPrec(p);
            },
            *recorder_);
    }
};

constexpr int32_t kLastPrecision = kExpWordMaxDigits + 3;

const char* const kLn2 = "0.69314718055994530941723212145817656807550013436025525412068000949339362196969";
const char* const kLn10 = "2.3025850929940456840179914546843642076011014886287729760333279009675726096773";

// Random arguments of every size the reduction takes apart differently: |x| below 0.01 (the series),
// k of both signs, long and one-digit mantissas, |x| up to and past 10^6; and the word path serves
// nearly all of them (else these would test the reduction against itself). ZORVAN_FAST_DIFF_ROUNDS
// repeats it with fresh arguments (scripts/fast-diff exp).
TEST_F(ExpWordTest, RandomArgumentsAtEveryPrecision) {
    std::mt19937 rng(TestSeed(1601));
    int64_t served = 0, tried = 0;
    for (int32_t round = 0; round < FastDiffRounds(1); ++round) {
        for (int32_t p = 1; p <= kLastPrecision; ++p) {
            for (const int64_t digits :
                 {int64_t{1}, int64_t{p}, int64_t{p} / 3 + 1, int64_t{p} * 2 + 5, int64_t{70}}) {
                for (const int32_t exponent : {1, 0, -1, -2, -5, 3, 6, 7}) {
                    const TZorvan x = RandomNumber(rng, digits, exponent, (digits + exponent + p) % 2 == 0);
                    ExpectAsReduction(x, p);
                    if (p <= kExpWordMaxDigits && exponent <= 6) {
                        TZorvan y(x);
                        ++tried;
                        if (exp_word::Approximate(y, p)) ++served;
                    }
                }
            }
        }
    }
    EXPECT_GE(served * 100, tried * 97) << served << " of " << tried;
}

// What the word path serves is e^x cut to p + 4 digits from p + 6 digits that err by below 1.35
// units of their last: against e^x correctly rounded to p + 25 digits (the fast algorithm), at
// most 0.0135 units of digit p + 4 above it and below 1.0135 under it.
TEST_F(ExpWordTest, ServedApproximationsKeepTheirBound) {
    std::mt19937 rng(TestSeed(2203));
    for (int32_t p = 1; p <= kExpWordMaxDigits; ++p) {
        for (int round = 0; round < 6; ++round) {
            const TZorvan x = RandomNumber(rng, p + round, round % 3 - 1, round % 2 == 0);
            TZorvan served(x);
            if (!exp_word::Approximate(served, p)) continue;
            SCOPED_TRACE("p " + std::to_string(p) + " x " + Full(x));
            ASSERT_EQ(served.Mantissa.DigitCount(), p + 4);
            TZorvan truth(x);
            exp_detail::ExpFast(truth, p + 25);
            TZorvan diff(kExactSigDigits), a(kExactSigDigits);
            diff.Assign(truth, kExactSigDigits);
            a.Assign(served, kExactSigDigits);
            diff.Subtract(a);
            // In units of digit p + 4 of the served value.
            diff.Exponent = diff.Exponent - served.Exponent + p + 4;
            EXPECT_GT(diff.Compare(Make("-0.0135", 10)), 0) << Full(diff);
            EXPECT_LT(diff.Compare(Make("1.0135", 10)), 0) << Full(diff);
        }
    }
}

// Results next to powers of ten, from below and above (x = ln 10^k plus or minus a hair), ties at
// digit p + 1, tiny |x| (down to where the approximation is 1), x at the reduction's ln 2 steps and
// where its power of two changes sign, all nines, the range end and its message, zero.
TEST_F(ExpWordTest, AdversarialArguments) {
    std::vector<std::string> texts = {"0",
                                      "1",
                                      "-1",
                                      "0.01",
                                      "-0.01",
                                      "0.00999999999",
                                      "-0.00999999999",
                                      "1e-30",
                                      "-1e-30",
                                      "-0.1",
                                      "0.1",
                                      "-0.0999999999999999999999",
                                      "-0.1000000000000000000001",
                                      "0.5",
                                      "-0.5",
                                      "999999",
                                      "-999999",
                                      "1000000",
                                      "-1000000",
                                      "1488522234",
                                      "-1488522234",
                                      "1e9",
                                      "-1e9",
                                      "1e-2000000000",
                                      "230.2585092994045684017991454684364",
                                      "-230.2585092994045684017991454684364",
                                      "7e-3",
                                      "-7e-3"};
    // Where the reduction's k changes sign: 0.5 / 1.44269504089, ln 2 - 0.1, ln 2 (both sides).
    for (const char* border :
         {"0.34657359027997264311", "0.59314718055994530942", "0.69314718055994530942",
          "0.34657359027997264310", "0.59314718055994530941", "0.69314718055994530941", kLn2}) {
        texts.push_back(std::string("-") + border);
        texts.push_back(border);
    }
    for (const char* multiple :
         {"20.794415416798359282516963643745297042265004030807657623620400284801808659",
          "-20.794415416798359282516963643745297042265004030807657623620400284801808659",
          "1.0397207708399179641258481821872648521132502015403828811810200142400904"}) {
        texts.push_back(multiple);  // 30 ln 2, -30 ln 2, 1.5 ln 2
    }
    for (int32_t p = 1; p <= kLastPrecision; ++p) {
        std::vector<std::string> all = texts;
        std::vector<TZorvan> nearPowers;
        const int32_t wide = p + 80;
        TZorvan cacheRequest;
        cacheRequest.ComputeLogConstants(wide);
        for (const int32_t k : {1, 2, -1, -3, 17, -40}) {
            TZorvan lnTen, factor = Make(std::to_string(k), wide);
            lnTen.Assign(CachedLn10(), wide);
            lnTen.Multiply(factor, wide);
            for (const int32_t hair : {-3, 0, 2, 3, 4, 8, 60}) {
                for (const int32_t side : {1, -1}) {
                    TZorvan x(lnTen),
                        d = Make((side > 0 ? "" : "-") + std::string("1e") + std::to_string(-(p + hair)),
                                 wide);
                    x.Add(d);
                    x.RoundToPrec(wide - 5);
                    x.SetSigDigits(p);
                    nearPowers.push_back(x);
                }
            }
        }
        for (const int32_t shift : {0, 1, 2, 4, 10, 11, 12}) {
            all.push_back("5e-" + std::to_string(p + shift));
            all.push_back("-5e-" + std::to_string(p + shift));
            all.push_back("-1e-" + std::to_string(p + shift));
        }
        all.push_back("0." + std::string(static_cast<size_t>(p + 3), '9'));
        all.push_back("-0.00" + std::string(static_cast<size_t>(p), '9'));
        for (const std::string& text : all) ExpectAsReduction(Make(text, p), p);
        for (const TZorvan& x : nearPowers) ExpectAsReduction(x, p);
    }
}

// Ties at digit p + 1 (e^x = t within 10^-(p+j), t a tie of p digits): the reduction algorithm and
// the word path round alike, also unsettled.
TEST_F(ExpWordTest, NearTies) {
    for (int32_t p = 1; p <= kLastPrecision; ++p) {
        for (const char* tie : {"1.5", "2.25", "7.5", "1.05"}) {
            std::string t = std::string(tie) + std::string(static_cast<size_t>(p), '0');
            TZorvan tieValue = Make(t.substr(0, 2) + std::string(static_cast<size_t>(p - 1), '0') + "5", 100);
            tieValue.Exponent = 1;
            tieValue.Log(p + 40);
            for (const int32_t hair : {2, 3, 5, 7}) {
                for (const char* sign : {"", "-"}) {
                    TZorvan x(tieValue),
                        d = Make(std::string(sign) + "3e-" + std::to_string(p + hair), p + 40);
                    x.Add(d);
                    x.RoundToPrec(p + 35);
                    x.SetSigDigits(p);
                    ExpectAsReduction(x, p);
                }
            }
        }
    }
}

// The constants: value times 2^(64 w - 4) floored, from their top w words (within [0, 1) of it), for
// all 13 words against the cache's ln 10 and ln 2, Exp at 270 digits and exact quotients, and for
// the top four against mpmath's ln 10.
TEST_F(ExpWordTest, ConstantsAreFlooredValues) {
    const auto expectFloor = [](const exp_word::TMasterWords& words, size_t w, TZorvan value,
                                const std::string& what) {
        SCOPED_TRACE(what);
        TZorvan scale(kExactSigDigits), v(kExactSigDigits), word(kExactSigDigits), base(kExactSigDigits);
        scale.AssignTwo();
        scale.IntPower(static_cast<int32_t>(64 * w - 4), 400);
        v.Assign(int64_t{0}, kExactSigDigits);
        base.AssignTwo();
        base.IntPower(64, 200);
        for (size_t i = words.size(); i-- > words.size() - w;) {
            v.MultiplyExact(base);
            word.Assign(static_cast<int64_t>(words[i] >> 1), kExactSigDigits);
            word.Add(word);
            v.Add(word);
            word.Assign(static_cast<int64_t>(words[i] & 1), kExactSigDigits);
            v.Add(word);
        }
        value.SetSigDigits(kExactSigDigits);
        value.MultiplyExact(scale);
        value.Subtract(v);  // in [0, 1) for a floored constant, up to the reference's error
        TZorvan one, zero;
        one.AssignOne();
        zero.Assign(int64_t{0});
        EXPECT_GE(value.Compare(zero), 0) << Full(value);
        EXPECT_LT(value.Compare(one), 0) << Full(value);
    };
    constexpr size_t kAll = std::tuple_size_v<exp_word::TMasterWords>;
    constexpr int32_t kDigits = 280;  // 2^828 < 10^250
    expectFloor(exp_word::kLn10, 4, Make(kLn10, 78), "ln 10 (mpmath)");
    TZorvan cacheRequest;
    cacheRequest.ComputeLogConstants(kDigits);
    expectFloor(exp_word::kLn10, kAll, CachedLn10(), "ln 10 (cache)");
    expectFloor(exp_word::kSignBorders[3], kAll, CachedLn2(), "ln 2 (cache)");
    TZorvan tenth = Make("0.1", kDigits), lnTwo(CachedLn2()), c = Make("1.44269504089", kDigits);
    expectFloor(exp_word::kSignBorders[0], kAll, tenth, "0.1");
    lnTwo.Subtract(tenth);
    expectFloor(exp_word::kSignBorders[2], kAll, lnTwo, "ln 2 - 0.1");
    TZorvan half = Make("0.5", kDigits);
    half.Divide(c, kDigits);
    expectFloor(exp_word::kSignBorders[1], kAll, half, "0.5 / 1.44269504089");
    for (size_t j = 0; j < exp_word::kExpOfSteps.size(); ++j) {
        TZorvan x = Make(std::to_string(j), kDigits), d = Make("32", kDigits);
        x.Divide(d, kDigits);
        x.Exp(kDigits - 10);
        expectFloor(exp_word::kExpOfSteps[j], kAll, x, "e^(" + std::to_string(j) + "/32)");
    }
    TZorvan factorial = Make("1", kDigits);
    for (size_t n = 0; n < exp_word::kInverseFactorials.size(); ++n) {
        if (n > 0) factorial.MultiplyExact(Make(std::to_string(n), kDigits));
        TZorvan inverse = Make("1", kDigits);
        inverse.Divide(factorial, kDigits);
        expectFloor(exp_word::kInverseFactorials[n], kAll, inverse, "1/" + std::to_string(n) + "!");
    }
}

// The precisions around each of the word path's switches (from one count of words to the next, its
// largest precision) and the fast algorithm's: Exp's dispatcher gives the representation of the
// algorithm that serves p without the word path on both sides of each.
TEST_F(ExpWordTest, DispatcherAroundItsSwitches) {
    std::vector<int32_t> switches = {kExpWordMaxDigits, kExpFastMinDigits};
    for (int32_t p = 2; p <= kExpWordMaxDigits; ++p) {
        if (exp_word::WordsFor(p) != exp_word::WordsFor(p - 1)) switches.push_back(p);
    }
    EXPECT_GE(switches.size(), 12u);  // 2 .. 12 words
    EXPECT_EQ(exp_word::WordsFor(kExpWordMaxDigits), 12);
    EXPECT_EQ(exp_word::WordsFor(kExpWordMaxDigits + 1), 0);
    std::mt19937 rng(TestSeed(77));
    for (const int32_t s : switches) {
        for (const int32_t p : {s - 1, s, s + 1}) {
            for (int round = 0; round < 12; ++round) {
                const TZorvan x = RandomNumber(rng, p, round % 4 - 2, round % 3 == 0);
                ExpectSameRepresentationAsReference(
                    x, [p](TZorvan& z) { z.Exp(p); },
                    [p](TZorvan& z) {
                        if (p >= kExpFastMinDigits) {
                            exp_detail::ExpFast(z, p);
                        } else {
                            exp_detail::ExpByReduction(z, p);
                        }
                    },
                    *recorder_);
            }
        }
    }
}

}  // namespace
}  // namespace zorvan::testing
