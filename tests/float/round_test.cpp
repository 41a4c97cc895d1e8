// Tests of TZorvan RoundToPrec, Trunc, Floor, Ceiling, Round and IncLastDigit: edge cases, the
// exponent range, and reference results computed with mpmath (tests/data/gen_add_round.py).
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "float/add_signed.h"
#include "float/constants.h"
#include "float/messages.h"
#include "float_helpers.h"
#include "support/test_support.h"

namespace zorvan::testing {
namespace {

// Checks the rounding operations of TZorvan through tables of decimal texts. A row is read into a
// number, its operation is looked up by name in one shared map and run with the row's argument,
// and the outcome is compared as Normal text, Scientific text or raw limbs. The shown messages are
// checked as well: a successful call must add none, while a refused call must add exactly one and
// leave the number unchanged. Messages accumulate in the recorder, so a test that expects one
// clears the recorder before each case.
constexpr int32_t kMaxInt = std::numeric_limits<int32_t>::max();
constexpr int32_t kMinInt = std::numeric_limits<int32_t>::min();
const std::string kRange(kMsgExponentRange);

using Operation = std::function<void(TZorvan&, int32_t)>;

// The map is built on the first call and shared afterwards. Callers use at(), so an operation name
// missing here throws instead of silently running nothing. The integer means a count of digits for
// "prec" and a decimal position for the other four.
const std::map<std::string, Operation>& Operations() {
    static const std::map<std::string, Operation> ops = {
        {"prec", [](TZorvan& z, int32_t n) { z.RoundToPrec(n); }},
        {"trunc", [](TZorvan& z, int32_t a) { z.Trunc(a); }},
        {"floor", [](TZorvan& z, int32_t a) { z.Floor(a); }},
        {"ceil", [](TZorvan& z, int32_t a) { z.Ceiling(a); }},
        {"round", [](TZorvan& z, int32_t a) { z.Round(a); }},
    };
    return ops;
}

// Stricter than comparing texts, which drop trailing zeros: 2.50 and 2.5 both show as 2.5 E 0, yet
// their limbs are 250 and 25. A refused operation has to pass this check, so it may not even
// normalise the number.
bool SameRepresentation(const TZorvan& a, const TZorvan& b) {
    return a.Mantissa.fDigits == b.Mantissa.fDigits && a.Mantissa.Sign == b.Mantissa.Sign &&
           a.Exponent == b.Exponent && a.SigDigits == b.SigDigits;
}

class RoundTest : public EngineTest {};

// One row: x is read with SigDigits sig, then op runs with arg. For a position, positive counts
// places after the point and negative counts places before it, so truncating 123.456 at 2 gives
// 123.45 and at -1 gives 120.
struct Case {
    const char* op;
    const char* x;
    int32_t sig;
    int32_t arg;
    const char* normal;
    const char* scientific;
};

TEST_F(RoundTest, EdgeCases) {
    const std::vector<Case> cases = {
        {"prec", "123456789", 16, 4, "123500000", "1.235 E 8"},
        {"prec", "9.9996", 16, 4, "10.0", "1.0 E 1"},  // mantissa 10000: one digit more kept
        {"prec", "999999.5", 16, 6, "1000000", "1.0 E 6"},
        {"prec", "0.125", 16, 2, "0.13", "1.3 E -1"},
        {"prec", "-0.125", 16, 2, "-0.13", "-1.3 E -1"},
        {"prec", "0.1249", 16, 2, "0.12", "1.2 E -1"},
        {"prec", "1234567.4999999", 16, 7, "1234567", "1.234567 E 6"},
        {"prec", "-999999999999.5", 16, 12, "-1000000000000", "-1.0 E 12"},
        {"trunc", "123.456", 16, 2, "123.45", "1.2345 E 2"},
        {"trunc", "123.456", 16, 0, "123", "1.23 E 2"},
        {"trunc", "123.456", 16, -1, "120", "1.2 E 2"},
        {"trunc", "123.456", 16, -3, "0", "0.0 E 0"},
        {"trunc", "123.456", 16, 5, "123.456", "1.23456 E 2"},
        {"trunc", "-123.456", 16, 1, "-123.4", "-1.234 E 2"},
        {"floor", "-123.456", 16, 1, "-123.5", "-1.235 E 2"},
        {"floor", "123.456", 16, 1, "123.4", "1.234 E 2"},
        {"floor", "-123.45", 16, 2, "-123.45", "-1.2345 E 2"},
        {"floor", "-0.00123", 16, 2, "-0.01", "-1.0 E -2"},
        {"floor", "0.00123", 16, 2, "0", "0.0 E 0"},
        {"floor", "-999.9991", 16, 3, "-1000.0", "-1.0 E 3"},
        {"ceil", "123.451", 16, 2, "123.46", "1.2346 E 2"},
        {"ceil", "-123.456", 16, 1, "-123.4", "-1.234 E 2"},
        {"ceil", "0.00123", 16, 2, "0.01", "1.0 E -2"},
        {"ceil", "-0.00123", 16, 2, "0", "0.0 E 0"},
        {"ceil", "123.4560000000001", 16, 3, "123.457", "1.23457 E 2"},  // non-zero far down
        {"ceil", "123.4560000000000", 16, 3, "123.456", "1.23456 E 2"},  // only zeros dropped
        {"round", "2.5", 16, 0, "3", "3.0 E 0"},
        {"round", "-2.5", 16, 0, "-3", "-3.0 E 0"},
        {"round", "0.004", 16, 2, "0", "0.0 E 0"},
        {"round", "0.005", 16, 2, "0.01", "1.0 E -2"},
        {"round", "125", 16, -1, "130", "1.3 E 2"},
        {"round", "0.996", 16, 2, "1.0", "1.0 E 0"},
        {"round", "0", 16, 3, "0.0", "0.0 E 0"},
        // the half lies below the number's precision, so the addition leaves it out
        {"round", "123.5", 2, 0, "****", "1.23 E 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.op) + "(" + std::to_string(c.arg) + ") of " + c.x);
        TZorvan z = Make(c.x, c.sig);
        Operations().at(c.op)(z, c.arg);
        EXPECT_EQ(Normal(z), c.normal);
        EXPECT_EQ(Scientific(z), c.scientific);
        EXPECT_TRUE(z.CheckInvariants());
    }
    EXPECT_TRUE(Messages().empty());
}

// Looks at the limbs, because both carries print like ordinary powers of ten. 9.9996 is cut to
// 9999 and counted up to 10000, five digits, with Exponent going from 1 to 2. 999999.5 is cut to
// 999999, a completely full limb, which becomes 100000 with Exponent going from 6 to 7, so the
// digit count stays at six.
TEST_F(RoundTest, RoundToPrecRepresentation) {
    TZorvan a = Make("9.9996");
    a.RoundToPrec(4);
    EXPECT_EQ(a.Mantissa.fDigits, std::vector<int64_t>{10000});
    EXPECT_EQ(a.Exponent, 2);
    TZorvan b = Make("999999.5");
    b.RoundToPrec(6);
    EXPECT_EQ(b.Mantissa.fDigits, std::vector<int64_t>{100000});
    EXPECT_EQ(b.Exponent, 7);
    TZorvan zero = Make("0.000");
    zero.RoundToPrec(1);
    EXPECT_TRUE(zero.IsZero());
    // A zero has no digits to round, and its Exponent from the three fraction places must survive.
    EXPECT_EQ(zero.Exponent, -3);
}

TEST_F(RoundTest, RoundToPrecSigDigits) {
    struct SigCase {
        int32_t sig;
        int32_t n;
        int32_t expected;
    };
    // raised to n where smaller, whole, never lowered
    for (const SigCase& c : std::vector<SigCase>{
             {16, 40, 40}, {30, 2, 30}, {30, 70000, 70000}, {30, kMaxPrecision, kMaxPrecision}, {7, 7, 7}}) {
        TZorvan z = Make("2.50", c.sig);
        z.RoundToPrec(c.n);
        EXPECT_EQ(z.SigDigits, c.expected) << c.n;
    }
    TZorvan untouched = Make("2.50");
    untouched.RoundToPrec(40);
    // Asking for more digits than there are neither pads the mantissa nor strips its trailing
    // zero.
    EXPECT_EQ(untouched.Mantissa.fDigits, std::vector<int64_t>{250});
    // Without an argument the number's own SigDigits is the target, here 5, so 3.14159... rounds
    // up to 3.1416.
    TZorvan own = Make("3.14159265358979", 5);
    own.RoundToPrec();
    EXPECT_EQ(Full(own), "3.1416 E 0");
}

// Both ends of the valid range are crossed, each with its own message: below 1 the general one,
// above kMaxPrecision the one naming the limit.
TEST_F(RoundTest, PrecisionOutsideTheRangeIsRefused) {
    const std::string atMost = "Precision must be at most " + std::to_string(kMaxPrecision);
    for (int32_t n : {0, -1, kMinInt, kMaxPrecision + 1, std::numeric_limits<int32_t>::max()}) {
        recorder_->Clear();
        TZorvan z = Make("123.456", 30);
        const TZorvan before = z;
        z.RoundToPrec(n);
        EXPECT_EQ(Messages(), std::vector<std::string>{n < 1 ? std::string(kMsgPrecision) : atMost}) << n;
        EXPECT_TRUE(SameRepresentation(z, before)) << n;
        EXPECT_EQ(z.SigDigits, 30) << n;
    }
    // Its own SigDigits is a stored count: rounding to it is never refused for being large.
    recorder_->Clear();
    // The same value was refused above as an explicit argument. Taken from SigDigits it must pass,
    // and the six digits stay as they are.
    TZorvan wide = Make("123.456", std::numeric_limits<int32_t>::max());
    wide.RoundToPrec();
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Full(wide), "1.23456 E 2");
}

TEST_F(RoundTest, IncLastDigit) {
    struct IncCase {
        const char* x;
        const char* scientific;
        size_t limbs;
    };
    const std::vector<IncCase> cases = {
        {"999999999999", "1.0 E 12", 2},  // all limbs Base - 1: limbs and digits kept
        {"99999999", "1.0 E 8", 2},       // top limb 99 becomes 100
        {"-1.5", "-1.6 E 0", 1},          // away from zero
        {"1999999.999999", "2.0 E 6", 3}, {"123000000", "1.23000001 E 8", 2},
    };
    for (const IncCase& c : cases) {
        SCOPED_TRACE(c.x);
        TZorvan z = Make(c.x, 30);
        const int32_t digits = z.Mantissa.DigitCount();
        z.IncLastDigit();
        EXPECT_EQ(Scientific(z), c.scientific);
        EXPECT_EQ(z.Mantissa.fDigits.size(), c.limbs);
        EXPECT_TRUE(z.Mantissa.DigitCount() == digits || z.Mantissa.DigitCount() == digits + 1);
        EXPECT_TRUE(z.CheckInvariants());
    }
    TZorvan all = Make("999999999999");
    all.IncLastDigit();
    EXPECT_EQ(all.Mantissa.fDigits, (std::vector<int64_t>{0, 100000}));
    EXPECT_EQ(all.Exponent, 13);
}

// Positions far outside the digits: the true result where it is representable, otherwise the
// range message with the number left as it was.
TEST_F(RoundTest, PositionsAtTheEdgesOfTheExponentRange) {
    const std::vector<Case> results = {
        {"trunc", "123.456", 16, kMinInt, "0", "0.0 E 0"},
        {"trunc", "1e-2000", 16, kMaxInt, "****", "1.0 E -2000"},
        {"trunc", "-5e2147483646", 16, kMaxInt, "****", "-5.0 E 2147483646"},
        {"floor", "5e2147483646", 16, kMinInt, "0", "0.0 E 0"},
        {"ceil", "0.5", 16, -(kMaxInt - 1), "****", "1.0 E 2147483646"},
        {"floor", "-0.5e-2147483648", 16, kMaxInt, "****", "-1.0 E -2147483647"},
        {"round", "5e2147483646", 16, kMinInt, "0", "0.0 E 0"},
        {"round", "-0.5", 16, kMaxInt, "-0.5", "-5.0 E -1"},
        {"round", "0.94e2147483647", 16, -(kMaxInt - 1), "****", "9.0 E 2147483646"},
    };
    for (const Case& c : results) {
        SCOPED_TRACE(std::string(c.op) + "(" + std::to_string(c.arg) + ") of " + c.x);
        TZorvan z = Make(c.x, c.sig);
        Operations().at(c.op)(z, c.arg);
        EXPECT_EQ(Normal(z), c.normal);
        EXPECT_EQ(Scientific(z), c.scientific);
    }
    EXPECT_TRUE(Messages().empty());

    struct Refused {
        const char* op;
        const char* x;
        int32_t arg;
    };
    const std::vector<Refused> refused = {
        {"floor", "-0.5", kMinInt},      // -10^2147483648
        {"ceil", "0.5", -kMaxInt},       // 10^2147483647
        {"prec", "0.96e2147483647", 1},  // rounds up to 10^2147483647
        {"prec", "-0.9999999999999e2147483647", 7},
        {"prec", "0.99999999999999999999e2147483647", 17},  // SigDigits stays 16 as well
        {"ceil", "0.9999991e2147483647", -(kMaxInt - 6)},
        {"floor", "-0.9999999999991e2147483647", -(kMaxInt - 12)},
        {"round", "0.96e2147483647", -(kMaxInt - 1)},
    };
    for (const Refused& c : refused) {
        SCOPED_TRACE(std::string(c.op) + "(" + std::to_string(c.arg) + ") of " + c.x);
        recorder_->Clear();
        TZorvan z = Make(c.x);
        const TZorvan before = z;
        Operations().at(c.op)(z, c.arg);
        EXPECT_EQ(Messages(), std::vector<std::string>{kRange});
        EXPECT_TRUE(SameRepresentation(z, before));
    }
    recorder_->Clear();
    TZorvan nines = Make("0.999999999999e2147483647");
    const TZorvan before = nines;
    nines.IncLastDigit();
    EXPECT_EQ(Messages(), std::vector<std::string>{kRange});
    EXPECT_TRUE(SameRepresentation(nines, before));
}

// Round as its definition reads: half a unit at the position with the number's sign added
// exactly, then truncated there. Kept as the oracle of the rounding formed on the digits alone.
void RoundBySum(TZorvan& z, int32_t a) {
    const int64_t halfExponent = -int64_t{a};
    if (z.IsZero() || halfExponent > kMaxInt) {
        z.Trunc(a);
        return;
    }
    TZorvan half;
    half.AssignHalf();
    half.Exponent = static_cast<int32_t>(halfExponent);
    half.Mantissa.Sign = z.Mantissa.Sign;
    if (!AddSigned(z, half, 1)) return;
    z.Trunc(a);
}

// Every position from left of the digits to right of them, on numbers whose digits cross limb
// boundaries, carry through nines or stop at a 4 or a 5, at several SigDigits (the half below
// the precision is left out): the same texts, the same value, the same messages, and the same
// limbs wherever the position cuts into the digits.
TEST_F(RoundTest, RoundGivesWhatTheSumAndTruncationGive) {
    // Short and long, ending in 4, 5 or 9, filling whole limbs of nines, or 5 followed by zeros.
    const char* const digitStrings[] = {"5",
                                        "4",
                                        "9",
                                        "15",
                                        "95",
                                        "449",
                                        "45",
                                        "999999",
                                        "9999995",
                                        "99999949",
                                        "1000005",
                                        "123456789012",
                                        "9999999999995",
                                        "5000000000000",
                                        "499999999999999999",
                                        "31415926535897932384"};
    const std::vector<int32_t> exponents = {-8, -1, 0, 1, 2, 5, 6, 7, 12, 13, 19, 25};
    for (int32_t sig : {2, 6, 16, 30, kMaxInt}) {
        for (const std::string digits : digitStrings) {
            for (int32_t e : exponents) {
                for (const char* sign : {"", "-"}) {
                    const std::string x = std::string(sign) + "0." + digits + "e" + std::to_string(e);
                    const int32_t length = static_cast<int32_t>(digits.size());
                    for (int32_t a = -e - 2; a <= length - e + 8; ++a) {
                        SCOPED_TRACE("Round(" + std::to_string(a) + ") of " + x + " at " +
                                     std::to_string(sig));
                        TZorvan z = Make(x, sig);
                        TZorvan oracle = Make(x, sig);
                        const bool pastTheDigits = z.Mantissa.DigitCount() <= int64_t{z.Exponent} + a;
                        z.Round(a);
                        RoundBySum(oracle, a);
                        ASSERT_EQ(Normal(z), Normal(oracle));
                        ASSERT_EQ(Scientific(z), Scientific(oracle));
                        ASSERT_EQ(Full(z), Full(oracle));
                        ASSERT_EQ(z.SigDigits, oracle.SigDigits);
                        ASSERT_TRUE(z.CheckInvariants());
                        // Past the digits the sum appended zeros out to the position.
                        if (!pastTheDigits) {
                            ASSERT_TRUE(SameRepresentation(z, oracle));
                        }
                    }
                }
            }
        }
    }
    // Where the sum leaves the range, both refuse and keep the number.
    for (const char* x : {"0.96e2147483647", "-0.9999996e2147483647"}) {
        SCOPED_TRACE(x);
        recorder_->Clear();
        TZorvan z = Make(x);
        const TZorvan before = z;
        z.Round(x[0] == '-' ? -(kMaxInt - 6) : -(kMaxInt - 1));
        EXPECT_EQ(Messages(), std::vector<std::string>{kRange});
        EXPECT_TRUE(SameRepresentation(z, before));
    }
}

// The work of Round follows the digits the number has, not the distance of the position from them:
// at positions up to the ends of the 32-bit range, with every digit counted (the widest SigDigits),
// the result holds no more limbs than the Normal form shows. Before, the exact sum appended zeros
// out to the position (ten million limbs for the first case).
TEST_F(RoundTest, RoundAtAFarPositionKeepsTheNumbersOwnDigits) {
    struct FarCase {
        const char* x;
        int32_t a;
        const char* scientific;
        size_t limbs;
    };
    const std::vector<FarCase> cases = {
        {"1.5", 60000000, "1.5 E 0", 1},
        {"1.5", kMaxInt - 1, "1.5 E 0", 1},
        {"-1.5", kMaxInt, "-1.5 E 0", 1},
        {"1e-2147483648", kMaxInt, "0.0 E 0", 1},
        {"5e-2147483648", kMaxInt, "1.0 E -2147483647", 1},
        {"7e-2147483648", kMaxInt - 1, "0.0 E 0", 1},
        {"0.5e-2147483646", kMaxInt - 1, "1.0 E -2147483646", 1},
        {"1.2345e2147483646", kMinInt + 1, "0.0 E 0", 1},
        {"5.5e2147483646", -(kMaxInt - 1), "6.0 E 2147483646", 1},
        // an integer whose sum would gain a fraction digit: one zero past the point, no more
        {"12345", kMaxInt, "1.2345 E 4", 1},
    };
    for (const FarCase& c : cases) {
        SCOPED_TRACE("Round(" + std::to_string(c.a) + ") of " + c.x);
        TZorvan z = Make(c.x, kMaxInt);
        z.Round(c.a);
        ASSERT_LE(z.Mantissa.fDigits.size(), c.limbs);
        EXPECT_EQ(Scientific(z), c.scientific);
        EXPECT_TRUE(z.CheckInvariants());
    }
    EXPECT_TRUE(Messages().empty());
    TZorvan integer = Make("12345", 30);
    integer.Round(20);
    EXPECT_EQ(Normal(integer), "12345.0");
    EXPECT_EQ(integer.Mantissa.DigitCount(), 6);
}

// Reference vectors: each result in both text forms and with every digit.
TEST_F(RoundTest, ReferenceValues) {
    const auto rows = ReadDataFile("round_ref.txt");
    // Without this check an empty data file would let the loop pass without testing anything.
    ASSERT_FALSE(rows.empty());
    for (const auto& row : rows) {
        // Columns are operation, SigDigits, x, argument, Normal text, Scientific digits and
        // exponent, Full digits and exponent, and the word "range" where the message is expected.
        // The assertion guards the indexing below.
        ASSERT_EQ(row.size(), 10u);
        SCOPED_TRACE(row[0] + "(" + row[3] + ") of " + row[2].substr(0, 80) + " SigDigits " + row[1]);
        recorder_->Clear();
        TZorvan z = Make(row[2], static_cast<int32_t>(std::stoi(row[1])));
        Operations().at(row[0])(z, std::stoi(row[3]));
        EXPECT_EQ(Normal(z), row[4]);
        EXPECT_EQ(Scientific(z), row[5] + " E " + row[6]);
        EXPECT_EQ(Full(z), row[7] + " E " + row[8]);
        EXPECT_EQ(Messages().size(), row[9] == "range" ? 1u : 0u);
        EXPECT_TRUE(z.CheckInvariants());
    }
}

}  // namespace
}  // namespace zorvan::testing
