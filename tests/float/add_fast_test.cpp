// Differential tests of the sums, differences and comparisons (lazy carries, digit shifts) against
// digit-string sums.
//
// Every case runs Add or Subtract and the oracle that adds the decimal digit strings by the rule
// of Add (tests/oracles/add_oracles.h), and compares the whole representation (every limb, Sign,
// Exponent, SigDigits), both text forms and the messages; Compare is set against the oracle's
// order of the digit strings. The operands are built limb by limb so that the carries and borrows
// the kernels resolve lazily (limb sums of base - 1 above a carry, equal limbs above a borrow)
// occur often. ZORVAN_FAST_DIFF_ROUNDS multiplies the random rounds for a longer run
// (scripts/fast-diff add); ZORVAN_TEST_SEED changes the operands.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "float/thresholds.h"
#include "float_helpers.h"
#include "oracles/add_oracles.h"
#include "support/test_support.h"
#include "support/threshold_lengths.h"

namespace zorvan::testing {
namespace {

class AddFastTest : public EngineTest {
protected:
    // s + x (or s - x) by the engine and by the digit-string oracle; `self` adds s to itself.
    void ExpectSameSum(const TZorvan& s, const TZorvan& x, bool subtract, bool self = false) {
        SCOPED_TRACE(Full(s) + (subtract ? " - " : " + ") + (self ? std::string("itself") : Full(x)));
        const auto engine = [&](TZorvan& r) {
            const TZorvan& other = self ? r : x;
            if (subtract) {
                r.Subtract(other);
            } else {
                r.Add(other);
            }
            EXPECT_TRUE(r.CheckInvariants());
        };
        const auto oracle = [&](TZorvan& r) {
            const TZorvan& other = self ? r : x;
            EXPECT_TRUE(oracles::SumByDigits(r, other, subtract ? -1 : 1));
        };
        ExpectSameRepresentationAsReference(s, engine, oracle, *recorder_);
    }
};

// How one limb of the second operand is made from the first operand's limb a.
enum class TLimbRule { Random, Complement, Carry, Equal, Borrow };

// The six digits of one limb value.
std::string SixDigits(int64_t v) {
    std::string text = std::to_string(v);
    return std::string(6 - text.size(), '0') + text;
}

// Two numbers of `limbs` whole limbs each (the top limb with `top` digits, 1..6), both with the
// given Exponent: the first random, the second formed limb by limb from the first by the rules
// drawn from `rules` (Complement: the limb sum is 999999; Carry: the sum is at least 10^6; Equal:
// the same limb; Borrow: a larger limb).
std::pair<TZorvan, TZorvan> LimbPair(std::mt19937& rng, int64_t limbs, int32_t top, int32_t exponent,
                                     const std::vector<TLimbRule>& rules) {
    std::uniform_int_distribution<int64_t> limb(0, 999999);
    std::uniform_int_distribution<size_t> pick(0, rules.size() - 1);
    std::string a;
    std::string b;
    const int64_t topLimit =
        top == 6 ? 1000000 : std::stoll("1" + std::string(static_cast<size_t>(top), '0'));
    for (int64_t i = 0; i < limbs; ++i) {
        const bool isTop = i == 0;
        const int64_t limit = isTop ? topLimit : 1000000;
        int64_t u = limb(rng) % limit;
        if (isTop && u < limit / 10) u += limit / 10;  // no leading zero
        int64_t v = limb(rng) % limit;
        switch (rules[pick(rng)]) {
            case TLimbRule::Random:
                break;
            case TLimbRule::Complement:
                v = limit - 1 - u;
                break;
            case TLimbRule::Carry:
                if (u < limit / 2) u += limit / 2;
                v = limit - 1 - limb(rng) % (limit - u);  // v >= u, so u + v >= 2u >= limit
                break;
            case TLimbRule::Equal:
                v = u;
                break;
            case TLimbRule::Borrow:
                if (u == limit - 1) --u;
                v = u + 1 + limb(rng) % (limit - 1 - u);
                break;
        }
        if (isTop && v < limit / 10) v = limit / 10 + v % (limit - limit / 10);
        const auto digits = [&](int64_t w) { return isTop ? std::to_string(w) : SixDigits(w); };
        a += digits(u);
        b += digits(v);
    }
    const auto make = [exponent](const std::string& text) {
        TZorvan z(static_cast<int32_t>(text.size()));
        z.Assign(text);
        z.Exponent = exponent;
        return z;
    };
    return {make(a), make(b)};
}

TZorvan Negated(TZorvan z) {
    z.ChangeSign();
    return z;
}

// Lengths around the four-limb blocks of the kernels and up to 2000 digits.
const std::vector<int64_t>& LimbCounts() {
    static const std::vector<int64_t> counts = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 16, 17, 50, 167, 334};
    return counts;
}

TEST_F(AddFastTest, SameLengthOperandsWithLazyCarriesAndBorrows) {
    std::mt19937 rng(TestSeed(5150));
    const std::vector<std::vector<TLimbRule>> ruleSets = {
        {TLimbRule::Random},
        {TLimbRule::Complement, TLimbRule::Carry},
        {TLimbRule::Complement, TLimbRule::Complement, TLimbRule::Carry, TLimbRule::Random},
        {TLimbRule::Equal, TLimbRule::Borrow},
        {TLimbRule::Equal, TLimbRule::Equal, TLimbRule::Borrow, TLimbRule::Random},
        {TLimbRule::Complement},
        {TLimbRule::Equal},
    };
    for (int32_t round = 0; round < FastDiffRounds(1); ++round) {
        for (const int64_t limbs : LimbCounts()) {
            for (const auto& rules : ruleSets) {
                for (const int32_t top : {1, 3, 6}) {
                    const auto [a, b] = LimbPair(rng, limbs, top, 1 + round % 5, rules);
                    for (const bool subtract : {false, true}) {
                        ExpectSameSum(a, b, subtract);
                        ExpectSameSum(b, a, subtract);
                        ExpectSameSum(Negated(a), b, subtract);
                        ExpectSameSum(a, Negated(b), subtract);
                    }
                    ExpectSameSum(a, a, false, true);
                    ExpectSameSum(a, a, true, true);
                    ExpectSameSum(a, a, true);
                }
            }
        }
    }
    EXPECT_TRUE(Messages().empty());
}

// Points whole limbs apart (the lazy kernels on part of the limbs) and a few digits apart (the
// digit-shift kernel first), the receiver or the argument further left.
TEST_F(AddFastTest, OperandsWhosePointsDiffer) {
    std::mt19937 rng(TestSeed(6061));
    std::uniform_int_distribution<int32_t> coin(0, 1);
    for (int32_t round = 0; round < FastDiffRounds(1); ++round) {
        for (const int64_t digits : {2, 6, 7, 12, 25, 36, 100, 601, 1000, 2000}) {
            for (const int64_t otherDigits : {digits, digits / 2 + 1, digits + 13}) {
                for (const int32_t shift : {0, 6, -6, 12, -18, 30, 1, -5, 7}) {
                    const TZorvan a = RandomNumber(rng, digits, 3, coin(rng) == 1);
                    const TZorvan b = RandomNumber(rng, otherDigits, 3 + shift, coin(rng) == 1);
                    for (const bool subtract : {false, true}) {
                        ExpectSameSum(a, b, subtract);
                        ExpectSameSum(b, a, subtract);
                    }
                }
            }
        }
    }
    EXPECT_TRUE(Messages().empty());
}

// All nines against one unit of the last digit and its neighbours: carries and borrows that run
// through every limb, cancellation down to one digit, and sums next to powers of ten.
TEST_F(AddFastTest, CarriesAndBorrowsThroughEveryLimb) {
    for (const int64_t digits : {1, 5, 6, 7, 24, 25, 29, 30, 31, 300, 2000}) {
        TZorvan nines = Make(std::string(static_cast<size_t>(digits), '9'), static_cast<int32_t>(digits));
        nines.Exponent = 1;
        const std::string lastUnit = "1e" + std::to_string(1 - digits);
        const std::string tens =
            "1" + std::string(static_cast<size_t>(digits), '0') + "e" + std::to_string(1 - digits);
        for (const std::string& text :
             {lastUnit, "-" + lastUnit, std::string("1"), std::string("10"), tens,
              "2" + std::string(static_cast<size_t>(digits), '0') + "1e-" + std::to_string(digits)}) {
            const TZorvan x = Make(text, static_cast<int32_t>(digits));
            for (const bool subtract : {false, true}) {
                ExpectSameSum(nines, x, subtract);
                ExpectSameSum(x, nines, subtract);
            }
        }
    }
    EXPECT_TRUE(Messages().empty());
}

// The number 0.`digits` * 10^exponent (leading zeros allowed) read with SigDigits `sig`.
TZorvan FromDigits(const std::string& digits, int64_t exponent, int64_t sig) {
    return Make("0." + digits + "e" + std::to_string(exponent), static_cast<int32_t>(sig));
}

// Each digit d turned into 9 - d.
std::string Complement(std::string digits) {
    for (char& c : digits) c = static_cast<char>('9' - c + '0');
    return digits;
}

// The digits with the last one raised by one (it is below 9).
std::string LastDigitUp(std::string digits) {
    ++digits.back();
    return digits;
}

// Points k = 1 .. 5 digits (plus whole limbs) apart, both operands in either role, and the second
// operand built from the first one's digits as they lie after the shift: their complement (the sum
// is all nines over the overlap; one more unit carries through every limb across the shifted
// boundary), the same digits (the difference cancels the overlap; one more unit borrows through
// every limb), and random digits of very different lengths or lying wholly below the first
// operand's last limb.
TEST_F(AddFastTest, PointsADigitShiftApart) {
    std::mt19937 rng(TestSeed(7272));
    std::uniform_int_distribution<int> digit(0, 9);
    const auto randomDigits = [&](int64_t n) {
        std::string text;
        for (int64_t i = 0; i < n; ++i) text += static_cast<char>('0' + digit(rng));
        return text;
    };
    const std::vector<int64_t> shifts = {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 13, 17, 23, 29, 601, 605};
    for (int32_t round = 0; round < FastDiffRounds(1); ++round) {
        for (const int64_t n : {1, 2, 5, 6, 7, 12, 13, 24, 25, 31, 50, 97, 300, 1001, 2000}) {
            for (const int64_t k : shifts) {
                // The first operand's digits, the first non-zero and the last one in 1 .. 8.
                std::string digits =
                    std::string(1, static_cast<char>('1' + digit(rng) % 9)) + randomDigits(n - 1);
                digits.back() = static_cast<char>('1' + digit(rng) % 8);
                const int64_t exponent = 1 + static_cast<int64_t>(digit(rng)) - 4;
                const int64_t sig = n + k + 40;
                const TZorvan a = FromDigits(digits, exponent, sig);
                const std::string below = std::string(static_cast<size_t>(k), '0');
                std::vector<std::string> partners;
                if (k < n) {
                    const std::string tail = digits.substr(static_cast<size_t>(k));
                    partners = {Complement(tail), LastDigitUp(Complement(tail)), tail, LastDigitUp(tail)};
                }
                for (const int64_t m : {int64_t{1}, int64_t{3}, n / 3 + 1, n, n + 13, int64_t{2000}}) {
                    partners.push_back(std::string(1, static_cast<char>('1' + digit(rng) % 9)) +
                                       randomDigits(m - 1));
                }
                // Wholly below the first operand's last digit, next to it or a limb and more away.
                partners.push_back(std::string(static_cast<size_t>(n - std::min(n, k)), '0') +
                                   randomDigits(7));
                partners.push_back(std::string(static_cast<size_t>(n + 6 - std::min(n, k)), '0') + "5" +
                                   randomDigits(3));
                for (const std::string& partner : partners) {
                    const TZorvan b =
                        FromDigits(below + partner, exponent, sig + static_cast<int64_t>(partner.size()));
                    for (const bool subtract : {false, true}) {
                        ExpectSameSum(a, b, subtract);
                        ExpectSameSum(b, a, subtract);
                        ExpectSameSum(Negated(a), b, subtract);
                        ExpectSameSum(b, Negated(a), subtract);
                    }
                }
            }
        }
    }
    EXPECT_TRUE(Messages().empty());
}

// x.Compare(y) and y.Compare(x) against the order of the digit strings.
void ExpectSameOrder(const TZorvan& x, const TZorvan& y) {
    SCOPED_TRACE(Full(x) + " against " + Full(y));
    EXPECT_EQ(x.Compare(y), oracles::CompareByDigits(x, y));
    EXPECT_EQ(y.Compare(x), oracles::CompareByDigits(y, x));
}

// Digits at which a base-1000000 Compare of shifted limbs moves from limb-by-limb to blocks, and
// the end of the first block.
constexpr int64_t kLimbwiseDigits = 6 * static_cast<int64_t>(kCompareLimbwiseTopLimbs);
constexpr int64_t kFirstBlockDigits = 6 * static_cast<int64_t>(kCompareLimbwiseTopLimbs + kCompareBlockLimbs);

// Mantissas whose top limbs hold different digit counts: the same leading digits with the first
// difference near the top, past the limbs compared one by one, at every place of a block of the
// shifted limbs and in the last digit; one operand the other's digits followed by zeros or by
// further digits.
TEST_F(AddFastTest, CompareOfOperandsWithTopLimbsOfDifferentLengths) {
    std::mt19937 rng(TestSeed(9393));
    std::uniform_int_distribution<int> digit(0, 9);
    std::vector<int64_t> lengths = LengthsAround({kLimbwiseDigits, kFirstBlockDigits}, 7);
    lengths.insert(lengths.end(), {1, 2, 5, 6, 7, 13, 300, 1000, 2000});
    for (const int64_t n : lengths) {
        std::string digits(1, static_cast<char>('1' + digit(rng) % 9));
        for (int64_t i = 1; i < n; ++i) digits += static_cast<char>('0' + digit(rng));
        const TZorvan a = FromDigits(digits, 2, n + 20);
        for (const int64_t extra : {1, 2, 3, 4, 5, 6, 7, 11, 13}) {
            std::vector<std::string> others = {
                digits + std::string(static_cast<size_t>(extra), '0'),
                digits + std::string(static_cast<size_t>(extra - 1), '0') + "1"};
            std::string tail;
            for (int64_t i = 0; i < extra; ++i) tail += static_cast<char>('0' + digit(rng));
            others.push_back(digits + tail);
            // The first difference at digit `place`: one up or one down there, random digits after.
            for (const int64_t place :
                 {int64_t{0}, int64_t{1}, kLimbwiseDigits - 1, kLimbwiseDigits, kLimbwiseDigits + 1, n / 2,
                  n - 2, n - 1, kLimbwiseDigits + 3, kFirstBlockDigits + 5}) {
                if (place < 0 || place >= n) continue;
                std::string changed = digits + tail;
                const auto at = static_cast<size_t>(place);
                changed[at] = changed[at] == '9' ? '8' : static_cast<char>(changed[at] + 1);
                if (place == 0 && changed[0] == '0') changed[0] = '1';
                others.push_back(changed);
            }
            for (const std::string& other : others) {
                const TZorvan b = FromDigits(other, 2, static_cast<int64_t>(other.size()) + 20);
                ExpectSameOrder(a, b);
                ExpectSameOrder(Negated(a), Negated(b));
            }
        }
    }
    EXPECT_TRUE(Messages().empty());
}

// The smaller limb bases, whose digit shifts take one shifting pass and whose comparisons go limb
// by limb: sums, differences and orders of operands a few digits and whole limbs apart.
TEST_F(AddFastTest, OtherLimbBasesMatchTheDigitSums) {
    const EngineStateScope restore;
    std::mt19937 rng(TestSeed(4242));
    std::uniform_int_distribution<int32_t> coin(0, 1);
    std::uniform_int_distribution<int32_t> shift(-13, 13);
    std::uniform_int_distribution<int64_t> length(1, 300);
    for (const int32_t base : {10, 100, 1000, 10000, 100000}) {
        SetBaseVal(base);
        SCOPED_TRACE("base " + std::to_string(base));
        for (int32_t i = 0; i < FastDiffRounds(200); ++i) {
            const int64_t n = length(rng);
            const TZorvan a = RandomNumber(rng, n, 3, coin(rng) == 1);
            const TZorvan b =
                RandomNumber(rng, coin(rng) == 1 ? n : length(rng), 3 + shift(rng), coin(rng) == 1);
            ASSERT_EQ(a.Mantissa.Base, base);
            for (const bool subtract : {false, true}) {
                ExpectSameSum(a, b, subtract);
                ExpectSameSum(b, a, subtract);
            }
            ExpectSameSum(a, a, true, true);
            ExpectSameOrder(a, b);
            // The same digits with one more at the end: the top limbs differ in length.
            TZorvan positive(a);
            if (positive.Mantissa.Sign < 0) positive.ChangeSign();
            TZorvan longer = Make(Digits(positive) + std::to_string(coin(rng)), static_cast<int32_t>(n + 1));
            longer.Exponent = a.Exponent;
            ExpectSameOrder(positive, longer);
            ExpectSameOrder(Negated(positive), Negated(longer));
        }
    }
    EXPECT_TRUE(Messages().empty());
}

}  // namespace
}  // namespace zorvan::testing
