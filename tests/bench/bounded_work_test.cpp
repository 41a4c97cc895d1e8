// Bounded work: the worst adversarial run of each row in scripts/bounded_work.py, through the runner.
//
// Each case is the slowest request of its row in that script's set at 1000 digits (texts at the
// batch tool's line limit, exponents and rounding positions at the ends of the 32-bit range), with
// the long texts cut to kLongDigits so that a sanitizer build runs them in a CTest; the square
// root's is the slowest one of the exact root that read the whole operand, the rounding rows' the
// slowest at a position at the int32 limits. Every request may cost time linear (or n log n) in its
// operands plus what the precision asks, never more: each run's time is divided by that of the
// runner reading and showing one kLongDigits-digit text (the blank row), measured in the same test,
// and must stay below kWorkRatio. The rows' worst cases take one to seven such readings, in a
// normal and in a sanitizer build; the square root that read the whole operand took over 400, and
// a cost growing with the square of the operand's length grows past any fixed ratio.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bench/runner.h"
#include "float/messages.h"
#include "support/recording_display.h"
#include "support/test_support.h"

namespace zorvan {
namespace {

constexpr int32_t kDigits = 1000;
constexpr size_t kLongDigits = 10000000;
// Two long operands share the line limit: each has half the digits of one.
constexpr size_t kPairDigits = kLongDigits / 2;
constexpr double kWorkRatio = 30.0;
// The row without an operation: X and Y read and shown.
constexpr int32_t kBlankRow = kOperationCount;

std::string Nines(size_t n) { return std::string(n, '9'); }
std::string PowerOfTen(size_t n) { return "1" + std::string(n, '0'); }
// 1.2345678901 2345678901 ... with n digits after the point.
std::string LongFraction(size_t n) {
    std::string text = "1.";
    while (text.size() < n + 2) text += "2345678901";
    text.resize(n + 2);
    return text;
}
// The text with its last digit changed (a second operand next to the first).
std::string LastDigitChanged(std::string text) {
    text.back() = text.back() == '3' ? '4' : '3';
    return text;
}

// The start and the end of a long text, for a failure message.
std::string Shortened(const std::string& text) {
    return text.size() <= 80 ? text : text.substr(0, 40) + " ... " + text.substr(text.size() - 30);
}

struct BoundedCase {
    const char* name;
    int32_t row;
    std::string x, y;
    std::string shownEnd;      // the end of the result shown: Scientific (its power of ten), Normal for row 9
    std::string_view message;  // the one message the run shows, empty for none
};

// Seconds of one run of the runner on the display.
double RunSeconds(testing::TRecordingDisplay& display) {
    const auto start = std::chrono::steady_clock::now();
    TestBtnClick(display);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return took.count();
}

class BoundedWorkTest : public testing::EngineTest {};

TEST_F(BoundedWorkTest, WorstRunOfEachRowCostsAFewReadingsOfItsOperands) {
    const std::string fraction = LongFraction(kLongDigits);
    const std::string nines = Nines(kLongDigits);
    const std::string tenToN = PowerOfTen(kLongDigits);
    const std::string pairFraction = LongFraction(kPairDigits);
    const std::string pairNines = Nines(kPairDigits);
    const std::string pairPower = PowerOfTen(kPairDigits);
    const std::string pairX = LastDigitChanged(pairFraction);
    const std::string shownTenToMinusN = " E -" + std::to_string(kLongDigits);  // 10^-n
    const std::string shownTenToN = " E " + std::to_string(kLongDigits);        // 10^n
    const std::string shownNines = " E " + std::to_string(kLongDigits - 1);
    const std::string shownPairProduct = " E " + std::to_string(2 * kPairDigits);
    const std::string shownPairNines = " E " + std::to_string(kPairDigits - 1);
    // The exponents follow from the values: 10^h (10^h + 3) = 10^2h + ..., (10^h - 1) / (10^h - 7)
    // = 1.0000...06, 1.2345...^2 = 1.52..., sqrt(1.2345...) = 1.11..., (10^n - 1)^(1/2147483647) =
    // 1.0107..., 1.2345...^1.2345... = 1.29..., ln 1.2345... = 0.21..., log10 1.2345... = 0.091...,
    // e^1.2345... = 3.43...; 0.999...^-2^31 and the ceiling 10^2147483647 leave the range.
    const BoundedCase cases[] = {
        {"sum of two long numbers", 0, pairFraction, pairX, " E 0", {}},
        {"difference of two long numbers", 1, pairPower, LastDigitChanged(pairPower), "-3.0 E 0", {}},
        {"product of two long numbers", 2, pairPower, LastDigitChanged(pairPower), shownPairProduct, {}},
        {"quotient of two long numbers", 3, pairNines, LastDigitChanged(pairNines), " E 0", {}},
        {"square of a long number", 4, fraction, "", " E 0", {}},
        {"square root of a long number", 5, fraction, "", " E 0", {}},
        {"reciprocal of 10^n", 6, tenToN, "3", shownTenToMinusN, {}},
        {"long nines to the -2^31", 7, nines, "-2147483648", shownNines, kMsgExponentRange},
        {"2147483647th root of long nines", 8, nines, "2147483647", " E 0", {}},
        {"comparison of two long numbers", 9, pairFraction, pairX, "-1 (X<Y)", {}},
        {"a long number to a long power", 10, pairFraction, pairX, " E 0", {}},
        {"log of a long number", 11, fraction, "", " E -1", {}},
        {"log10 of a long number", 12, fraction, "", " E -2", {}},
        {"exp of a long number", 13, fraction, "", " E 0", {}},
        {"pi", 14, "", "", " E 0", {}},
        {"long nines to -2^31 digits", 15, nines, "-2147483648", shownNines, kMsgPrecision},
        {"a long number rounded at 2^31 - 1", 16, fraction, "2147483647", " E 0", {}},
        {"long nines cut at -2^31", 17, nines, "-2147483648", "0.0 E 0", {}},
        {"10^n floored at 2^31 - 1", 18, tenToN, "2147483647", shownTenToN, {}},
        {"a long number's ceiling at 1 - 2^31", 19, fraction, "-2147483647", " E 0", kMsgExponentRange},
        {"two long numbers read and shown", 20, pairNines, LastDigitChanged(pairNines), shownPairNines, {}},
    };

    // The unit: the blank row reading and showing one kLongDigits-digit text (and Y = 7).
    double unit = 0.0;
    for (int32_t attempt = 0; attempt < 2; ++attempt) {
        testing::TRecordingDisplay reading(fraction, "7", kBlankRow, kDigits);
        const double seconds = RunSeconds(reading);
        unit = attempt == 0 ? seconds : std::min(unit, seconds);
    }
    ASSERT_GT(unit, 0.0);

    for (const BoundedCase& c : cases) {
        SCOPED_TRACE(c.name);
        recorder_->Clear();
        testing::TRecordingDisplay display(c.x, c.y, c.row, kDigits);
        const double readings = RunSeconds(display) / unit;
        EXPECT_LT(readings, kWorkRatio) << "readings of a " << kLongDigits << "-digit text";
        EXPECT_TRUE(display.moveEnabled);
        if (c.message.empty()) {
            EXPECT_TRUE(Messages().empty()) << Messages().front();
        } else {
            EXPECT_EQ(Messages(), std::vector<std::string>{std::string(c.message)});
        }
        const TDisplayField field = c.row == kCompareRow ? TDisplayField::ResultN : TDisplayField::ResultS;
        const std::string& shown = display.fields[field];
        EXPECT_TRUE(shown.ends_with(c.shownEnd)) << Shortened(shown);
        EXPECT_EQ(ScratchPadsInUse(), 0);
    }
}

}  // namespace
}  // namespace zorvan
