// The platform layer: message routing, separators, integer conversion, heap count, pump, 80-bit text.
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/extended_text.h"
#include "platform/heap.h"
#include "platform/message_box.h"
#include "platform/message_pump.h"
#include "platform/regional.h"
#include "platform/str_to_int.h"
#include "support/test_support.h"

namespace zorvan {
namespace {

using testing::EngineTest;

// Checks the platform services the engine leans on, each through its public functions. Message
// handler, separators and pump are process-side settings that outlive a test, so a test that
// replaces one has to put it back: handlers and pumps by handing back the previous one that the
// setter returned, separators by setting '.' and ',' again. The tests on EngineTest get the
// separators restored by the fixture, the plain ones do it themselves. Number conversion is
// checked by tables of inputs, the heap count by the change around one allocation.
TEST(MessageBox, RecorderSeesTextsInOrderAndRestoresPreviousHandler) {
    std::vector<std::string> outer;
    MessageHandler before = SetMessageHandler([&](std::string_view t) { outer.emplace_back(t); });
    {
        testing::MessageRecorder recorder;
        ShowMessage("first");
        ShowMessage("second");
        EXPECT_EQ(recorder.Messages(), (std::vector<std::string>{"first", "second"}));
    }
    // The recorder is gone by now, so this text reaches outer; outer holding nothing else shows
    // that the recorder kept the first two to itself.
    ShowMessage("third");
    EXPECT_EQ(outer, std::vector<std::string>{"third"});
    // The handler refers to the local vector outer, so it has to be replaced before the test
    // returns.
    SetMessageHandler(std::move(before));
}

// The code a message is shown with reaches the handler beside its text, 0 when none was given.
TEST(MessageBox, HandlerReceivesTheCodeBesideTheText) {
    std::vector<std::pair<std::string, int>> seen;
    // The text is copied into a string, so the record does not depend on the message's storage
    // after the handler returns.
    MessageHandler before =
        SetMessageHandler([&](const TMessage& m) { seen.emplace_back(std::string(m.text), m.code); });
    ShowMessage("coded", 7);
    ShowMessage("plain");
    ShowMessage("negative", -3);
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{{"coded", 7}, {"plain", 0}, {"negative", -3}}));
    SetMessageHandler(std::move(before));
}

TEST(Regional, OverrideAndLocaleDefaults) {
    SetRegionalSeparators(',', '.');
    EXPECT_EQ(DecimalSeparator(), ',');
    EXPECT_EQ(ThousandSeparator(), '.');
    // Without the override the separators are taken from the locale, which the next lines check.
    ResetRegionalSeparators();
    // The C locale gives '.' and no thousands separator, which reads as ','.
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(DecimalSeparator(), '.');
    EXPECT_EQ(ThousandSeparator(), ',');
    // No fixture cleans up after this test, so the pair that main() sets is put back for the tests
    // that follow.
    SetRegionalSeparators('.', ',');
}

// The two roles differ in one character: a blank may separate thousands but not serve as decimal
// separator. A pair of equal characters that are each allowed gets a message of its own.
TEST(Regional, PairsThatCouldBeTakenForPartOfANumberAreRefused) {
    const std::string decimalRefused =
        "the decimal separator cannot be a digit, '+', '-', 'E', 'e', a blank or a control character";
    const std::string thousandsRefused =
        "the thousands separator cannot be a digit, '+', '-', 'E', 'e' or a control character";
    const std::string equal = "the decimal and the thousands separator cannot be the same character";
    const struct {
        char decimal;
        char thousands;
        std::string problem;
    } cases[] = {
        {'.', ',', ""},
        {',', '.', ""},
        {',', ' ', ""},
        {'.', '\'', ""},
        {'/', '_', ""},
        {'0', ',', decimalRefused},
        {'9', ',', decimalRefused},
        {'+', ',', decimalRefused},
        {'-', ',', decimalRefused},
        {'E', ',', decimalRefused},
        {'e', ',', decimalRefused},
        {' ', ',', decimalRefused},
        {'\0', ',', decimalRefused},
        {'\x1f', ',', decimalRefused},
        {'\x7f', ',', decimalRefused},
        {'.', '0', thousandsRefused},
        {'.', '+', thousandsRefused},
        {'.', '-', thousandsRefused},
        {'.', 'E', thousandsRefused},
        {'.', 'e', thousandsRefused},
        {'.', '\t', thousandsRefused},
        {'.', '\x7f', thousandsRefused},
        {',', ',', equal},
        {'\'', '\'', equal},
    };
    // This is the reverse of the usual pair, so a refused call that fell back to '.' and ',' would
    // show up in the checks below.
    SetRegionalSeparators(',', '.');
    for (const auto& c : cases) {
        // The characters are printed as codes because some of them are control characters.
        SCOPED_TRACE(::testing::Message()
                     << "decimal " << int{c.decimal} << ", thousands " << int{c.thousands});
        EXPECT_EQ(RegionalSeparatorsProblem(c.decimal, c.thousands), c.problem);
        // Accepted pairs are only asked about, not installed, so ',' and '.' stay in force
        // throughout the loop.
        if (c.problem.empty()) continue;
        try {
            SetRegionalSeparators(c.decimal, c.thousands);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(e.what(), c.problem);
        }
        // The previous override stays in force.
        EXPECT_EQ(DecimalSeparator(), ',');
        EXPECT_EQ(ThousandSeparator(), '.');
    }
    SetRegionalSeparators('.', ',');
}

struct StrToIntCase {
    const char* text;
    int32_t value;
};

// Leading blanks, one sign and leading zeros are allowed, and both ends of the 32-bit range are
// reached: -2147483648 has no positive counterpart, so it fails if the digits are gathered as a
// positive int32_t and negated afterwards.
TEST(StrToInt, AcceptsBlanksSignsAndFullRange) {
    const StrToIntCase cases[] = {
        {"41", 41},
        {" -3", -3},
        {"+7", 7},
        {"  0", 0},
        {"-0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"007", 7},
    };
    for (const auto& c : cases) EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
}

// A trailing blank is refused although leading ones are accepted. 2147483648 and -2147483649 lie
// one past either end of the range, and the twenty nines exceed 64 bits too, so a wider
// accumulator that wraps would be caught.
TEST(StrToInt, RejectsWithTheConversionMessage) {
    const char* bad[] = {
        "1.5", "", " ", "-", "+", "12a", "2147483648", "-2147483649", "1 ", "--1", "99999999999999999999"};
    for (const char* text : bad) {
        try {
            StrToInt(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const EConvertError& e) {
            EXPECT_EQ(std::string(e.what()), "'" + std::string(text) + "' is not a valid integer value");
        }
    }
}

TEST(Heap, CountFollowsAnAllocation) {
    const int64_t before = AllocatedBytes();
    // Kept in a volatile pointer so that the compiler cannot drop the allocation.
    char* volatile block = static_cast<char*>(std::malloc(1 << 20));
    block[0] = 1;
    const int64_t during = AllocatedBytes();
    std::free(block);
    // The count may grow by more than the 1048576 bytes asked for, as an allocator can round up
    // and add its own bookkeeping, hence a lower bound.
    EXPECT_GE(during - before, 1 << 20);
    EXPECT_LT(AllocatedBytes(), during);
}

// Of the four calls, the first runs before the counter is installed and the last after it is
// replaced, so just the middle two count.
TEST(MessagePump, DefaultIsNoOpAndInstalledPumpRuns) {
    ProcessMessages();
    int calls = 0;
    MessagePump before = SetMessagePump([&] { ++calls; });
    ProcessMessages();
    ProcessMessages();
    SetMessagePump(std::move(before));
    ProcessMessages();
    EXPECT_EQ(calls, 2);
}

// One digit stands before the separator and seventeen after it, so 2/3 ends in a rounded 7. The
// exponent has a sign and at least two digits, growing to four for 1e4000, a value only a long
// double wider than double can hold. Negative zero loses its sign.
TEST_F(EngineTest, ExtendedTextHasEighteenDigitsAndTheRegionalSeparator) {
    EXPECT_EQ(ExtendedToText(41.0L), "4.10000000000000000E+01");
    EXPECT_EQ(ExtendedToText(-0.1L), "-1.00000000000000000E-01");
    EXPECT_EQ(ExtendedToText(0.0L), "0.00000000000000000E+00");
    EXPECT_EQ(ExtendedToText(-0.0L), "0.00000000000000000E+00");
    EXPECT_EQ(ExtendedToText(1.0L / 3.0L), "3.33333333333333333E-01");
    EXPECT_EQ(ExtendedToText(2.0L / 3.0L), "6.66666666666666667E-01");
    EXPECT_EQ(ExtendedToText(1e4000L), "1.00000000000000000E+4000");
    EXPECT_EQ(ExtendedToText(__builtin_infl()), "INF");
    EXPECT_EQ(ExtendedToText(-__builtin_infl()), "-INF");
    EXPECT_EQ(ExtendedToText(__builtin_nanl("")), "NAN");
    SetRegionalSeparators(',', '.');
    EXPECT_EQ(ExtendedToText(1.5L), "1,50000000000000000E+00");
}

// Makes LC_NUMERIC a locale whose decimal point is ','. Where none is installed, de_DE is compiled
// with localedef into a private directory that LOCPATH names while the object lives.
class CommaDecimalLocale {
public:
    CommaDecimalLocale() {
        // Returning here leaves dir_ empty, which tells the destructor that there is no directory
        // and no LOCPATH to undo.
        if (Select()) return;
        // The process id keeps test programs running side by side out of each other's directory.
        dir_ = std::filesystem::temp_directory_path() / ("zorvan-locale-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        const std::string command =
            "localedef -i de_DE -f UTF-8 '" + (dir_ / kName).string() + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) == 0) {
            // LOCPATH has to be set before Select() runs again, since setlocale searches that
            // directory for a subdirectory named kName.
            setenv("LOCPATH", dir_.c_str(), 1);
            Select();
        }
    }
    ~CommaDecimalLocale() {
        std::setlocale(LC_NUMERIC, "C");
        if (!dir_.empty()) {
            unsetenv("LOCPATH");
            // This also clears up after a failed localedef, as dir_ is set before the command
            // runs.
            std::filesystem::remove_all(dir_);
        }
    }
    CommaDecimalLocale(const CommaDecimalLocale&) = delete;
    CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;
    bool Active() const { return active_; }

private:
    static constexpr const char* kName = "de_DE.UTF-8";
    bool Select() {
        // The decimal point is checked as well as the name, so Active() is true only if ',' is
        // really in effect.
        active_ = std::setlocale(LC_NUMERIC, kName) != nullptr && *std::localeconv()->decimal_point == ',';
        return active_;
    }
    std::filesystem::path dir_;
    bool active_ = false;
};

TEST_F(EngineTest, ExtendedTextIgnoresTheCLocaleSeparator) {
    // A locale whose decimal point is ',' must not leak into the text when the override says '.'.
    const CommaDecimalLocale comma;
    if (!comma.Active()) GTEST_SKIP() << "no locale with a decimal comma is installed or can be made";
    EXPECT_EQ(ExtendedToText(2.5L), "2.50000000000000000E+00");
    // With no override, the separators come from that locale.
    ResetRegionalSeparators();
    EXPECT_EQ(DecimalSeparator(), ',');
    EXPECT_EQ(ThousandSeparator(), '.');
    SetRegionalSeparators('.', ',');
}

}  // namespace
}  // namespace zorvan
