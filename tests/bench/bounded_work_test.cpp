// Hang guard: the slowest adversarial runs of scripts/bounded_work.py, each through the runner.
//
// Each case is the slowest request of its row in that script's set at 1000 digits (million-digit
// operands, exponents at the ends of the 32-bit range). A normal build answers each in well under
// a second; the limit is generous enough for a sanitizer build on a small machine and is there to
// catch a run that no longer ends, not to time one.
#include <chrono>
#include <map>
#include <string>

#include "bench/runner.h"
#include "support/recording_display.h"
#include "support/test_support.h"

namespace zorvan {
namespace {

constexpr double kLimitSeconds = 10.0;
constexpr int32_t kDigits = 1000;
constexpr size_t kMillion = 1000000;

// 1.2345678901 2345678901 ... with a million digits after the point.
std::string LongFraction() {
    std::string text = "1.";
    while (text.size() < kMillion + 2) text += "2345678901";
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
    const char* exponentShown;  // the end of the Scientific result: its power of ten
};

class BoundedWorkTest : public testing::EngineTest {};

TEST_F(BoundedWorkTest, SlowestAdversarialRunOfEachRowEndsInTime) {
    const std::string longFraction = LongFraction();
    const std::string powerOfTen = "1" + std::string(kMillion, '0');
    // The exponents follow from the values: 1.2345...^3 = 1.88..., its reciprocal 0.81..., and
    // the 2147483647th root of 10^-2147483648 is 10^-1.0000000005 = 0.0999999998...
    const BoundedCase cases[] = {
        {"square of 10^1000000", 4, powerOfTen, "", " E 2000000"},
        {"cube of a million-digit number", 7, longFraction, "3", " E 0"},
        {"log10 of a million-digit number", 12, longFraction, "", " E -2"},
        {"a million-digit number to the 7th, real power", 10, longFraction, "7", " E 0"},
        {"log of a million-digit number", 11, longFraction, "", " E -1"},
        {"3 over a million-digit number", 3, "3", longFraction, " E 0"},
        {"reciprocal of a million-digit number", 6, longFraction, "3", " E -1"},
        {"square root of a million-digit number", 5, longFraction, "", " E 0"},
        {"2147483647th root of 1e-2147483648", 8, "1e-2147483648", "2147483647", " E -2"},
        {"exp of a million-digit number", 13, longFraction, "", " E 0"},
    };
    for (const BoundedCase& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TRecordingDisplay display(c.x, c.y, c.row, kDigits);
        const auto start = std::chrono::steady_clock::now();
        TestBtnClick(display);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        EXPECT_LT(took.count(), kLimitSeconds);
        EXPECT_TRUE(display.moveEnabled);
        EXPECT_TRUE(Messages().empty()) << Messages().front();
        const std::string& shown = display.fields[TDisplayField::ResultS];
        EXPECT_TRUE(shown.ends_with(c.exponentShown)) << Shortened(shown);
        EXPECT_EQ(ScratchPadsInUse(), 0);
    }
}

}  // namespace
}  // namespace zorvan
