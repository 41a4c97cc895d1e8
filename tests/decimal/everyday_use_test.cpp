// zorvan::Decimal in everyday C++: mixed with integers, in containers, to double and int64, streams, hashing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "test_support.h"
#include "zorvan/decimal.h"

namespace zorvan {
namespace {

// What the type system offers: integers convert implicitly, binary floating point not at all.
static_assert(std::is_convertible_v<int, Decimal>);
// The widest unsigned type is checked as well as int, so values above the int64_t maximum convert
// without a cast too.
static_assert(std::is_convertible_v<unsigned long long, Decimal>);
// Constructibility is the stricter question: it rules out even an explicit Decimal(0.1), where
// is_convertible would rule out only the implicit form.
static_assert(!std::is_constructible_v<Decimal, double>);
static_assert(!std::is_constructible_v<Decimal, float>);
static_assert(!std::is_constructible_v<Decimal, long double>);
// Only the implicit conversion is refused for text; the tests below name the type, as in
// Decimal("1.5").
static_assert(!std::is_convertible_v<const char*, Decimal>);

// An integer power or order takes every integer type; a binary floating-point one is refused
// instead of being cut to an integer.
template <class T>
concept PowWith = requires(const Decimal& x, T n) {
    // The concept holds only when both calls compile, with and without the third argument, so a
    // positive assert covers the two forms at once.
    pow(x, n);
    pow(x, n, 10);
};
template <class T>
concept RootWith = requires(const Decimal& x, T n) {
    root(x, n);
    root(x, n, 10);
};
// Decimal is an accepted exponent as well, which the pow(2, x) row below uses with x = 1.5.
static_assert(PowWith<int> && PowWith<long> && PowWith<unsigned> && PowWith<short> && PowWith<Decimal>);
static_assert(!PowWith<double> && !PowWith<float> && !PowWith<long double>);
static_assert(RootWith<int> && RootWith<long> && !RootWith<double> && !RootWith<float>);

TEST(DecimalEverydayTest, MixesWithIntegersOnEitherSide) {
    const Decimal x("1.5");
    // Copy-initialization from an int works only through the implicit conversion asserted above.
    const Decimal y = 5;
    struct Row {
        Decimal got;
        const char* want;
    };
    // An operator that does not take the mix stops the build; a wrong value shows in the text
    // comparison. 3L and 3u send a long and an unsigned through pow and root. std::max and
    // std::min need two arguments of one type, so -3 is wrapped there. The result of pow(2, x) has
    // 34 significant digits.
    const Row rows[] = {
        {x * 2, "3"},
        {2 + x, "3.5"},
        {x - 2, "-0.5"},
        {1 / Decimal(8), "0.125"},
        {y / 4, "1.25"},
        {pow(x, 2), "2.25"},
        {pow(2, x), "2.828427124746190097603377448419396"},
        {pow(x, 3L), "3.375"},
        {root(Decimal(27), 3u), "3"},
        {abs(-x), "1.5"},
        {std::max(x, y), "5"},
        {std::min(x, Decimal(-3)), "-3"},
        {-Decimal(0), "0"},
        {Decimal("-0"), "0"},
    };
    for (const Row& row : rows) EXPECT_EQ(row.got.to_string(), row.want);
    EXPECT_TRUE(Decimal("0.00") == 0);
    EXPECT_FALSE(x == 0);
    // The integer stands on the right and on the left in turn, so the comparisons must work from
    // either side.
    EXPECT_TRUE(x > 1 && 1 < x && x <= 2 && 2 >= x && x != 1);
    EXPECT_EQ((-Decimal(0)).sign(), 0);
}

TEST(DecimalEverydayTest, SortsKeysMapsAndMovesInContainers) {
    std::vector<Decimal> v;
    // emplace_back constructs each element explicitly from the text; push_back(t) would need the
    // implicit conversion that is refused above.
    for (const char* t : {"3", "-1", "2.50", "0.1", "-1.0", "25e-1"}) v.emplace_back(t);
    std::sort(v.begin(), v.end());
    std::string sorted;
    // to_string drops trailing zeros, so "-1" and "-1.0" print alike, as do "2.50" and "25e-1".
    // The result therefore does not depend on the order in which std::sort leaves equal elements.
    for (const Decimal& d : v) sorted += d.to_string() + ' ';
    EXPECT_EQ(sorted, "-1 -1 0.1 2.5 2.5 3 ");

    std::map<Decimal, int> byValue;
    byValue[Decimal("1.0")] = 1;
    byValue[Decimal("1.00")] = 2;
    // The three keys compare equal and share one entry: it is set to 1, overwritten with 2, then
    // raised by 10 to 12.
    byValue[Decimal(1)] += 10;
    ASSERT_EQ(byValue.size(), 1u);
    EXPECT_EQ(byValue.begin()->second, 12);

    // Growth moves: a vector only moves elements whose move cannot throw.
    static_assert(std::is_nothrow_move_constructible_v<Decimal>);
    // Inserting or erasing in the middle of a vector also assigns elements, so move assignment is
    // held to the same rule.
    static_assert(std::is_nothrow_move_assignable_v<Decimal>);
    std::vector<Decimal> grown;
    // Without reserve the vector reallocates several times on the way to 100 elements; the first
    // and last are checked afterwards to see that their values came through.
    for (int i = 0; i < 100; ++i) grown.push_back(Decimal(i) / 7);
    EXPECT_EQ(grown[0], 0);
    EXPECT_EQ(grown[99].to_string(), "14.14285714285714285714285714285714");
}

TEST(DecimalEverydayTest, ConvertsToTheNearestDouble) {
    // 1 + 2^-53 is a tie between 1 and the next double; a nonzero digit far behind it breaks it.
    const std::string tie = "1.00000000000000011102230246251565404236316680908203125";
    // The deciding 1 comes after 900 zeros, so a conversion that looked at only the leading digits
    // would see the tie and give 1.0.
    const std::string pastTie = tie + std::string(900, '0') + "1";
    struct Row {
        std::string text;
        double want;
    };
    // The limits are judged by the nearest double. 1.7976931348623157e308 rounds down to the
    // maximum, while 1.7976931348623159e308 lies past the halfway point to 2^1024 and becomes
    // infinity. 2e-324 is less than half of the smallest subnormal, about 4.94e-324, and becomes
    // zero.
    const Row rows[] = {
        {"0", 0.0},
        {"0.1", 0x1.999999999999ap-4},
        {"-2.5", -2.5},
        {"9007199254740993", 9007199254740992.0},  // 2^53 + 1: a tie, to even
        {tie, 1.0},
        {pastTie, 0x1.0000000000001p+0},
        {"1.7976931348623157e308", std::numeric_limits<double>::max()},
        {"1.7976931348623159e308", std::numeric_limits<double>::infinity()},
        {"-1e400", -std::numeric_limits<double>::infinity()},
        {"4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
        {"2e-324", 0.0},
        {"-1e-400", -0.0},
        {"1e2147483000", std::numeric_limits<double>::infinity()},
        {"1e-2147483000", 0.0},
    };
    for (const Row& row : rows) {
        const double got = Decimal(row.text).to_double();
        EXPECT_EQ(got, row.want) << row.text.substr(0, 40);
        // 0.0 and -0.0 compare equal, so the sign bit needs its own check: "-1e-400" must keep its
        // minus when it shrinks to zero.
        EXPECT_EQ(std::signbit(got), std::signbit(row.want)) << row.text.substr(0, 40);
    }
}

TEST(DecimalEverydayTest, ConvertsToInt64TowardZero) {
    struct Row {
        const char* text;
        std::optional<int64_t> want;  // nullopt: RangeError
    };
    // The range applies to the value after its fraction is cut: 9223372036854775807.9 still fits,
    // 9223372036854775808 does not. The number of digits is no limit either: the 23 digits with
    // e-5 stand for 123456789012345678.90123.
    const Row rows[] = {
        {"0", 0},
        {"2.7", 2},
        {"-2.7", -2},
        {"0.999", 0},
        {"-1e-5", 0},
        {"1e18", 1000000000000000000},
        {"12345678901234567890123e-5", 123456789012345678},
        {"9223372036854775807.9", std::numeric_limits<int64_t>::max()},
        {"-9223372036854775808.9", std::numeric_limits<int64_t>::min()},
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775809", std::nullopt},
        {"1e19", std::nullopt},
        {"1e2000", std::nullopt},
    };
    for (const Row& row : rows) {
        const Decimal x(row.text);
        // This asks whether a result is expected at all, so a wanted 0 still takes this branch.
        if (row.want) {
            EXPECT_EQ(x.to_int64(), *row.want) << row.text;
        } else {
            // A try block instead of EXPECT_THROW, because the message is compared as well as the
            // type.
            try {
                static_cast<void>(x.to_int64());
                ADD_FAILURE() << row.text << " converted";
            } catch (const RangeError& e) {
                EXPECT_STREQ(e.what(), "Number out of range for a 64-bit integer") << row.text;
            }
        }
    }
    // The magnitude of the minimum, 2^63, does not fit in int64_t, so this is the value where a
    // plain negation on the way in or out would overflow.
    EXPECT_EQ(Decimal(std::numeric_limits<int64_t>::min()).to_int64(), std::numeric_limits<int64_t>::min());
}

TEST(DecimalEverydayTest, ReadsFromAStreamLikeANumber) {
    struct Row {
        const char* input;
        const char* want;  // nullptr: failbit, the target unchanged
        const char* rest;  // what the stream still holds
    };
    // Blanks after the digits belong to the number only if an exponent follows: "1  e5 rest" reads
    // 100000, while "12   34" stops at 12 and leaves all three spaces. With a tab in the run, "2
    // \t e5" stops at 2 and the whole run stays in the stream.
    const Row rows[] = {
        {"  1.5 E -3 rest", "0.0015", " rest"},
        {"1.5e+3,2", "1500", ",2"},
        {"-0.50", "-0.5", ""},
        {"12 34", "12", " 34"},
        {"7 x", "7", " x"},
        {"12   34", "12", "   34"},
        {"1  e5 rest", "100000", " rest"},
        {"2 \t e5", "2", " \t e5"},
        {"1.0 E 1000", "1.0 E 1000", ""},
        {"abc", nullptr, "abc"},
        {"1e", nullptr, ""},
        {"--1", nullptr, ""},
        {"1e99999999999", nullptr, ""},
    };
    for (const Row& row : rows) {
        std::istringstream in(row.input);
        // No row reads as 42, so finding it afterwards shows that a failed read left the target
        // alone.
        Decimal x(42);
        in >> x;
        if (row.want) {
            EXPECT_FALSE(in.fail()) << row.input;
            EXPECT_EQ(x.to_string(), row.want) << row.input;
        } else {
            EXPECT_TRUE(in.fail()) << row.input;
            EXPECT_EQ(x, 42) << row.input;
        }
        in.clear();
        // istreambuf_iterator takes characters straight from the buffer and skips no whitespace,
        // so leading blanks in the rest are compared too.
        std::string rest(std::istreambuf_iterator<char>(in), {});
        EXPECT_EQ(rest, row.rest) << row.input;
    }
    // What << writes, >> reads back, in both forms.
    std::stringstream io;
    const Decimal big("-1.25e1000"), small("3.5e-7");
    io << big << ' ' << small;
    Decimal a, b;
    // The exponent form contains blanks itself, as the "1.0 E 1000" row shows, so the first read
    // must not take the separator before the second number for part of an exponent.
    io >> a >> b;
    EXPECT_EQ(a, big);
    EXPECT_EQ(b, small);
}

// A whole text reads to the same number, or fails, through the constructor and through >>: any
// run of blanks may stand on either side of the exponent mark in both.
TEST(DecimalEverydayTest, ReadsTheSameTextsAsTheConstructor) {
    const char* texts[] = {
        "1e5",      "1 e5",    "1e 5", "1e  5", "1  e5",     "1   E   -5", "-2.5  e  +3",
        "1.5 E -3", "1e  --5", "1  e", "1e  ",  "1 e 5 e 3", "  ",         "1e  x",
    };
    // The table holds no expected results: the constructor decides whether a text is a number, and
    // the stream has to agree.
    for (const char* text : texts) {
        std::optional<Decimal> constructed;
        try {
            constructed = Decimal(text);
        } catch (const ParseError&) {
        }
        std::istringstream in(text);
        Decimal streamed(42);
        in >> streamed;
        if (constructed) {
            EXPECT_FALSE(in.fail()) << text;
            EXPECT_EQ(streamed.to_string(), constructed->to_string()) << text;
            // Success is not enough: the read must also have reached the end of the text, leaving
            // nothing behind.
            EXPECT_TRUE(in.eof()) << text;
        } else {
            EXPECT_TRUE(in.fail()) << text;
            EXPECT_EQ(streamed, 42) << text;
        }
    }
}

TEST(DecimalEverydayTest, HashesByValue) {
    const std::hash<Decimal> hash;
    const std::vector<std::vector<const char*>> equalGroups = {
        {"2", "2.0", "2.000", "0.2e1", "200e-2"},
        {"-0.5", "-.50", "-5e-1"},
        {"0", "0.000", "-0", "0e7"},
        {"123456789012345678901234567890", "1234567890123456789012345678900e-1"},
    };
    std::unordered_set<Decimal> distinct;
    for (const auto& group : equalGroups) {
        for (const char* t : group) {
            // Unordered containers rely on equal keys having equal hashes, so each spelling must
            // hash like the first of its group.
            EXPECT_EQ(hash(Decimal(t)), hash(Decimal(group[0]))) << t;
            distinct.insert(Decimal(t));
        }
    }
    EXPECT_EQ(distinct.size(), equalGroups.size());
    std::unordered_map<Decimal, int> counts;
    // "2" and "2.00" share a counter, while "20", "0.2" and "-2" differ from them only in scale or
    // sign: four keys, with 2 counted twice.
    for (const char* t : {"2", "20", "0.2", "-2", "2.00"}) ++counts[Decimal(t)];
    EXPECT_EQ(counts.size(), 4u);
    EXPECT_EQ(counts[Decimal(2)], 2);
}

TEST(DecimalEverydayTest, WritesThroughTheStreamWidthButNotItsPrecision) {
    std::ostringstream out;
    // The width applies to the next item only: "1.25" gets four stars to reach 8, and the '|'
    // after it gets none. The precision of 3 does not shorten 3.14159.
    out << std::setw(8) << std::setfill('*') << Decimal("1.25") << '|' << std::setprecision(3)
        << Decimal("3.14159");
    EXPECT_EQ(out.str(), "****1.25|3.14159");
}

}  // namespace
}  // namespace zorvan
