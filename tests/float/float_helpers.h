// Helpers shared by the float tests: numbers from text, their digits, the constants of the data,
// the runner of the unary reference tables and the pieces of the differential tests.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "float/constants.h"
#include "float/engine.h"
#include "support/test_support.h"

namespace zorvan::testing {

// The number `text` reads as, with SigDigits `sig` (as the window reads its inputs).
inline TZorvan Make(const std::string& text, int32_t sig = 16) {
    TZorvan z(sig);
    z.Assign(text);
    return z;
}

// The mantissa's decimal digits, taken from a copy so that the number itself is not trimmed.
inline std::string Digits(const TZorvan& z) {
    TFloatInt copy = z.Mantissa;
    return copy.ConvertToDecimalString(false);
}

// Every significant digit: the Scientific form printed with the widest SigDigits.
inline std::string Full(const TZorvan& z) {
    TZorvan wide;
    wide.Assign(z, std::numeric_limits<int32_t>::max());
    return Scientific(wide);
}

// The row of a constant in a table of constants (mpmath; transc_constants.txt unless another is
// named): name, Exponent, significant digits.
inline std::vector<std::string> ConstantRow(const std::string& name,
                                            std::string_view file = "transc_constants.txt") {
    for (const auto& row : ReadDataFile(file))
        if (row[0] == name) return row;
    ADD_FAILURE() << "no constant " << name;
    return {name, "0", ""};
}

// The first `count` significant digits of a constant, and its Exponent.
inline std::string ConstantDigits(const std::string& name, size_t count) {
    return ConstantRow(name)[2].substr(0, count);
}
inline int32_t ConstantExponent(const std::string& name) { return std::stoi(ConstantRow(name)[1]); }

// A fixture whose every test starts from a fresh engine; the cache the program had before comes
// back afterwards.
class FreshEngineTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        restore_ = std::make_unique<EngineStateScope>();
        ZorvanEngineStart();
    }
    void TearDown() override {
        restore_.reset();
        EngineTest::TearDown();
    }

private:
    std::unique_ptr<EngineStateScope> restore_;
};

// Runs a table of one-argument operations (p x normal sciM sciX sig a line): `op`(p) on x read
// with SigDigits p shows both text forms, leaves SigDigits sig and shows no message.
inline void CheckUnaryTable(const char* file, const std::function<void(TZorvan&, int32_t)>& op,
                            const std::vector<std::string>& messages) {
    const auto rows = ReadDataFile(file);
    ASSERT_FALSE(rows.empty());
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 6u);
        const int32_t p = std::stoi(row[0]);
        TZorvan x = Make(row[1], static_cast<int32_t>(p));
        op(x, p);
        SCOPED_TRACE(std::string(file) + ": x = " + row[1] + ", p = " + row[0]);
        EXPECT_EQ(Normal(x), row[2]);
        EXPECT_EQ(Scientific(x), row[3] + " E " + row[4]);
        EXPECT_EQ(x.SigDigits, std::stoi(row[5]));
        EXPECT_TRUE(messages.empty());
        EXPECT_TRUE(x.CheckInvariants());
    }
}

// A number of `digits` random significant digits (the first non-zero) with the given Exponent and
// sign, read with SigDigits `digits`.
inline TZorvan RandomNumber(std::mt19937& rng, int64_t digits, int32_t exponent, bool negative = false) {
    std::uniform_int_distribution<int> digit(0, 9);
    std::string text(1, static_cast<char>('1' + digit(rng) % 9));
    for (int64_t i = 1; i < digits; ++i) text += static_cast<char>('0' + digit(rng));
    TZorvan z(static_cast<int32_t>(digits));
    z.Assign(text);
    z.Exponent = exponent;
    if (negative) z.ChangeSign();
    return z;
}

// A base count of rounds times the whole number in ZORVAN_FAST_DIFF_ROUNDS (at least 1), for the
// longer runs of the differential tests (scripts/fast-diff).
inline int32_t FastDiffRounds(int32_t base) {
    if (const char* text = std::getenv("ZORVAN_FAST_DIFF_ROUNDS")) return base * std::max(1, std::atoi(text));
    return base;
}

// The margin of a claim that approx is right to `count` digits of the exact value truth, in
// digits: log10 of (one unit of approx's digit `count`) / |truth - approx|, kNoErrorMargin when
// they are equal. Fails (EXPECT) unless |truth - approx| < that unit.
inline constexpr long double kNoErrorMargin = 99.0L;
inline long double MarginOfClaim(const TZorvan& truth, const TZorvan& approx, int64_t count) {
    TZorvan difference;
    difference.Assign(truth, kExactSigDigits);
    TZorvan a;
    a.Assign(approx, kExactSigDigits);
    difference.Subtract(a);
    if (difference.IsZero()) return kNoErrorMargin;
    // |difference| lies in [10^(D-1), 10^D): below 10^B exactly when D <= B.
    const int64_t bound = int64_t{approx.Exponent} - count;
    EXPECT_LE(difference.Exponent, bound)
        << "error " << Full(difference) << " reaches a unit of digit " << count << " of " << Full(approx);
    const int64_t magnitude = difference.Exponent;
    difference.Exponent = 0;
    long double fraction = 0.0L;
    difference.ConvertToExtended(fraction);
    return static_cast<long double>(bound - magnitude) - std::log10(std::fabs(fraction));
}

// fast(x) against reference(x), where fast is what the engine's dispatcher runs and reference an
// algorithm called directly (the engine's own below its switch-over size, or a test oracle): both
// text forms and SigDigits, the digits without trailing zeros where the operation rounds
// (`rounds`), and the messages when a recorder is given.
inline void ExpectSameAsReference(const TZorvan& x, const std::string& what, bool rounds,
                                  const std::function<void(TZorvan&)>& fastOp,
                                  const std::function<void(TZorvan&)>& referenceOp,
                                  MessageRecorder* recorder = nullptr) {
    if (recorder) recorder->Clear();
    TZorvan fast(x);
    fastOp(fast);
    std::vector<std::string> fastMessages;
    if (recorder) {
        fastMessages = recorder->Messages();
        recorder->Clear();
    }
    TZorvan reference(x);
    referenceOp(reference);
    SCOPED_TRACE(what + " of " + Full(x));
    if (recorder) {
        EXPECT_EQ(fastMessages, recorder->Messages());
        recorder->Clear();
    }
    EXPECT_EQ(Scientific(fast), Scientific(reference));
    EXPECT_EQ(Normal(fast), Normal(reference));
    EXPECT_EQ(fast.SigDigits, reference.SigDigits);
    if (rounds) {
        fast.StripTrailingZeros();
        reference.StripTrailingZeros();
        EXPECT_EQ(Digits(fast), Digits(reference));
    }
    EXPECT_TRUE(fast.CheckInvariants());
}

// The whole representation as text: Sign, Base, Exponent, SigDigits and every limb.
inline std::string Representation(const TZorvan& z) {
    std::string s = "sign " + std::to_string(z.Mantissa.Sign) + " base " + std::to_string(z.Mantissa.Base) +
                    " exp " + std::to_string(z.Exponent) + " sig " + std::to_string(z.SigDigits) + " limbs";
    for (int64_t limb : z.Mantissa.fDigits) s += " " + std::to_string(limb);
    return s;
}

// reference(x) and fast(x) on copies of x (as in ExpectSameAsReference): both text forms, the
// whole representation and the messages must agree. The recorder is left empty.
inline void ExpectSameRepresentationAsReference(const TZorvan& x, const std::function<void(TZorvan&)>& fastOp,
                                                const std::function<void(TZorvan&)>& referenceOp,
                                                MessageRecorder& recorder) {
    recorder.Clear();
    TZorvan reference(x);
    referenceOp(reference);
    const std::vector<std::string> referenceMessages = recorder.Messages();
    recorder.Clear();
    TZorvan fast(x);
    fastOp(fast);
    EXPECT_EQ(Normal(fast), Normal(reference));
    EXPECT_EQ(Scientific(fast), Scientific(reference));
    EXPECT_EQ(Representation(fast), Representation(reference));
    EXPECT_EQ(recorder.Messages(), referenceMessages);
    recorder.Clear();
}

// Seeded random digits for the differential tests (ZORVAN_TEST_SEED overrides the seed).
class TRandomDigits {
public:
    explicit TRandomDigits(unsigned seed) : rng_(TestSeed(seed)) {}

    int64_t Uniform(int64_t lo, int64_t hi) { return std::uniform_int_distribution<int64_t>(lo, hi)(rng_); }

    // n digits, the first one not zero.
    std::string RandomDigits(int64_t n) {
        std::string s(1, static_cast<char>('1' + Uniform(0, 8)));
        while (static_cast<int64_t>(s.size()) < n) s += static_cast<char>('0' + Uniform(0, 9));
        return s;
    }

    // n digits (at least 2) of the forms where cuts and carries are delicate, or random ones.
    std::string Operand(int64_t n) {
        n = std::max<int64_t>(n, 2);
        switch (Uniform(0, 7)) {
            case 0:
                return std::string(static_cast<size_t>(n), '9');
            case 1:  // just above a power of ten
                return "1" + std::string(static_cast<size_t>(n - 2), '0') + "1";
            case 2:  // just below one, not all nines
                return std::string(static_cast<size_t>(n - 1), '9') + "8";
            case 3:  // a long run of nines or zeros inside
                return RandomDigits(n / 3 + 1) +
                       std::string(static_cast<size_t>(n - n / 3 - 1), Uniform(0, 1) ? '9' : '0');
            default:
                return RandomDigits(n);
        }
    }

    // n digits (n >= 1, the first not zero) of a form where rounding, cuts and carries are
    // delicate, or random ones: all nines, a power of ten, trailing zeros, a tie or nines in the
    // second half, a five and zeros, just below and just above a power of ten.
    std::string DelicateDigits(int64_t n) {
        const auto count = static_cast<std::size_t>(n);
        const std::string head = RandomDigits((n + 1) / 2);
        const auto rest = count - head.size();
        switch (Uniform(0, 11)) {
            case 0:
                return std::string(count, '9');
            case 1:
                return "1" + std::string(count - 1, '0');
            case 2:
                return head + std::string(rest, '0');
            case 3:
                return rest == 0 ? head : head + "5" + std::string(rest - 1, '0');
            case 4:
                return head + std::string(rest, '9');
            case 5:
                return "5" + std::string(count - 1, '0');
            case 6:
                return n < 2 ? "9" : std::string(count - 1, '9') + "8";
            case 7:
                return n < 2 ? "1" : "1" + std::string(count - 2, '0') + "1";
            default:
                return RandomDigits(n);
        }
    }

    // A digit count with exactly `limbs` base-1000000 limbs.
    int64_t DigitsOfLimbs(int64_t limbs) { return 6 * (limbs - 1) + Uniform(1, 6); }

private:
    std::mt19937_64 rng_;
};

// The number with these digits (kept as they are, trailing zeros too), sign, Exponent and SigDigits.
inline TZorvan NumberOf(const std::string& digits, bool negative, int32_t exponent, int32_t sig) {
    TZorvan z = Make((negative ? "-" : "") + digits, sig);
    z.Exponent = exponent;
    return z;
}

}  // namespace zorvan::testing
