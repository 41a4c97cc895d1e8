// zorvan::format, operator<< under the stream's flags and std::formatter: texts against Python's decimal and
// the double's stream.
#include "decimal/format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iomanip>
#include <ios>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "test_support.h"
#include "zorvan/decimal.h"

namespace zorvan {
namespace {

using decimal_detail::FormatRounded;

// The value is kept as text because its written digits matter: "12.50" with an empty spec is
// expected back as "12.50", trailing zero included.
struct FormatCase {
    const char* value;
    const char* spec;
    const char* text;
};

// format(Decimal(value), spec) in Python's decimal under ROUND_HALF_UP (half away from zero), by
// tests/data/gen_format.py: own digits kept, every type, fill/align/width, sign, zero padding,
// grouping with ',' and '_', '#', g's switch of form, huge and tiny exponents, precision 0.
constexpr FormatCase kCases[] = {
    {"12.50", "", "12.50"},
    {"1.50", "", "1.50"},
    {"-1234.5678", "", "-1234.5678"},
    {"1E+10", "", "1E+10"},
    {"1.000E+3", "", "1000"},
    {"1000", "", "1000"},
    {"0.000001", "", "0.000001"},
    {"0.0000001", "", "1E-7"},
    {"1.5e-3", "", "0.0015"},
    {"0", "", "0"},
    {"123.456", ".2", "1.2E+2"},
    {"123.456", ".0", "1E+2"},
    {"1234", ".10", "1234"},
    {"99.96", ".3", "100"},
    {"0.00001234", ".2", "0.000012"},
    {"0.0000001234", ".2", "1.2E-7"},
    {"12.50", "e", "1.250e+1"},
    {"12.50", ".1e", "1.3e+1"},
    {"12.50", ".5e", "1.25000e+1"},
    {"1234", "E", "1.234E+3"},
    {"-0.00015", "e", "-1.5e-4"},
    {"9.995", ".2e", "1.00e+1"},
    {"0", "e", "0e+0"},
    {"0", ".3e", "0.000e+3"},
    {"1.5e-3", "e", "1.5e-3"},
    {"7", ".0e", "7e+0"},
    {"1E+10", "e", "1e+10"},
    {"12.50", "f", "12.50"},
    {"12.50", ".1f", "12.5"},
    {"12.50", ".4F", "12.5000"},
    {"1E+3", "f", "1000"},
    {"1.5e-3", "f", "0.0015"},
    {"0.005", ".2f", "0.01"},
    {"-0.004", ".2f", "-0.00"},
    {"-0.004", "z.2f", "0.00"},
    {"-0.004", "z.3f", "-0.004"},
    {"2.5", ".0f", "3"},
    {"-2.5", ".0f", "-3"},
    {"0.5", ".0f", "1"},
    {"0", "f", "0"},
    {"0", ".3f", "0.000"},
    {"999.9999", ".2f", "1000.00"},
    {"123456789", ".0f", "123456789"},
    {"1.5", "%", "150%"},
    {"0.015", ".1%", "1.5%"},
    {"-0.12345", ".2%", "-12.35%"},
    {"0", "%", "0%"},
    {"1E+3", "%", "100000%"},
    {"0.0042", "%", "0.42%"},
    {"123", "g", "123"},
    {"1.23e5", "g", "1.23e+5"},
    {"123000", "g", "123000"},
    {"0.000001", "g", "0.000001"},
    {"0.0000001", "g", "1e-7"},
    {"1E+10", "G", "1E+10"},
    {"1.234e-10", "G", "1.234E-10"},
    {"1234", ".2g", "1.2e+3"},
    {"1234", ".4g", "1234"},
    {"1234", ".10g", "1234"},
    {"0.0001234", ".2g", "0.00012"},
    {"0.000001234", ".3g", "0.00000123"},
    {"0.0000001234", ".3g", "1.23e-7"},
    {"9.99", ".1g", "1e+1"},
    {"0", "g", "0"},
    {"0", ".3g", "0"},
    {"12.50", ".0g", "1e+1"},
    {"12.50", ".3G", "12.5"},
    {"1234", "10", "      1234"},
    {"1234", "<10", "1234      "},
    {"1234", "^10", "   1234   "},
    {"1234", "^9", "  1234   "},
    {"-1234", "^10", "  -1234   "},
    {"-1234", "=10", "-     1234"},
    {"-1234", "*<10", "-1234*****"},
    {"-1234", "*>10", "*****-1234"},
    {"-1234", "0=10", "-000001234"},
    {"-1234", "x=+10", "-xxxxx1234"},
    {"1234", "2", "1234"},
    {"1234", "é^9", "éé1234ééé"},
    {"1234", "€>7", "€€€1234"},
    {"1234", "\n^12", "\n\n\n\n1234\n\n\n\n"},
    {"1.5", "_>8.3f", "___1.500"},
    {"1.5", ",<6", "1.5,,,"},
    {"1234", "+", "+1234"},
    {"1234", " ", " 1234"},
    {"1234", "-", "1234"},
    {"-1234", "+", "-1234"},
    {"-1234", " ", "-1234"},
    {"0", "+", "+0"},
    {"0", " .2f", " 0.00"},
    {"-0.001", "+.1f", "-0.0"},
    {"-0.001", "+z.1f", "+0.0"},
    {"1234", "010", "0000001234"},
    {"-1234", "010", "-000001234"},
    {"+1234", "+010", "+000001234"},
    {"1.5", "08.3f", "0001.500"},
    {"-1.5", "08.3e", "-1.500e+0"},
    {"1234", "03", "1234"},
    {"0.25", "06%", "00025%"},
    {"1234567.891", ",", "1,234,567.891"},
    {"1234567.891", "_", "1_234_567.891"},
    {"1234", ",.2f", "1,234.00"},
    {"123", ",", "123"},
    {"-1234567", ",", "-1,234,567"},
    {"1234567", "_f", "1_234_567"},
    {"12345678", ",.0f", "12,345,678"},
    {"1234.5", ",e", "1.2345e+3"},
    {"1234567", ",.3g", "1.23e+6"},
    {"1234567", ",.9g", "1,234,567"},
    {"1234", "010,", "00,001,234"},
    {"1234", "010_", "00_001_234"},
    {"-1234", "010,", "-0,001,234"},
    {"1", "04,", "0,001"},
    {"1", "05,", "0,001"},
    {"1", "02,", "01"},
    {"12345678", "09,", "12,345,678"},
    {"1234", "0=10,", "000001,234"},
    {"1234", "^+12,.2f", " +1,234.00  "},
    {"0.5", ",%", "50%"},
    {"12345.678", "015,.2f", "0,000,012,345.68"},
    {"1E+20", ",f", "100,000,000,000,000,000,000"},
    {"1234", "#", "1234."},
    {"1234", "#.0f", "1234."},
    {"1234", "#e", "1.234e+3"},
    {"7", "#.0e", "7.e+0"},
    {"1E+3", "#g", "1.e+3"},
    {"1234", "#010,", "0,001,234."},
    {"1.5e-999999", "e", "1.5e-999999"},
    {"1.5e-999999", ".2f", "0.00"},
    {"1.5e-999999", "", "1.5E-999999"},
    {"-9.99e+999999999", ".2e", "-9.99e+999999999"},
    {"9.99e+999999999", ".1", "1E+1000000000"},
    {"1e+2147483646", "E", "1E+2147483646"},
    {"1e-2147483647", "g", "1e-2147483647"},
    {"1.23e-30", ".40f", "0.0000000000000000000000000000012300000000"},
    {"4.5e+30", ",.0f", "4,500,000,000,000,000,000,000,000,000,000"},
    {"0.5", ".0e", "5e-1"},
    {"0.5", ".0g", "0.5"},
    {"0.5", ".0%", "50%"},
    {"0.125", ".0", "0.1"},
    {"3.14159265358979323846264338327950288", ".30", "3.14159265358979323846264338328"},
    {"3.14159265358979323846264338327950288", ".30f", "3.141592653589793238462643383280"},
    {"2.718281828459045235360287471352662497757", "e", "2.718281828459045235360287471352662497757e+0"},
};

// Without a type, or with g, the precision counts significant digits: 123.456 with ".2" gives
// 1.2E+2, and a precision of 0 acts as 1. With f and e it counts the digits after the point. With
// % it applies after the multiplication by 100, so -0.12345 with ".2%" is rounded from -12.345 to
// -12.35%.
TEST(DecimalFormatTest, WritesWhatPythonsDecimalWrites) {
    for (const FormatCase& c : kCases) {
        // Two rules are easy to break here. The z option drops the minus only when the rounded
        // result is zero: -0.004 gives 0.00 at two places but stays -0.004 at three. Zero padding
        // is grouped along with the digits and counts the separators in the width; 1 with "04,"
        // becomes "0,001", one wider than asked, because four characters would begin with a comma.
        EXPECT_EQ(format(Decimal(c.value), c.spec), c.text) << c.value << " '" << c.spec << "'";
    }
}

TEST(DecimalFormatTest, PlainFormsReadBackToTheSameValue) {
    for (const FormatCase& c : kCases) {
        const std::string_view spec = c.spec;
        // A precision can change the value, and fill, separators or a percent sign are not part of
        // a plain number, so only the bare forms are read back.
        if (spec != "" && spec != "e" && spec != "E" && spec != "f" && spec != "g" && spec != "G") continue;
        // The comparison is by value, not by digits: "1000" is a correct reading of "1.000E+3".
        EXPECT_EQ(Decimal(c.text), Decimal(c.value)) << c.value << " '" << c.spec << "'";
    }
}

// One value and spec with the expected text for eight rounding modes; texts[m] belongs to
// kModes[m].
struct ModeCase {
    const char* value;
    const char* spec;
    std::array<const char*, 8> texts;  // in RoundingMode order
};

// The position in this array ties three tables together: texts in ModeCase, kModeNames in the
// reference test, and this one. Reordering one of them alone would compare texts with the wrong
// mode.
constexpr std::array<RoundingMode, 8> kModes = {
    RoundingMode::HalfAwayFromZero, RoundingMode::TowardZero, RoundingMode::Floor,
    RoundingMode::Ceiling,          RoundingMode::HalfEven,   RoundingMode::HalfTowardZero,
    RoundingMode::AwayFromZero,     RoundingMode::ZeroFiveUp,
};

// The same under ROUND_HALF_UP, ROUND_DOWN, ROUND_FLOOR, ROUND_CEILING, ROUND_HALF_EVEN,
// ROUND_HALF_DOWN, ROUND_UP and ROUND_05UP: ties, near ties, carries, values wholly below the last
// place kept, and values that need no rounding.
constexpr ModeCase kModeCases[] = {
    {"2.5", ".0f", {"3", "2", "2", "3", "2", "2", "3", "2"}},
    {"-2.5", ".0f", {"-3", "-2", "-3", "-2", "-2", "-2", "-3", "-2"}},
    {"3.5", ".0f", {"4", "3", "3", "4", "4", "3", "4", "3"}},
    {"1.25", ".0f", {"1", "1", "1", "2", "1", "1", "2", "1"}},
    {"-1.25", ".0f", {"-1", "-1", "-2", "-1", "-1", "-1", "-2", "-1"}},
    {"1.35", ".0f", {"1", "1", "1", "2", "1", "1", "2", "1"}},
    {"2.51", ".0f", {"3", "2", "2", "3", "3", "3", "3", "2"}},
    {"-2.49", ".0f", {"-2", "-2", "-3", "-2", "-2", "-2", "-3", "-2"}},
    {"9.95", ".0f", {"10", "9", "9", "10", "10", "10", "10", "9"}},
    {"-9.95", ".0f", {"-10", "-9", "-10", "-9", "-10", "-10", "-10", "-9"}},
    {"0.0001", ".0f", {"0", "0", "0", "1", "0", "0", "1", "1"}},
    {"-0.0001", ".0f", {"-0", "-0", "-1", "-0", "-0", "-0", "-1", "-1"}},
    {"1.501", ".0f", {"2", "1", "1", "2", "2", "2", "2", "1"}},
    {"0.05", ".0f", {"0", "0", "0", "1", "0", "0", "1", "1"}},
    {"12.5e-10", ".0f", {"0", "0", "0", "1", "0", "0", "1", "1"}},
    {"-7.5e+20",
     ".0f",
     {"-750000000000000000000", "-750000000000000000000", "-750000000000000000000", "-750000000000000000000",
      "-750000000000000000000", "-750000000000000000000", "-750000000000000000000",
      "-750000000000000000000"}},
    {"2.5", ".1f", {"2.5", "2.5", "2.5", "2.5", "2.5", "2.5", "2.5", "2.5"}},
    {"-2.5", ".1f", {"-2.5", "-2.5", "-2.5", "-2.5", "-2.5", "-2.5", "-2.5", "-2.5"}},
    {"3.5", ".1f", {"3.5", "3.5", "3.5", "3.5", "3.5", "3.5", "3.5", "3.5"}},
    {"1.25", ".1f", {"1.3", "1.2", "1.2", "1.3", "1.2", "1.2", "1.3", "1.2"}},
    {"-1.25", ".1f", {"-1.3", "-1.2", "-1.3", "-1.2", "-1.2", "-1.2", "-1.3", "-1.2"}},
    {"1.35", ".1f", {"1.4", "1.3", "1.3", "1.4", "1.4", "1.3", "1.4", "1.3"}},
    {"2.51", ".1f", {"2.5", "2.5", "2.5", "2.6", "2.5", "2.5", "2.6", "2.6"}},
    {"-2.49", ".1f", {"-2.5", "-2.4", "-2.5", "-2.4", "-2.5", "-2.5", "-2.5", "-2.4"}},
    {"9.95", ".1f", {"10.0", "9.9", "9.9", "10.0", "10.0", "9.9", "10.0", "9.9"}},
    {"-9.95", ".1f", {"-10.0", "-9.9", "-10.0", "-9.9", "-10.0", "-9.9", "-10.0", "-9.9"}},
    {"0.0001", ".1f", {"0.0", "0.0", "0.0", "0.1", "0.0", "0.0", "0.1", "0.1"}},
    {"-0.0001", ".1f", {"-0.0", "-0.0", "-0.1", "-0.0", "-0.0", "-0.0", "-0.1", "-0.1"}},
    {"1.501", ".1f", {"1.5", "1.5", "1.5", "1.6", "1.5", "1.5", "1.6", "1.6"}},
    {"0.05", ".1f", {"0.1", "0.0", "0.0", "0.1", "0.0", "0.0", "0.1", "0.1"}},
    {"12.5e-10", ".1f", {"0.0", "0.0", "0.0", "0.1", "0.0", "0.0", "0.1", "0.1"}},
    {"-7.5e+20",
     ".1f",
     {"-750000000000000000000.0", "-750000000000000000000.0", "-750000000000000000000.0",
      "-750000000000000000000.0", "-750000000000000000000.0", "-750000000000000000000.0",
      "-750000000000000000000.0", "-750000000000000000000.0"}},
    {"2.5", ".1e", {"2.5e+0", "2.5e+0", "2.5e+0", "2.5e+0", "2.5e+0", "2.5e+0", "2.5e+0", "2.5e+0"}},
    {"-2.5", ".1e", {"-2.5e+0", "-2.5e+0", "-2.5e+0", "-2.5e+0", "-2.5e+0", "-2.5e+0", "-2.5e+0", "-2.5e+0"}},
    {"3.5", ".1e", {"3.5e+0", "3.5e+0", "3.5e+0", "3.5e+0", "3.5e+0", "3.5e+0", "3.5e+0", "3.5e+0"}},
    {"1.25", ".1e", {"1.3e+0", "1.2e+0", "1.2e+0", "1.3e+0", "1.2e+0", "1.2e+0", "1.3e+0", "1.2e+0"}},
    {"-1.25",
     ".1e",
     {"-1.3e+0", "-1.2e+0", "-1.3e+0", "-1.2e+0", "-1.2e+0", "-1.2e+0", "-1.3e+0", "-1.2e+0"}},
    {"1.35", ".1e", {"1.4e+0", "1.3e+0", "1.3e+0", "1.4e+0", "1.4e+0", "1.3e+0", "1.4e+0", "1.3e+0"}},
    {"2.51", ".1e", {"2.5e+0", "2.5e+0", "2.5e+0", "2.6e+0", "2.5e+0", "2.5e+0", "2.6e+0", "2.6e+0"}},
    {"-2.49",
     ".1e",
     {"-2.5e+0", "-2.4e+0", "-2.5e+0", "-2.4e+0", "-2.5e+0", "-2.5e+0", "-2.5e+0", "-2.4e+0"}},
    {"9.95", ".1e", {"1.0e+1", "9.9e+0", "9.9e+0", "1.0e+1", "1.0e+1", "9.9e+0", "1.0e+1", "9.9e+0"}},
    {"-9.95",
     ".1e",
     {"-1.0e+1", "-9.9e+0", "-1.0e+1", "-9.9e+0", "-1.0e+1", "-9.9e+0", "-1.0e+1", "-9.9e+0"}},
    {"0.0001", ".1e", {"1.0e-4", "1.0e-4", "1.0e-4", "1.0e-4", "1.0e-4", "1.0e-4", "1.0e-4", "1.0e-4"}},
    {"-0.0001",
     ".1e",
     {"-1.0e-4", "-1.0e-4", "-1.0e-4", "-1.0e-4", "-1.0e-4", "-1.0e-4", "-1.0e-4", "-1.0e-4"}},
    {"1.501", ".1e", {"1.5e+0", "1.5e+0", "1.5e+0", "1.6e+0", "1.5e+0", "1.5e+0", "1.6e+0", "1.6e+0"}},
    {"0.05", ".1e", {"5.0e-2", "5.0e-2", "5.0e-2", "5.0e-2", "5.0e-2", "5.0e-2", "5.0e-2", "5.0e-2"}},
    {"12.5e-10", ".1e", {"1.3e-9", "1.2e-9", "1.2e-9", "1.3e-9", "1.2e-9", "1.2e-9", "1.3e-9", "1.2e-9"}},
    {"-7.5e+20",
     ".1e",
     {"-7.5e+20", "-7.5e+20", "-7.5e+20", "-7.5e+20", "-7.5e+20", "-7.5e+20", "-7.5e+20", "-7.5e+20"}},
};

// At one place, 1.25 and 1.35 tell the tie rules apart: HalfEven gives 1.2 and 1.4, HalfTowardZero
// 1.2 and 1.3, HalfAwayFromZero 1.3 and 1.4. ZeroFiveUp moves away from zero only when the last
// digit kept is 0 or 5: 2.51 keeps 2.5 and becomes 2.6, while 1.25 keeps 1.2 and stays. Floor and
// Ceiling swap their results when the sign changes. -7.5e+20 drops no digits, so its eight texts
// are the same.
TEST(DecimalFormatTest, RoundsTheDroppedDigitsByEveryMode) {
    for (const ModeCase& c : kModeCases) {
        for (std::size_t m = 0; m < kModes.size(); ++m) {
            // The mode is passed as an argument, so no Rounding scope is needed around the call.
            EXPECT_EQ(FormatRounded(Decimal(c.value), c.spec, kModes[m]), c.texts[m])
                << c.value << " '" << c.spec << "' mode " << m;
        }
    }
}

// A spec or text of format_ref.txt: '|' first, "\s" for a blank, "\\" for a backslash.
std::string RefField(std::string_view field) {
    std::string out;
    // Starting at 1 steps over the leading '|', which makes even an empty spec a non-empty field;
    // a field of just '|' yields an empty string.
    for (std::size_t i = 1; i < field.size(); ++i) {
        // A backslash at the very end has nothing to escape, so the length check sends it to the
        // other branch and it is copied as it stands.
        if (field[i] == '\\' && i + 1 < field.size()) {
            // The condition is evaluated first and advances i, so field[i] on the right is already
            // the escaped character, and the loop does not visit it again. The field |a\sb becomes
            // "a b", and a doubled backslash becomes a single one.
            out += field[++i] == 's' ? ' ' : field[i];
        } else {
            out += field[i];
        }
    }
    return out;
}

TEST(DecimalFormatTest, MatchesPythonOnRandomValuesAndSpecsInEveryMode) {
    // The names follow the order of kModes, because the position found here is used as an index
    // there.
    constexpr std::array<std::string_view, 8> kModeNames = {
        "HalfAwayFromZero", "TowardZero",     "Floor",        "Ceiling",
        "HalfEven",         "HalfTowardZero", "AwayFromZero", "ZeroFiveUp",
    };
    const auto rows = testing::ReadDataFile("format_ref.txt");
    // Checked before the loop, since with an empty or shortened table the loop would pass after
    // comparing little or nothing.
    ASSERT_EQ(rows.size(), 4000u);
    for (const auto& row : rows) {
        // The columns are the mode name, the value, the spec and the expected text. The count must
        // be asserted before they are indexed.
        ASSERT_EQ(row.size(), 4u);
        const auto name = std::find(kModeNames.begin(), kModeNames.end(), row[0]);
        // This has to be an ASSERT: going on with an unknown name would index one past the end of
        // kModes.
        ASSERT_NE(name, kModeNames.end()) << row[0];
        const RoundingMode mode = kModes[static_cast<std::size_t>(name - kModeNames.begin())];
        const std::string spec = RefField(row[2]);
        // Only the spec and the text are escaped in the data; the value is used as it is read.
        EXPECT_EQ(FormatRounded(Decimal(row[1]), spec, mode), RefField(row[3]))
            << row[0] << " " << row[1] << " '" << spec << "'";
    }
}

// The public calls round by the thread's mode: half away from zero unless a Rounding scope says
// otherwise.
TEST(DecimalFormatTest, PublicCallsRoundByTheThreadsMode) {
    EXPECT_EQ(format(Decimal("2.5"), ".0f"), "3");
    EXPECT_EQ(format(Decimal("-0.125"), ".2f"), "-0.13");
    {
        // Both values are ties, so the change of mode shows: 2.5 goes to the even 2 instead of 3,
        // and -0.125 to -0.12 instead of -0.13.
        const Rounding scope(RoundingMode::HalfEven);
        EXPECT_EQ(format(Decimal("2.5"), ".0f"), "2");
        EXPECT_EQ(format(Decimal("-0.125"), ".2f"), "-0.12");
        std::ostringstream out;
        // The stream operator must follow the same scope as format, so 0.125 is written as 0.12
        // here too.
        out << std::fixed << std::setprecision(2) << Decimal("0.125");
        EXPECT_EQ(out.str(), "0.12");
        // A nested scope replaces the outer mode. -0.125 gives -0.12 under HalfEven as well, so
        // 0.121 is the telling case: Ceiling lifts it to 0.13, where HalfEven would give 0.12.
        const Rounding inner(RoundingMode::Ceiling);
        EXPECT_EQ(format(Decimal("-0.125"), ".2f"), "-0.12");
        EXPECT_EQ(format(Decimal("0.121"), ".2f"), "0.13");
    }
    // Both scopes have ended, the inner one first, and the mode from before them must be back.
    EXPECT_EQ(format(Decimal("2.5"), ".0f"), "3");
}

TEST(DecimalFormatTest, KeepsTheDigitsOfComputedValues) {
    // A sum carries the digits after the point of its operands and an exact product all the
    // digits of the two, as in Python's decimal.
    EXPECT_EQ(format(Decimal("0.5") + Decimal("0.50"), ""), "1.00");
    // The places after the point add up: one and two make three, hence 2.250. In the next line two
    // and none make two, hence -5.00.
    EXPECT_EQ(format(Decimal("1.5") * Decimal("1.50"), ""), "2.250");
    EXPECT_EQ(format(Decimal("-1.25") * Decimal(4), "f"), "-5.00");
    // An exact quotient carries the digits of its ideal exponent (Python's decimal at 34 digits).
    const struct {
        const char* a;
        const char* b;
        const char* text;
    } quotients[] = {
        {"1", "8", "0.125"},  {"1.00", "4", "0.25"},    {"10", "5", "2"},        {"10.0", "5", "2.0"},
        {"1", "0.5", "2"},    {"1.000", "0.5", "2.00"}, {"100", "4", "25"},      {"1e5", "2", "5E+4"},
        {"7.0", "7.00", "1"}, {"6E+3", "2", "3E+3"},    {"-2.50", "2", "-1.25"},
    };
    // The ideal exponent is that of the dividend less that of the divisor. 10.0 / 5 has -1 - 0 =
    // -1 and gives 2.0; 1.000 / 0.5 has -3 + 1 = -2 and gives 2.00. When the value does not fit
    // that exponent, the nearest one that holds it exactly is used: 1 / 8 needs three places
    // instead of none, and 7.0 / 7.00 has the ideal exponent 1 but is written as 1.
    for (const auto& q : quotients) {
        EXPECT_EQ(format(Decimal(q.a) / Decimal(q.b), ""), q.text) << q.a << " / " << q.b;
        // The same quotient again under another mode: an exact result drops no digits, so the mode
        // must not change the text. The scope ends with each pass, so the next row starts with the
        // default mode again.
        const Rounding scope(RoundingMode::HalfEven);
        EXPECT_EQ(format(Decimal(q.a) / Decimal(q.b), ""), q.text) << q.a << " / " << q.b << " half even";
    }
    // From here to the end of the test, results are held to ten significant digits. 2 / 3 is
    // rounded once by the division to 0.6666666667, and the ".3" in the next line then rounds that
    // result to 0.667.
    Precision scope(10);
    EXPECT_EQ(format(Decimal(2) / Decimal(3), ""), "0.6666666667");
    EXPECT_EQ(format(Decimal(2) / Decimal(3), ".3"), "0.667");
    EXPECT_EQ(format(Decimal(1) / Decimal(1024), ""), "0.0009765625");  // exact in ten digits
}

// Specs Python's decimal refuses as well.
constexpr const char* kBadSpecs[] = {
    "x",
    "d",
    "10x",
    "<010",
    "^010",
    "00",
    "+00",
    ".f",
    ".",
    "10.",
    "+-",
    "--5",
    "#z",
    "0#",
    ",,",
    ",_",
    ".2,",
    "f.2",
    "ff",
    "e%",
    "<<<",
    "10,.2ff",
    ".2f ",
    " .2f ",
    "zz",
    "<5<",
    ",5",
    "1_000",
    // Refused here only: 'n' follows the locale; the C decimal takes "z+" because it removes the
    // first 'z' wherever it stands (its pure-Python twin refuses it); widths and precisions above
    // 10,000,000.
    "n",
    ".2n",
    "z+",
    "10000001",
    ".10000001f",
    "99999999999999999999",
};

TEST(DecimalFormatTest, RefusesBadSpecsSayingWhatAndWhere) {
    // This loop checks only the type of the exception; the table after it pins the wording and the
    // position.
    for (const char* spec : kBadSpecs) {
        EXPECT_THROW((void)format(Decimal("1"), spec), std::invalid_argument) << "'" << spec << "'";
    }
    struct Message {
        const char* spec;
        const char* what;
    };
    // Positions count from 0 and point at the character that cannot be accepted: the x in "12x" is
    // at 2. For a number that is too large it is the first digit, 1 in ".10000001". In "+00" the
    // first zero asks for zero padding and the second would begin the width, hence 2. The last row
    // expects the whole é in the quotes, although it takes more than one byte in UTF-8.
    const Message messages[] = {
        {".f", "Precision has no digits at position 1 in format spec \".f\""},
        {"<010", "Zero padding '0' conflicts with the alignment at position 1 in format spec \"<010\""},
        {"+00", "Width must not start with 0 at position 2 in format spec \"+00\""},
        {"12x", "Unknown format type 'x' at position 2 in format spec \"12x\""},
        {",,", "Misplaced ',' at position 1 in format spec \",,\""},
        {".2ff", "Unexpected 'f' after the type at position 3 in format spec \".2ff\""},
        {">10000001", "Width must be at most 10000000 at position 1 in format spec \">10000001\""},
        {".10000001", "Precision must be at most 10000000 at position 1 in format spec \".10000001\""},
        {"n",
         "Type 'n' follows the locale, which Decimal text never does at position 0 in format spec \"n\""},
        {"\u00e9x", "Unknown format type '\u00e9' at position 0 in format spec \"\u00e9x\""},
    };
    for (const Message& m : messages) {
        try {
            (void)format(Decimal("1"), m.spec);
            // Reached only when the call did not throw; the failure is recorded and the loop goes
            // on to the next spec.
            ADD_FAILURE() << m.spec << " taken";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), m.what);
        }
    }
}

// Rounding `text` (positional, no exponent) at `places` after the point drops exactly a 5.
bool FixedTie(std::string_view text, std::size_t places) {
    // A text without a point has no fraction to drop, so it cannot be a tie at any number of
    // places.
    const std::size_t dot = text.find('.');
    if (dot == std::string_view::npos) return false;
    std::string_view fraction = text.substr(dot + 1);
    while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
    // With trailing zeros gone, a tie has exactly one digit more than is kept, and that digit is
    // 5. "0.125" is a tie at two places but not at one, where 25 is dropped. An empty fraction
    // fails the size test first, so back() is not called on it.
    return fraction.size() == places + 1 && fraction.back() == '5';
}

// Rounding `text` to places + 1 significant digits drops exactly a 5.
bool ScientificTie(std::string_view text, std::size_t places) {
    std::string digits;
    for (char c : text) {
        // The sign, the point and leading zeros are skipped, because significant digits start at
        // the first nonzero one: "-0.03125" becomes 3125.
        if (c >= '0' && c <= '9' && (!digits.empty() || c != '0')) digits.push_back(c);
    }
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    // One digit stands before the point and places digits after it, so a tie has places + 2 digits
    // in all. 3125 is a tie at two places: 3.12 is kept and the 5 dropped. Zero leaves no digits,
    // and the size test then fails before back() is called.
    return digits.size() == places + 2 && digits.back() == '5';
}

// Values a double holds exactly, so that the double's stream is a reference; a case where the
// rounding drops exactly a 5 is left out (the double's library rounds such a tie to even, a
// Decimal away from zero: those have their own cases below).
TEST(DecimalStreamTest, FixedAndScientificWriteWhatADoubleWrites) {
    const char* values[] = {
        "0.5", "1234.25", "-3.75",         "1048576",      "-0.03125",         "123456789.125",
        "0",   "7",       "-0.0009765625", "9.9990234375", "0.00006103515625", "-999999.875"};
    const std::ios_base::fmtflags fields[] = {std::ios_base::fixed, std::ios_base::scientific};
    // Each flag is tried alone and then all three together, so a clash between sign, case and
    // forced point would show too.
    const std::ios_base::fmtflags extras[] = {
        std::ios_base::fmtflags{}, std::ios_base::showpos, std::ios_base::uppercase, std::ios_base::showpoint,
        std::ios_base::showpos | std::ios_base::uppercase | std::ios_base::showpoint};
    const std::ios_base::fmtflags adjusts[] = {std::ios_base::right, std::ios_base::left,
                                               std::ios_base::internal};
    int compared = 0;
    for (const char* value : values) {
        const Decimal x(value);
        const double d = std::stod(value);
        for (const std::ios_base::fmtflags field : fields) {
            for (const std::size_t places : {0u, 1u, 2u, 3u, 6u, 12u}) {
                // The filter works on the text and must match the field in use, since fixed counts
                // places after the point and scientific counts significant digits. 0.5 at no
                // places is a tie in fixed but not in scientific, where 5e-01 drops nothing.
                if (field == std::ios_base::fixed ? FixedTie(value, places) : ScientificTie(value, places))
                    continue;
                for (const std::ios_base::fmtflags extra : extras) {
                    for (const std::ios_base::fmtflags adjust : adjusts) {
                        // A width of 0 leaves the text as it is; 18 pads the shorter ones, which
                        // is where the adjustment and the fill character show.
                        for (const int width : {0, 18}) {
                            std::ostringstream ours;
                            std::ostringstream theirs;
                            for (std::ostringstream* out : {&ours, &theirs}) {
                                // flags() replaces the whole set instead of adding to it, so both
                                // streams are under exactly the same flags.
                                out->flags(field | extra | adjust);
                                out->precision(static_cast<std::streamsize>(places));
                                out->fill('*');
                            }
                            // The closing '|' marks where the padding ends. It also shows that the
                            // width was used up by the number: a width still in force would pad
                            // the '|' itself.
                            ours << std::setw(width) << x << '|';
                            theirs << std::setw(width) << d << '|';
                            EXPECT_EQ(ours.str(), theirs.str())
                                << value << " places " << places << " flags " << (field | extra | adjust);
                            ++compared;
                        }
                    }
                }
            }
        }
    }
    // The whole grid has 12 * 2 * 6 * 5 * 3 * 2 = 4320 combinations. The lower bound guards
    // against a filter that skips so much that the test passes without comparing much.
    EXPECT_GT(compared, 1000);  // the tie filter leaves most of the grid
}

TEST(DecimalStreamTest, RoundsTiesAwayFromZeroAndKeepsItsOwnRange) {
    struct Row {
        const char* value;
        std::ios_base::fmtflags flags;
        int places;
        const char* text;
    };
    // The stream writes at least two exponent digits, as it does for a double: 1.25 gives 1.3e+00
    // here but 1.3e+0 through format. The rows with exponents such as -999999 lie far outside a
    // double's range and must not turn into zero or infinity in scientific form.
    const Row rows[] = {
        {"2.5", std::ios_base::fixed, 0, "3"},
        {"-2.5", std::ios_base::fixed, 0, "-3"},
        {"0.125", std::ios_base::fixed, 2, "0.13"},
        {"1.25", std::ios_base::scientific, 1, "1.3e+00"},
        {"-0.004", std::ios_base::fixed, 2, "-0.00"},
        {"12.50", std::ios_base::fixed, 1, "12.5"},
        {"12.50", std::ios_base::fixed, 6, "12.500000"},
        {"9.9999", std::ios_base::scientific, 2, "1.00e+01"},
        {"1.5e-999999", std::ios_base::scientific, 2, "1.50e-999999"},
        {"1e+2147483646", std::ios_base::scientific | std::ios_base::uppercase, 0, "1E+2147483646"},
        {"1.5e-999999", std::ios_base::fixed, 3, "0.000"},
        {"3.14159265358979323846264338327950288", std::ios_base::fixed, 30,
         "3.141592653589793238462643383280"},
    };
    for (const Row& r : rows) {
        std::ostringstream out;
        // Setting the flags outright clears the defaults, so only the row's own flags apply.
        out.flags(r.flags);
        out << std::setprecision(r.places) << Decimal(r.value);
        EXPECT_EQ(out.str(), r.text) << r.value << " " << r.places;
    }
}

TEST(DecimalStreamTest, DefaultFloatWritesEveryDigitWithTheSignAndPadding) {
    std::ostringstream out;
    // With neither fixed nor scientific set, the text has no trailing zeros, so 12.50 becomes
    // 12.5, unlike format with an empty spec. The precision is ignored, and showpos puts a plus on
    // zero as well. The fill '0' stays set: internal puts it after the minus, giving -00001.5, and
    // left puts it behind the 7, giving 700000. hexfloat does not change the decimal text.
    out << Decimal("12.50") << '|' << std::setprecision(3) << Decimal("3.14159") << '|' << std::showpos
        << Decimal("1.25") << '|' << Decimal(0) << '|' << Decimal("-2") << '|' << std::noshowpos
        << std::internal << std::setfill('0') << std::setw(8) << Decimal("-1.5") << '|' << std::left
        << std::setw(6) << Decimal(7) << '|' << std::hexfloat << Decimal("0.1") << '|' << Decimal("1e-50");
    EXPECT_EQ(out.str(), "12.5|3.14159|+1.25|+0|-2|-00001.5|700000|0.1|1.0 E -50");
}

#if defined(__cpp_lib_format)
TEST(DecimalFormatTest, StdFormatTakesTheSameSpecs) {
    const Decimal x("1234567.891");
    // 1,234,567.89 has 12 characters, so four blanks bring it to 16. The bare {} passes an empty
    // spec and keeps the trailing zero of 12.50.
    EXPECT_EQ(std::format("{:>16,.2f}|{}|{:e}", x, Decimal("12.50"), x),
              "    1,234,567.89|12.50|1.234567891e+6");
    // vformat takes its string at run time; std::format would check the literal while compiling
    // and refuse to build. The error must arrive as std::format_error here, not as the
    // std::invalid_argument of a direct format call.
    EXPECT_THROW((void)std::vformat("{:.f}", std::make_format_args(x)), std::format_error);
}
#endif

}  // namespace
}  // namespace zorvan
