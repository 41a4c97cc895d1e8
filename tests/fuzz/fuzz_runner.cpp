// Fuzz target for the operation runner: one run of any row on bounded operands, then its fields checked.
//
// Input bytes: the row (0 .. 20), two bytes of max digits, decimal and thousands separator
// choices, then the X text up to a NUL byte and the Y text (each cut to kMaxOperand bytes).
// Max digits is 2 .. 1000, mostly small: values up to 41 unless the second byte's top bit is
// set. The rows whose work grows fastest with the digits (10 .. 14: real power, logarithms,
// exponential, pi) are held to 2 .. 200 so that every input stays quick under the sanitizers.
#include <map>
#include <optional>
#include <regex>
#include <string>

#include "bench/runner.h"
#include "float/engine.h"
#include "float/zorvan.h"
#include "fuzz_support.h"
#include "integer/integer.h"
#include "platform/regional.h"
#include "platform/str_to_int.h"
#include "support/recording_display.h"

namespace zorvan::fuzz {
namespace {

constexpr size_t kMaxOperand = 300;
constexpr int32_t kMaxDigitsExpensiveRows = 200;

using TFuzzDisplay = testing::TRecordingDisplay;

// A Scientific form: a digit, the separator, digits, " E ", the exponent.
bool IsNumberText(const std::string& text) {
    static const std::regex scientific("-?[0-9]\\S[0-9]+ E -?[0-9]+");
    return std::regex_match(text, scientific);
}

void CheckRun(TFuzzDisplay& d, int32_t row) {
    std::optional<std::string> error;
    try {
        TestBtnClick(d);
    } catch (const EConvertError&) {
        error = ErrorMessageOf(std::current_exception());  // a Y text or exponent that is no int32
    }
    Require(ScratchPadsInUse() == 0, "a scratch pad was not given back");
    Require(!d.busy && !d.stopShown, "the busy indication stayed on");
    Require(BaseVal() == 1000000, "the base changed");
    for (TZorvan* constant : {&CachedLn2(), &CachedLn10(), &CachedInvLn10(), &CachedPi()}) {
        Require(constant->CheckInvariants(), "a cached constant left normal form");
    }
    if (error) {
        constexpr std::string_view suffix = "' is not a valid integer value";
        Require(error->size() > suffix.size() && error->front() == '\'' && error->ends_with(suffix),
                "conversion message: " + *error);
        Require(!d.moveEnabled && d.fields.count(TDisplayField::AllocLbl) == 0, "a stopped run went on");
        return;
    }
    Require(d.moveEnabled, "a completed run did not enable MoveBtn");
    static const std::regex memory("Allocated memory: [0-9]+");
    Require(std::regex_match(d.fields[TDisplayField::AllocLbl], memory),
            "memory line: " + d.fields[TDisplayField::AllocLbl]);
    if (row == kCompareRow) {
        const std::string& c = d.fields[TDisplayField::ResultN];
        Require(c == CompareText(-1) || c == CompareText(0) || c == CompareText(1), "comparison text: " + c);
        Require(d.fields.count(TDisplayField::ResultS) == 0, "the comparison wrote ResultS");
        return;
    }
    const std::string& s = d.fields[TDisplayField::ResultS];
    Require(IsNumberText(s), "ResultS: " + s);
    Require(!d.fields[TDisplayField::ResultN].empty(), "ResultN is empty");
}

}  // namespace
}  // namespace zorvan::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zorvan;
    using namespace zorvan::fuzz;
    StartEngineOnce();
    TByteReader in(data, size);
    const int32_t row = in.Byte() % kOpListRowCount;
    const uint8_t low = in.Byte();
    const uint8_t high = in.Byte();
    int32_t digits = (high & 0x80) != 0 ? kMinDigits + ((high << 8) | low) % (kMaxDigits - kMinDigits + 1)
                                        : kMinDigits + low % 40;
    if (row >= 10 && row <= 14 && digits > kMaxDigitsExpensiveRows) {
        digits = kMinDigits + (digits - kMinDigits) % (kMaxDigitsExpensiveRows - kMinDigits + 1);
    }
    const uint8_t decimalByte = in.Byte();
    const TSeparators s = SeparatorsFromBytes(decimalByte, in.Byte());
    std::string x = in.Text(kMaxOperand, 0);
    std::string y = in.Rest(kMaxOperand);
    SetRegionalSeparators(s.decimal, s.thousands);
    ClearMessages();
    TFuzzDisplay display(std::move(x), std::move(y), row, digits);
    CheckRun(display, row);
    return 0;
}
