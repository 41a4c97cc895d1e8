// The platform layer: message routing, separators, integer conversion, heap count, pump, 80-bit text.
#include <clocale>
#include <cstdlib>
#include <string>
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

TEST(MessageBox, RecorderSeesTextsInOrderAndRestoresPreviousHandler) {
    std::vector<std::string> outer;
    MessageHandler before = SetMessageHandler([&](std::string_view t) { outer.emplace_back(t); });
    {
        testing::MessageRecorder recorder;
        ShowMessage("first");
        ShowMessage("second");
        EXPECT_EQ(recorder.Messages(), (std::vector<std::string>{"first", "second"}));
    }
    ShowMessage("third");
    EXPECT_EQ(outer, std::vector<std::string>{"third"});
    SetMessageHandler(std::move(before));
}

TEST(Regional, OverrideAndLocaleDefaults) {
    SetRegionalSeparators(',', '.');
    EXPECT_EQ(DecimalSeparator(), ',');
    EXPECT_EQ(ThousandSeparator(), '.');
    ResetRegionalSeparators();
    // The C locale gives '.' and no thousands separator, which reads as ','.
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(DecimalSeparator(), '.');
    EXPECT_EQ(ThousandSeparator(), ',');
    SetRegionalSeparators('.', ',');
}

struct StrToIntCase {
    const char* text;
    int32_t value;
};

TEST(StrToInt, AcceptsBlanksSignsAndFullRange) {
    const StrToIntCase cases[] = {
        {"41", 41},      {" -3", -3},    {"+7", 7},      {"  0", 0},
        {"-0", 0},       {"2147483647", 2147483647},     {"-2147483648", INT32_MIN},
        {"007", 7},
    };
    for (const auto& c : cases) EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
}

TEST(StrToInt, RejectsWithTheConversionMessage) {
    const char* bad[] = {"1.5", "", " ", "-", "+", "12a", "2147483648", "-2147483649", "1 ", "--1",
                         "99999999999999999999"};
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
    EXPECT_GE(during - before, 1 << 20);
    EXPECT_LT(AllocatedBytes(), during);
}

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

TEST_F(EngineTest, ExtendedTextIgnoresTheCLocaleSeparator) {
    // A locale whose decimal point is ',' must not leak into the text when the override says '.'.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr && std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") == nullptr) {
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    EXPECT_EQ(ExtendedToText(2.5L), "2.50000000000000000E+00");
    std::setlocale(LC_NUMERIC, "C");
}

}  // namespace
}  // namespace zorvan
