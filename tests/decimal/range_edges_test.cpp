// zorvan::Decimal results that are representable though a step on the way leaves the exponent range.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "test_support.h"
#include "zorvan/decimal.h"

namespace zorvan {
namespace {

// x^y with |y ln x| far below every digit the result shows is 1, even where y ln x itself lies
// below the exponent range.
TEST(DecimalRangeEdgesTest, PowerOfATinyExponentIsOne) {
    struct Case {
        const char* x;
        const char* y;
        int32_t digits;
    };
    const Case cases[] = {
        {"0.69314718055994530941723212145817656807550013436025525", "1.1e-2147483649", 53},
        {"2", "-1e-2147483649", 5},
        {"1e-2147483648", "3e-2147483640", 1},
        {"9.9e2147483646", "-7e-2147483645", 34},
        {"0.5", "1e-40", 34},  // y ln x inside the range: the ordinary path
    };
    for (const Case& c : cases) {
        try {
            EXPECT_EQ(pow(Decimal(c.x), Decimal(c.y), c.digits).to_string(), "1") << c.x << " ^ " << c.y;
        } catch (const RangeError& e) {
            ADD_FAILURE() << c.x << " ^ " << c.y << ": " << e.what();
        }
    }
    // The true power lies just off 1: at 41 digits 2^(1e-40) shows it.
    EXPECT_EQ(pow(Decimal(2), Decimal("1e-40"), 41).to_string(),
              "1.0000000000000000000000000000000000000001");
}

// A root of high order near the bottom of the range: the check of the cut digits compares the
// radicand with a candidate's power, whose difference lies below the exponent range.
TEST(DecimalRangeEdgesTest, RootOfHighOrderNearTheBottom) {
    struct Case {
        const char* x;
        int32_t n;
        int32_t digits;
        const char* want;  // mpmath, rounded half away from zero
    };
    const Case cases[] = {
        {"7.21e-2147483647", 2147483647, 13, "0.100000000092"},
        {"7.21e-2147483647", 2147483647, 58, "0.1000000000919899415748833441413692059646028245129488505041"},
        {"-3.3e-2147483640", 2147483647, 41, "-0.10000000080615366796371645571723396496274"},
        {"4.4e-2147483600", 2147483645, 58, "0.1000000048940040378004746281556821906891404454025848367825"},
    };
    for (const Case& c : cases) {
        try {
            EXPECT_EQ(root(Decimal(c.x), c.n, c.digits).to_string(), c.want) << c.x << " " << c.n;
        } catch (const RangeError& e) {
            ADD_FAILURE() << c.x << " " << c.n << " " << c.digits << ": " << e.what();
        }
    }
}

}  // namespace
}  // namespace zorvan
