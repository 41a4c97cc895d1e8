// Tests that the rounded product from the top columns leaves exactly what the full product rounded leaves.
//
// Every case runs both algorithms of Multiply(x, p) directly (product_detail::RoundedHighProduct,
// and RoundedFullProduct where it declines, against RoundedFullProduct alone) and compares both
// text forms, the whole representation (every limb, Exponent, SigDigits) and the messages; a
// declining RoundedHighProduct must leave the receiver as it was, and Multiply(x, p) itself must
// leave the same. Operand lengths are drawn around the word counts where the high product's
// kernels switch (integer/thresholds.h; 18 digits a word in base 1000000) up to 2000 digits
// (12000 in a long run, so that the split reaches several levels): random ones at limb and word
// boundaries, all nines, powers of ten and next to them, exact products, and products a hair
// below or above a rounding tie, a carry into a new digit or a power of ten.
// ZORVAN_FAST_DIFF_ROUNDS (default 1) repeats the random part with fresh operands
// (scripts/fast-diff multiply); more than 1 makes the run a long one.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "float/constants.h"
#include "float/product_detail.h"
#include "float_helpers.h"
#include "integer/thresholds.h"
#include "support/test_support.h"
#include "support/threshold_lengths.h"

namespace zorvan::testing {
namespace {

int64_t MaxDigits() { return FastDiffRounds(1) > 1 ? 12000 : 2000; }

// Digits of a base-1000000 operand of w - 1 packed words, its last length below w words.
constexpr int64_t DigitsBelowWords(std::size_t w) { return 18 * (static_cast<int64_t>(w) - 1); }

using product_detail::RoundedFullProduct;
using product_detail::RoundedHighProduct;

class MultiplyFastTest : public EngineTest, protected TRandomDigits {
protected:
    MultiplyFastTest() : TRandomDigits(20261225), lengths_(TestSeed(20261226)) {}

    // r * b rounded to p by the high product, or by the full product where it declines (then r
    // must be unchanged), against the full product alone; Multiply(b, p) must leave the same.
    void ExpectSame(const TZorvan& a, const TZorvan& b, int32_t p, const std::string& trace) {
        SCOPED_TRACE(trace + " p " + std::to_string(p));
        ExpectSameRepresentationAsReference(
            a,
            [&](TZorvan& z) {
                const std::string before = Representation(z);
                if (RoundedHighProduct(z, b, p)) {
                    ++served_;
                } else {
                    EXPECT_EQ(Representation(z), before);
                    RoundedFullProduct(z, b, p);
                }
            },
            [&](TZorvan& z) { RoundedFullProduct(z, b, p); }, *recorder_);
        ++cases_;
        ExpectSameRepresentationAsReference(
            a, [&](TZorvan& z) { z.Multiply(b, p); }, [&](TZorvan& z) { RoundedFullProduct(z, b, p); },
            *recorder_);
    }

    // At least a fraction of the cases so far took the high product, so that the comparisons
    // reach it.
    void ExpectServed(double fraction) const {
        EXPECT_GE(static_cast<double>(served_), fraction * static_cast<double>(cases_))
            << served_ << " of " << cases_ << " cases took the high product";
    }

    const int64_t maxDigits_ = MaxDigits();

    // A length in 2..maxDigits_: next to a word count where the high product's kernels switch
    // (its lower limit, Karatsuba on the split-off product, the schoolbook's column limit), often
    // at a limb or word boundary (6k +- 1, 18k +- 1), or anywhere.
    int64_t Length() {
        const int64_t top = maxDigits_;
        switch (Uniform(0, 4)) {
            case 0:
                return std::clamp<int64_t>(6 * Uniform(1, top / 6) + Uniform(-1, 1), 2, top);
            case 1:
                return std::clamp<int64_t>(18 * Uniform(1, top / 18) + Uniform(-1, 1), 2, top);
            case 2:
                return Uniform(2, 200);
            case 3:
                return std::clamp<int64_t>(DrawLength(lengths_,
                                                      {DigitsBelowWords(kShortProductMinWords),
                                                       DigitsBelowWords(kPackedKaratsubaMulThreshold),
                                                       DigitsBelowWords(kShortProductBasecase)},
                                                      20),
                                           2, top);
            default:
                return Uniform(2, top);
        }
    }

    TZorvan Signed(const std::string& digits, int64_t exponentShift) {
        TZorvan z = Make((Uniform(0, 1) ? "-" : "") + digits, static_cast<int32_t>(Uniform(1, 3000)));
        z.Exponent = static_cast<int32_t>(z.Exponent + exponentShift);
        return z;
    }

    std::mt19937 lengths_;
    int64_t served_ = 0;
    int64_t cases_ = 0;

    // Mostly the length of the operands (as the window multiplies), sometimes shorter or longer.
    int32_t Precision(int64_t near) {
        switch (Uniform(0, 5)) {
            case 0:
                return static_cast<int32_t>(Uniform(1, 40));
            case 1:
                return static_cast<int32_t>(Uniform(1, 2 * near + 2));
            default:
                return static_cast<int32_t>(std::max<int64_t>(1, near + Uniform(-20, 3)));
        }
    }
};

TEST_F(MultiplyFastTest, RandomAndPatternedOperandsMatchReference) {
    const int64_t rounds = FastDiffRounds(1);
    for (int64_t round = 0; round < rounds; ++round) {
        for (int i = 0; i < 2000; ++i) {
            const int64_t n = Length();
            const std::string x = Operand(n);
            const std::string y = Uniform(0, 3) == 0 ? Operand(Length()) : Operand(n + Uniform(-7, 7));
            const int32_t p =
                Precision(std::min<int64_t>(static_cast<int64_t>(x.size()), static_cast<int64_t>(y.size())));
            ExpectSame(Signed(x, Uniform(-30, 30)), Signed(y, Uniform(-30, 30)), p, x + " * " + y);
        }
    }
    ExpectServed(0.5);
}

// Operands next to the word count from which the transform's full product may pay instead, at
// the operands' length and a little below it.
TEST_F(MultiplyFastTest, OperandsAtTheTransformThreshold) {
    for (const int64_t n : LengthsAround({DigitsBelowWords(kShortProductNttWords)}, 2)) {
        const std::string x = Operand(n);
        const std::string y = Operand(n + Uniform(-1, 1));
        for (const int64_t p : {n, n - 40}) {
            ExpectSame(Signed(x, Uniform(-5, 5)), Signed(y, Uniform(-5, 5)), static_cast<int32_t>(p),
                       "length " + std::to_string(n));
        }
    }
    ExpectServed(0.5);
}

TEST_F(MultiplyFastTest, ProductsNextToTiesCarriesAndPowersOfTen) {
    // b = T / a to p + j digits, so that a b lies within about a unit of b's last digit of the target
    // T: q5 (a tie at digit p + 1), 99..9 (a carry into a new digit) or 10..0 (a power of ten, where
    // the product's length is in doubt); b moved by one unit puts a b on the other side.
    const int64_t rounds = FastDiffRounds(1);
    for (int64_t round = 0; round < rounds; ++round) {
        for (int i = 0; i < 500; ++i) {
            const int32_t p = static_cast<int32_t>(std::max<int64_t>(2, Length()));
            std::string target;
            switch (Uniform(0, 2)) {
                case 0:
                    target = RandomDigits(p) + "5";
                    break;
                case 1:
                    target = std::string(static_cast<size_t>(p) + 1, '9');
                    break;
                default:
                    target = "1" + std::string(static_cast<size_t>(p), '0');
                    break;
            }
            const TZorvan a = Signed(Operand(p + Uniform(-3, 3)), Uniform(-5, 5));
            TZorvan b = Make(target, 30);
            b.Divide(a, p + static_cast<int32_t>(Uniform(3, 30)));
            const std::string trace = target + " / " + Full(a);
            ExpectSame(a, b, p, "below or above " + trace);
            b.IncLastDigit();
            ExpectSame(a, b, p, "one unit up " + trace);
            ExpectSame(b, a, p, "swapped " + trace);
        }
    }
    ExpectServed(0.25);
}

TEST_F(MultiplyFastTest, ExactProductsAndSquares) {
    for (int i = 0; i < 150; ++i) {
        const int32_t k = static_cast<int32_t>(Uniform(20, 3000));
        TZorvan two = Make("2", 30), five = Make("5", 30);
        two.IntPower(k, 4000);
        five.IntPower(k + static_cast<int32_t>(Uniform(-3, 3)), 4000);
        const int32_t digits = std::min(two.Mantissa.DigitCount(), five.Mantissa.DigitCount());
        for (int32_t p : {digits, digits + 1, digits / 2, static_cast<int32_t>(Uniform(1, 2 * digits))}) {
            ExpectSame(two, five, std::max(1, p), "2^k * 5^j, k " + std::to_string(k));
        }
        // Squares through the same calls, the receiver being the argument too.
        const std::string x = Operand(Length());
        const int32_t p = Precision(static_cast<int64_t>(x.size()));
        SCOPED_TRACE("self " + x + " p " + std::to_string(p));
        ExpectSameRepresentationAsReference(
            Signed(x, 0),
            [&](TZorvan& z) {
                if (RoundedHighProduct(z, z, p)) {
                    ++served_;
                } else {
                    RoundedFullProduct(z, z, p);
                }
            },
            [&](TZorvan& z) { RoundedFullProduct(z, z, p); }, *recorder_);
        ++cases_;
    }
    ExpectServed(0.05);
}

// Exponent sums at and next to both ends of the range. Besides all nines and random digits: a
// product below 0.1 (its Exponent one below the sum, out of range at the bottom), and one whose
// first 301 digits are nines followed by a 6, so that the high product decides it and rounding to
// 300 digits carries into a new digit (out of range at the top).
TEST_F(MultiplyFastTest, ExponentsAtTheEdgesOfTheRange) {
    const int32_t top = std::numeric_limits<int32_t>::max();
    const int32_t bottom = std::numeric_limits<int32_t>::min();
    const std::string nines(600, '9');
    const std::string other = RandomDigits(600);
    const std::vector<std::pair<std::string, std::string>> factors = {
        {nines, nines},
        {nines, other},
        {"2" + RandomDigits(599), "3" + RandomDigits(599)},
        {nines, std::string(301, '9') + "7" + std::string(298, '0')},
    };
    for (const auto& [ea, eb] : std::vector<std::pair<int64_t, int64_t>>{{top, 0},
                                                                         {top - 1, 1},
                                                                         {top - 2, 1},
                                                                         {top / 2, top / 2 + 1},
                                                                         {bottom + 1, 0},
                                                                         {bottom + 2, -1},
                                                                         {bottom + 600, -1},
                                                                         {1, bottom + 1},
                                                                         {bottom + 1, -1},
                                                                         {bottom, 0}}) {
        for (const auto& [x, y] : factors) {
            TZorvan a = Make(x, 30), b = Make(y, 30);
            a.Exponent = static_cast<int32_t>(ea);
            b.Exponent = static_cast<int32_t>(eb);
            for (int32_t p : {1, 300, 599, 600})
                ExpectSame(a, b, p, "exponents " + std::to_string(ea) + " " + std::to_string(eb));
        }
    }
}

TEST_F(MultiplyFastTest, OtherLimbBasesMatchToo) {
    const EngineStateScope restore;
    for (int32_t base : {10, 100, 1000, 10000, 100000}) {
        SetBaseVal(base);
        for (int i = 0; i < 40; ++i) {
            const int64_t n = Uniform(2, 1200);
            const std::string x = Operand(n), y = Operand(n + Uniform(-5, 5));
            const int32_t p = Precision(n);
            ExpectSame(Signed(x, Uniform(-5, 5)), Signed(y, Uniform(-5, 5)), p,
                       "base " + std::to_string(base));
        }
    }
}

}  // namespace
}  // namespace zorvan::testing
