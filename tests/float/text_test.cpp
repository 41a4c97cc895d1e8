// TZorvan text forms: reading text (messages, exponent errors and range), the 80-bit float, Normal and
// Scientific output.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "float/messages.h"
#include "float/zorvan.h"
#include "float_helpers.h"
#include "platform/regional.h"
#include "platform/str_to_int.h"
#include "support/test_support.h"

namespace zorvan {
namespace {

using testing::Digits;
using testing::EngineTest;
using testing::Normal;
using testing::Scientific;
using Texts = std::vector<std::string>;

// Exercises the path from text to number and back. ParseNumber or Assign fills the mantissa and
// Exponent, and Normal and Scientific turn them into text again, so most tests compare the stored
// parts as well as both outputs. The stored value is 0.mantissa times 10^Exponent, while SigDigits
// only limits what is shown. Failures take two routes: a shown message with a false result, or a
// thrown EConvertError. The regional separators are shared state that affects reading and showing
// alike, so tests that change them must set them before the call they are meant to influence.
class TextForms : public EngineTest {};

// Expected parts after reading input into a number that already has sigDigits. For 41 the mantissa
// is 41 and the exponent 2, because the value is 0.41 times 10^2; the Scientific exponent is
// therefore one lower. The mantissa text carries the sign.
struct FormCase {
    const char* input;
    int32_t sigDigits;
    const char* mantissa;
    int32_t exponent;
    std::string normal;
    const char* scientific;
};

// Reading and both forms, '.' as decimal and ',' as thousands separator.
TEST_F(TextForms, ReadsAndShowsBothForms) {
    // Reading keeps every digit and the output cuts without rounding: with SigDigits 5, 3.14159265
    // shows 5 digits in Normal form and 6 in Scientific form. Normal gives **** once Exponent lies
    // further from zero than SigDigits, so with 30 digits 1e29 (Exponent 30) is shown and 1e30
    // (Exponent 31) is not. Spaces, thousands separators and repeated decimal points are skipped,
    // even inside an exponent, where 2.5 reads as 25. A second e starts the exponent again, and an
    // empty exponent or a lone plus counts as 0.
    const FormCase cases[] = {
        {"41", 30, "41", 2, "41", "4.1 E 1"},
        {"4.91234567891e-5", 30, "491234567891", -4, "0.0000491234567891", "4.91234567891 E -5"},
        {"0", 30, "0", 0, "0.0", "0.0 E 0"},
        {"", 16, "0", 0, "0.0", "0.0 E 0"},
        {"-0", 16, "0", 0, "0.0", "0.0 E 0"},
        {"0.000", 16, "0", -3, "0.0", "0.0 E 0"},
        {"-0.5", 30, "-5", 0, "-0.5", "-5.0 E -1"},
        {"1e29", 30, "1", 30, "1" + std::string(29, '0'), "1.0 E 29"},
        {"1e30", 30, "1", 31, "****", "1.0 E 30"},
        {"1e-31", 30, "1", -30, "0." + std::string(30, '0') + "1", "1.0 E -31"},
        {"1e-32", 30, "1", -31, "****", "1.0 E -32"},
        {"3.14159265", 5, "314159265", 1, "3.1415", "3.14159 E 0"},
        {"-1234.5", 3, "-12345", 4, "****", "-1.234 E 3"},
        {"-1234.5", 4, "-12345", 4, "-1234", "-1.2345 E 3"},
        {"123.000", 5, "123000", 3, "123.0", "1.23 E 2"},
        {"100.5", 3, "1005", 3, "100", "1.005 E 2"},
        {"500", 16, "500", 3, "500", "5.0 E 2"},
        {"1,234.5", 16, "12345", 4, "1234.5", "1.2345 E 3"},
        {" - 1 2 . 5 E + 1", 16, "-125", 3, "-125", "-1.25 E 2"},
        {"5e", 16, "5", 1, "5", "5.0 E 0"},
        {"1E+", 16, "1", 1, "1", "1.0 E 0"},
        {"1.2.3", 16, "123", 1, "1.23", "1.23 E 0"},
        {"1E2.5", 30, "1", 26, "1" + std::string(25, '0'), "1.0 E 25"},
        {"1e-5e-2", 16, "1", -1, "0.01", "1.0 E -2"},
        {"+007.50", 16, "750", 1, "7.5", "7.5 E 0"},
        {"0.0000012345678901234567", 16, "12345678901234567", -5, "0.000001234567890123456",
         "1.2345678901234567 E -6"},
    };
    for (const FormCase& c : cases) {
        TZorvan x(c.sigDigits);
        EXPECT_TRUE(x.ParseNumber(c.input)) << c.input;
        EXPECT_EQ(Digits(x), c.mantissa) << c.input;
        EXPECT_EQ(x.Exponent, c.exponent) << c.input;
        // Reading must not adapt SigDigits to the length of the text.
        EXPECT_EQ(x.SigDigits, c.sigDigits) << c.input;
        EXPECT_EQ(Normal(x), c.normal) << c.input;
        EXPECT_EQ(Scientific(x), c.scientific) << c.input;
        EXPECT_TRUE(x.CheckInvariants()) << c.input;
    }
    EXPECT_TRUE(Messages().empty());
}

struct ShownCase {
    const char* mantissa;
    int32_t exponent;
    int32_t sigDigits;
    const char* normal;
    const char* scientific;
};

// Numbers not made by reading: zeros with other exponents, trailing zeros, the Exponent limits.
TEST_F(TextForms, ShowsNumbersBuiltDirectly) {
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    // For a zero, Exponent alone decides the Normal text: 1 gives "0", 3 gives "000", and -5 is
    // too far out for 3 digits. At the lowest Exponent the Scientific exponent is -2147483649,
    // which no longer fits in 32 bits, so it has to be computed in a wider type. With SigDigits 0
    // the Scientific form still shows one digit.
    const ShownCase cases[] = {
        {"0", 1, 16, "0", "0.0 E 0"},
        {"0", -5, 3, "****", "0.0 E 0"},
        {"0", 3, 3, "000", "0.0 E 0"},
        {"50", 1, 16, "5.0", "5.0 E 0"},
        {"-1000000", 1, 16, "-1.0", "-1.0 E 0"},
        {"123456789", 9, 5, "****", "1.23456 E 8"},
        {"9", kMin, 16, "****", "9.0 E -2147483649"},
        {"-9", kMax, 16, "****", "-9.0 E 2147483646"},
        {"123", 2, 0, "****", "1.0 E 1"},
    };
    for (const ShownCase& c : cases) {
        TZorvan x(c.sigDigits);
        // Mantissa and Exponent are set separately here, bypassing the reader and its range check.
        x.Mantissa.Assign(std::string_view(c.mantissa));
        x.Exponent = c.exponent;
        EXPECT_EQ(Normal(x), c.normal) << c.mantissa << " E " << c.exponent;
        EXPECT_EQ(Scientific(x), c.scientific) << c.mantissa << " E " << c.exponent;
    }
    TZorvan x(16);
    x.Assign("41.5");
    // Only 1 selects the Scientific form; 0 and the unlisted value 2 both give the Normal form.
    EXPECT_EQ(x.ConvertToString(1), "4.15 E 1");
    EXPECT_EQ(x.ConvertToString(0), "41.5");
    EXPECT_EQ(x.ConvertToString(2), "41.5");
}

struct ComplaintCase {
    const char* input;
    std::string_view message;
    const char* mantissa;
    int32_t exponent;
};

// The first complaint stops the reading; the number keeps what was read before it.
TEST_F(TextForms, ComplaintsShowTheirMessageAndKeepThePartRead) {
    // An exponent read before the complaint still counts: 12e3x leaves 12 with Exponent 2 + 3 = 5.
    // In 1e+-5 no exponent digit was read, so Exponent stays 1. A tab is an invalid character
    // although a space is skipped, and the **** of the Normal form cannot be read back.
    const ComplaintCase cases[] = {
        {"12x5", kMsgInvalidCharacter, "12", 2},  {"abc", kMsgInvalidCharacter, "0", 0},
        {"1\t2", kMsgInvalidCharacter, "1", 1},   {"****", kMsgInvalidCharacter, "0", 0},
        {"1.5x7", kMsgInvalidCharacter, "15", 1}, {"12e3x", kMsgInvalidCharacter, "12", 5},
        {"1-2", kMsgMisplacedSign, "1", 1},       {"-1-2", kMsgMisplacedSign, "-1", 1},
        {"--5", kMsgMisplacedSign, "0", 0},       {"+-5", kMsgMisplacedSign, "0", 0},
        {"1E5-3", kMsgMisplacedSign, "1", 6},     {"1e+-5", kMsgMisplacedSign, "1", 1},
        {"-0.25-x", kMsgMisplacedSign, "-25", 0},
    };
    for (const ComplaintCase& c : cases) {
        recorder_->Clear();
        TZorvan x(16);
        // The earlier value makes it visible that even a failed reading replaces the number: abc
        // leaves 0, not 777.
        x.Assign(int64_t{777});
        EXPECT_FALSE(x.ParseNumber(c.input)) << c.input;
        // Exactly one message is expected, so in -0.25-x the second minus is reported and the x
        // after it is never reached.
        EXPECT_EQ(Messages(), Texts{std::string(c.message)}) << c.input;
        EXPECT_EQ(Digits(x), c.mantissa) << c.input;
        EXPECT_EQ(x.Exponent, c.exponent) << c.input;
        EXPECT_EQ(x.SigDigits, 16) << c.input;
    }
}

struct ConvertErrorCase {
    const char* input;
    const char* message;
    int32_t exponentLeft;
};

// An exponent text that is no 32-bit integer raises the conversion error; Exponent then holds the
// count of fraction digits and the mantissa its earlier value.
TEST_F(TextForms, UnreadableExponentRaisesTheConversionError) {
    // A lone minus fails here, whereas a lone plus is read as 0. The exponent text must fit in 32
    // bits by itself: 0.5e2147483648 fails although its final exponent, 2147483648, is never
    // worked out.
    const ConvertErrorCase cases[] = {
        {"1E-", "'-' is not a valid integer value", 0},
        {"1.25E-", "'-' is not a valid integer value", -2},
        {"1e99999999999", "'99999999999' is not a valid integer value", 0},
        {"0.5e2147483648", "'2147483648' is not a valid integer value", -1},
        {"1e-2147483649", "'-2147483649' is not a valid integer value", 0},
    };
    for (const ConvertErrorCase& c : cases) {
        TZorvan x(16);
        x.Assign(int64_t{777});
        try {
            x.ParseNumber(c.input);
            // Reaching this line means nothing was thrown, which would otherwise go unnoticed by
            // the catch block.
            ADD_FAILURE() << "no error for " << c.input;
        } catch (const EConvertError& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.input;
        }
        // Exponent has already been overwritten when the error is thrown, so 1.25E- leaves -2
        // beside the old mantissa 777. Code that catches the error cannot rely on the number's
        // former value.
        EXPECT_EQ(x.Exponent, c.exponentLeft) << c.input;
        EXPECT_EQ(Digits(x), "777") << c.input;
    }
    TZorvan x;
    // Assign lets the error through to its caller and shows no message for it.
    EXPECT_THROW(x.Assign("2E-", 40), EConvertError);
    EXPECT_TRUE(Messages().empty());
}

struct RangeCase {
    const char* input;
    bool inRange;
    int32_t exponent;
    const char* scientific;
};

// The final exponent (exponent text, fraction digits and digit count) is counted in 64 bits;
// outside the 32-bit range the number is left zero with "Exponent out of range".
TEST_F(TextForms, FinalExponentOutsideTheRangeLeavesZero) {
    // The final exponent is digit count minus fraction digits plus exponent text. For
    // 12345e2147483643 that is 5 + 2147483643 = 2147483648, one too many; for 0.1e-2147483648 it
    // is 1 - 1 - 2147483648, exactly the minimum. A zero counts as having no digits, so
    // 0e2147483647 fits where 1e2147483647 does not. A number that is refused ends as zero with
    // Exponent 1.
    const RangeCase cases[] = {
        {"1e2147483646", true, 2147483647, "1.0 E 2147483646"},
        {"1e2147483647", false, 1, "0.0 E 0"},
        {"12345e2147483643", false, 1, "0.0 E 0"},
        {"1e-2147483648", true, -2147483647, "1.0 E -2147483648"},
        {"0.1e-2147483648", true, std::numeric_limits<int32_t>::min(), "1.0 E -2147483649"},
        {"0.001e-2147483648", false, 1, "0.0 E 0"},
        {"-0.0e-2147483648", false, 1, "0.0 E 0"},
        {"0e2147483647", true, 2147483647, "0.0 E 0"},
    };
    for (const RangeCase& c : cases) {
        recorder_->Clear();
        TZorvan x(16);
        x.Assign(int64_t{777});
        EXPECT_EQ(x.ParseNumber(c.input), c.inRange) << c.input;
        EXPECT_EQ(Messages(), c.inRange ? Texts{} : Texts{std::string(kMsgExponentRange)}) << c.input;
        EXPECT_EQ(x.Exponent, c.exponent) << c.input;
        EXPECT_EQ(Scientific(x), c.scientific) << c.input;
        if (!c.inRange) {
            EXPECT_TRUE(x.IsZero()) << c.input;
        }
    }
    // A complaint and then an exponent out of range: both messages, and zero.
    recorder_->Clear();
    TZorvan x(16);
    // The x stops the reading, but the exponent before it is still applied and found too large, so
    // the messages come in that order.
    EXPECT_FALSE(x.ParseNumber("1e2147483647x"));
    EXPECT_EQ(Messages(), (Texts{std::string(kMsgInvalidCharacter), std::string(kMsgExponentRange)}));
    EXPECT_TRUE(x.IsZero());
}

// '.' <-> ',' in a text: the same case with ',' as decimal and '.' as thousands separator.
std::string SwapSeparators(std::string text) {
    for (char& c : text) {
        // Both directions are handled in one pass. Replacing all points first and all commas
        // afterwards would turn the new commas back into points.
        if (c == '.') {
            c = ',';
        } else if (c == ',') {
            c = '.';
        }
    }
    return text;
}

// Reference forms (tests/data/gen_text_forms.py) under both separator settings, and both forms
// read back: the Normal text gives itself again, the Scientific text gives the number cut to
// SigDigits + 1 digits, which shows the same again.
TEST_F(TextForms, ReferenceFormsInBothSettingsAndReadBack) {
    const auto rows = testing::ReadDataFile("text_forms.txt");
    ASSERT_FALSE(rows.empty());
    for (const bool commaDecimal : {false, true}) {
        // The separators are set before any text of this round is read or shown; the data file
        // itself uses a point for decimals.
        SetRegionalSeparators(commaDecimal ? ',' : '.', commaDecimal ? '.' : ',');
        for (const auto& row : rows) {
            // Columns are input, SigDigits, mantissa digits, Exponent, Normal text, and Scientific
            // digits and exponent. The count is asserted because the columns are indexed below.
            ASSERT_EQ(row.size(), 7u);
            auto local = [&](const std::string& text) { return commaDecimal ? SwapSeparators(text) : text; };
            const std::string input = local(row[0]);
            const auto sigDigits = static_cast<int32_t>(std::stoi(row[1]));
            const std::string normal = local(row[4]);
            const std::string scientific = local(row[5]) + " E " + row[6];

            TZorvan x(sigDigits);
            ASSERT_TRUE(x.ParseNumber(input)) << input;
            EXPECT_EQ(Digits(x), row[2]) << input;
            EXPECT_EQ(x.Exponent, std::stoi(row[3])) << input;
            EXPECT_EQ(Normal(x), normal) << input << " with " << sigDigits << " digits";
            EXPECT_EQ(Scientific(x), scientific) << input << " with " << sigDigits << " digits";

            TZorvan back(sigDigits);
            EXPECT_TRUE(back.ParseNumber(scientific)) << scientific;
            std::string cutDigits = row[5];
            // The digits come from the unswapped column, so removing the point is enough in both
            // settings. The zero that the form adds is read as a digit too: 1.0 E 29 gives the
            // mantissa 10, not 1.
            cutDigits.erase(std::remove(cutDigits.begin(), cutDigits.end(), '.'), cutDigits.end());
            EXPECT_EQ(Digits(back), cutDigits) << scientific;
            EXPECT_EQ(Scientific(back), scientific);
            // The overflow marker is not a number and would be refused as an invalid character.
            if (normal != "****") {
                TZorvan again(sigDigits);
                EXPECT_TRUE(again.ParseNumber(normal)) << normal;
                EXPECT_EQ(Normal(again), normal);
            }
        }
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(TextForms, RegionalSeparatorsAreReadAtEachCall) {
    SetRegionalSeparators(',', '.');
    TZorvan x(30);
    EXPECT_TRUE(x.ParseNumber("1.234,5"));
    EXPECT_EQ(Digits(x), "12345");
    EXPECT_EQ(x.Exponent, 4);
    EXPECT_EQ(Normal(x), "1234,5");
    EXPECT_EQ(Scientific(x), "1,2345 E 3");

    EXPECT_TRUE(x.ParseNumber("4.91234567891e-5"));  // the '.' is a thousands separator here
    // With the point skipped, all twelve digits are integer digits, and the exponent -5 moves
    // Exponent from 12 to 7.
    EXPECT_EQ(Digits(x), "491234567891");
    EXPECT_EQ(x.Exponent, 7);
    EXPECT_EQ(Normal(x), "4912345,67891");

    SetRegionalSeparators('.', ',');
    // The number itself holds no separator, so the same x follows the new setting without being
    // read again.
    EXPECT_EQ(Normal(x), "4912345.67891");

    // '.' that is neither separator is an invalid character.
    SetRegionalSeparators(',', '\'');
    // Reading stops at the point after 1000 has been taken in, and that part stays in x.
    EXPECT_FALSE(x.ParseNumber("1'000.5"));
    EXPECT_EQ(Messages(), Texts{std::string(kMsgInvalidCharacter)});
    EXPECT_EQ(Digits(x), "1000");
    EXPECT_EQ(x.Exponent, 4);
}

struct ExtendedCase {
    long double v;
    const char* mantissa;
    int32_t exponent;
};

// By way of the 18-digit text: every non-zero value gets an 18-digit mantissa, trailing zeros kept.
TEST_F(TextForms, AssignFromExtendedGoesThroughScientificText) {
    // 41 becomes 4.10000000000000000E1, hence eighteen mantissa digits and Exponent 2. Zero has
    // seventeen fraction digits in that text, so its Exponent is -17 and the minus of -0.0 is
    // lost. The row with 1e4000 lies beyond the range of a 64-bit double.
    const ExtendedCase cases[] = {
        {0.1L, "100000000000000000", 0},
        {41.0L, "410000000000000000", 2},
        {1.5L, "150000000000000000", 1},
        {-2.5L, "-250000000000000000", 1},
        {1.0L / 3.0L, "333333333333333333", 0},
        {1e-300L, "100000000000000000", -299},
        {-1e4000L, "-100000000000000000", 4001},
        {0.0L, "0", -17},
        {-0.0L, "0", -17},
    };
    for (const bool commaDecimal : {false, true}) {
        SetRegionalSeparators(commaDecimal ? ',' : '.', commaDecimal ? '.' : ',');
        for (const ExtendedCase& c : cases) {
            TZorvan x(21);
            x.Assign(c.v);
            EXPECT_EQ(Digits(x), c.mantissa) << static_cast<double>(c.v);
            EXPECT_EQ(x.Exponent, c.exponent) << static_cast<double>(c.v);
            EXPECT_EQ(x.SigDigits, 21);
        }
    }
    EXPECT_TRUE(Messages().empty());
    // The loop ended with a decimal comma, and the zero below is expected to show a point.
    SetRegionalSeparators('.', ',');

    TZorvan zero(16);
    zero.Assign(0.0L);
    // Exponent -17 is out of reach for 16 digits, so even a zero shows as ****; one more digit is
    // enough.
    EXPECT_EQ(Normal(zero), "****");
    zero.SetSigDigits(17);
    EXPECT_EQ(Normal(zero), "0.0");

    for (long double v :
         {std::numeric_limits<long double>::infinity(), -std::numeric_limits<long double>::infinity(),
          std::numeric_limits<long double>::quiet_NaN()}) {
        recorder_->Clear();
        TZorvan x;
        x.Assign(int64_t{5});
        x.Assign(v);
        // Infinities and NaN have no numeric text, so they end in the reader's ordinary complaint,
        // and the earlier 5 is replaced by zero.
        EXPECT_EQ(Messages(), Texts{std::string(kMsgInvalidCharacter)});
        EXPECT_TRUE(x.IsZero());
        EXPECT_EQ(x.Exponent, 0);
    }
}

TEST_F(TextForms, AssignWithSigDigitsSetsThemAfterReading) {
    TZorvan x(16);
    // The 5 does not shorten the mantissa; it only takes effect when the number is shown. The
    // later Assign without a count leaves it in force.
    x.Assign("3.14159265", 5);
    EXPECT_EQ(x.SigDigits, 5);
    EXPECT_EQ(Normal(x), "3.1415");
    x.Assign(std::string("2.5"));
    EXPECT_EQ(x.SigDigits, 5);
    EXPECT_EQ(Digits(x), "25");
    EXPECT_EQ(x.Exponent, 1);
}

}  // namespace
}  // namespace zorvan
