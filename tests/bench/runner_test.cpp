// Runner tests: operand kinds, display fields of every row, failure paths, rows without entry.
#include "bench/runner.h"

#include <functional>
#include <map>
#include <regex>

#include "platform/heap.h"
#include "platform/str_to_int.h"
#include "support/recording_display.h"
#include "support/test_support.h"

namespace zorvan {
namespace {

// Runs TestBtnClick against a recording display and compares the fields it leaves with
// hand-written texts or with values worked out by direct engine calls. A marker text in the fields
// separates one that a run cleared from one it never reached. The table of rows restates the
// operands and the call of each row, and one test replays them all. The other tests cover the
// comparison, rows without an entry, errors that end a run midway, and the state of the display
// while a message is up.
constexpr const char* kUntouched = "<as before>";

// A window as the runner sees it; fields start as kUntouched so "left as it was" is visible.
class FakeDisplay : public testing::TRecordingDisplay {
public:
    FakeDisplay(std::string x, std::string y, int32_t index, int32_t digits)
        : TRecordingDisplay(std::move(x), std::move(y), index, digits) {
        for (auto field : {TDisplayField::N1NormLbl, TDisplayField::N1SciLbl, TDisplayField::N2NormLbl,
                           TDisplayField::N2SciLbl, TDisplayField::ResultN, TDisplayField::ResultS,
                           TDisplayField::AllocLbl}) {
            fields[field] = kUntouched;
        }
    }
    // at() throws for a field that has no entry, rather than passing it off as an empty text,
    // which here means a cleared field.
    const std::string& operator[](TDisplayField field) const { return fields.at(field); }
};

using enum TDisplayField;

class RunnerTest : public testing::EngineTest {};

TEST_F(RunnerTest, DefaultInputsOnRowZero) {
    FakeDisplay d("4.91234567891e-5", "41", 0, 30);
    TestBtnClick(d);
    EXPECT_EQ(d[N1NormLbl], "0.0000491234567891");
    EXPECT_EQ(d[N1SciLbl], "4.91234567891 E -5");
    EXPECT_EQ(d[N2NormLbl], "41");
    EXPECT_EQ(d[N2SciLbl], "4.1 E 1");
    EXPECT_EQ(d[ResultN], "41.0000491234567891");
    EXPECT_EQ(d[ResultS], "4.10000491234567891 E 1");
    std::smatch m;
    // The match must cover the whole text, so nothing may follow the number. `m` points into the
    // string stored in the display, which must not change while `m` is in use.
    ASSERT_TRUE(std::regex_match(d[AllocLbl], m, std::regex("Allocated memory: ([0-9]+)"))) << d[AllocLbl];
    EXPECT_GT(std::stoll(m[1]), 0) << "the engine's constants are on the heap";
    EXPECT_TRUE(d.moveEnabled);
    EXPECT_TRUE(Messages().empty());
}

// Row 20 calls nothing in the engine, so the run only reads, shows and releases its numbers.
TEST_F(RunnerTest, MemoryLineIsTakenAfterTheNumbersAreReleased) {
    constexpr size_t kDigits = 600000;  // X's mantissa alone holds 800 kB
    FakeDisplay d("1" + std::string(kDigits - 1, '7'), "2", 20, 30);
    // Taken when the display already holds the long text of X, so that text is in both figures and
    // cancels out.
    const int64_t before = AllocatedBytes();
    TestBtnClick(d);
    const int64_t shown = std::stoll(d[AllocLbl].substr(std::string("Allocated memory: ").size()));
    // The margin is 300000 bytes, well under the 800 kB that an unreleased X would add.
    EXPECT_LT(shown - before, static_cast<int64_t>(kDigits / 2)) << "X was still allocated";
}

// What the row must call, written out independently of the runner's own table.
using Call = std::function<void(TZorvan& x, const TZorvan& y, int32_t n, int32_t p)>;

// One row of the table. `kind` tells which operands are read: 0 both as numbers, 1 X as a number
// and Y as an integer, 2 X alone, 3 neither. Where an operand is not read, its text is often one
// that would raise a message or an error if it were. `digits` is both the display's setting and
// the precision `p` of the call.
struct RowCase {
    int32_t row;
    const char* x;
    const char* y;
    int32_t digits;
    int kind;
    Call call;
};

// Inputs are chosen so that rows which could be mixed up give different results.
const RowCase kRows[] = {
    {0, "1.5", "2.25", 30, 0, [](TZorvan& x, const TZorvan& y, int32_t, int32_t) { x.Add(y); }},
    {1, "1.5", "2.25", 30, 0, [](TZorvan& x, const TZorvan& y, int32_t, int32_t) { x.Subtract(y); }},
    {2, "1.5", "2.25", 30, 0, [](TZorvan& x, const TZorvan& y, int32_t, int32_t) { x.Multiply(y); }},
    {3, "1", "3", 12, 0, [](TZorvan& x, const TZorvan& y, int32_t, int32_t p) { x.Divide(y, p); }},
    {4, "1.5", "text that is not read", 7, 2,
     [](TZorvan& x, const TZorvan&, int32_t, int32_t p) { x.Square(p); }},
    {5, "2", "not read", 40, 2, [](TZorvan& x, const TZorvan&, int32_t, int32_t p) { x.Sqrt(p); }},
    {6, "7", "41", 20, 1, [](TZorvan& x, const TZorvan&, int32_t, int32_t p) { x.Reciprocal(p); }},
    {7, "1.5", "3", 30, 1, [](TZorvan& x, const TZorvan&, int32_t n, int32_t p) { x.IntPower(n, p); }},
    {8, "10", "3", 25, 1, [](TZorvan& x, const TZorvan&, int32_t n, int32_t p) { x.NRoot(n, p); }},
    {10, "2", "0.5", 30, 0, [](TZorvan& x, const TZorvan& y, int32_t, int32_t p) { x.Power(y, p); }},
    {11, "2", "not read", 30, 2, [](TZorvan& x, const TZorvan&, int32_t, int32_t p) { x.Log(p); }},
    {12, "2", "not read", 30, 2, [](TZorvan& x, const TZorvan&, int32_t, int32_t p) { x.Log10(p); }},
    {13, "2", "not read", 30, 2, [](TZorvan& x, const TZorvan&, int32_t, int32_t p) { x.Exp(p); }},
    {14, "not read", "not read", 50, 3, [](TZorvan& x, const TZorvan&, int32_t, int32_t p) { x.GetPi(p); }},
    {15, "2.71828", "40", 10, 1, [](TZorvan& x, const TZorvan&, int32_t n, int32_t) { x.RoundToPrec(n); }},
    {16, "2.71828", "2", 30, 1, [](TZorvan& x, const TZorvan&, int32_t n, int32_t) { x.Round(n); }},
    {17, "-2.71828", "2", 30, 1, [](TZorvan& x, const TZorvan&, int32_t n, int32_t) { x.Trunc(n); }},
    {18, "-2.71228", "2", 30, 1, [](TZorvan& x, const TZorvan&, int32_t n, int32_t) { x.Floor(n); }},
    {19, "12345.678", " -3", 30, 1, [](TZorvan& x, const TZorvan&, int32_t n, int32_t) { x.Ceiling(n); }},
};

TEST_F(RunnerTest, EveryRowReadsItsOperandsAndShowsItsCall) {
    for (const RowCase& c : kRows) {
        SCOPED_TRACE("row " + std::to_string(c.row));
        FakeDisplay d(c.x, c.y, c.row, c.digits);
        TestBtnClick(d);
        EXPECT_TRUE(Messages().empty());

        const auto p = static_cast<int32_t>(c.digits);
        // Fresh numbers of the same precision, filled only with the operands that the row reads,
        // stand in for the runner's own.
        TZorvan x(p), y(p);
        int32_t n = 0;
        if (c.kind <= 2) x.Assign(c.x);
        if (c.kind == 0) y.Assign(c.y);
        if (c.kind == 1) n = StrToInt(c.y);
        // The operand fields are compared before the call, because it overwrites x with the
        // result. Kind 3 clears the X fields, whereas kinds 2 and 3 leave the Y fields untouched.
        EXPECT_EQ(d[N1NormLbl], c.kind == 3 ? "" : testing::Normal(x));
        EXPECT_EQ(d[N1SciLbl], c.kind == 3 ? "" : testing::Scientific(x));
        switch (c.kind) {
            case 0:
                EXPECT_EQ(d[N2NormLbl], testing::Normal(y));
                EXPECT_EQ(d[N2SciLbl], testing::Scientific(y));
                break;
            case 1:
                EXPECT_EQ(d[N2NormLbl], c.y);  // as typed, blanks included
                EXPECT_EQ(d[N2SciLbl], "");
                break;
            default:
                EXPECT_EQ(d[N2NormLbl], kUntouched);
                EXPECT_EQ(d[N2SciLbl], kUntouched);
        }
        c.call(x, y, n, c.digits);
        EXPECT_EQ(d[ResultN], testing::Normal(x));
        EXPECT_EQ(d[ResultS], testing::Scientific(x));
        // Only checks that the line was written; its figure depends on the heap.
        EXPECT_NE(d[AllocLbl], kUntouched);
        EXPECT_TRUE(d.moveEnabled);
        EXPECT_FALSE(d.stopShown);
        EXPECT_FALSE(d.busy);
    }
}

// The pairs are ordered by value and not by text: 41 equals 41.000, and 1e5 is greater than 99999
// although it is shorter.
TEST_F(RunnerTest, ComparisonWritesItsTextAndKeepsResultS) {
    const struct {
        const char* x;
        const char* y;
        const char* text;
    } cases[] = {{"41", "41.000", "0 (X=Y)"}, {"-3", "2", "-1 (X<Y)"}, {"1e5", "99999", "+1 (X>Y)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        FakeDisplay d(c.x, c.y, kCompareRow, 30);
        TestBtnClick(d);
        EXPECT_EQ(d[ResultN], c.text);
        EXPECT_EQ(d[ResultS], kUntouched);
        EXPECT_EQ(d[N2NormLbl], testing::Normal([&] {
                      TZorvan y(30);
                      y.Assign(c.y);
                      return y;
                  }()));
        EXPECT_TRUE(d.moveEnabled);
    }
}

// With nothing to call, X passes through to the result fields unchanged, and the run still
// completes.
TEST_F(RunnerTest, RowsWithoutEntryCallNothingAndShowX) {
    for (int32_t row : {-1, 20}) {
        SCOPED_TRACE(row);
        FakeDisplay d("-12.5", "3", row, 30);
        TestBtnClick(d);
        EXPECT_EQ(d[N1NormLbl], "-12.5");
        EXPECT_EQ(d[ResultN], "-12.5");
        EXPECT_EQ(d[ResultS], "-1.25 E 1");
        EXPECT_EQ(d[N2NormLbl], "3");  // both operands are read as numbers
        EXPECT_NE(d[AllocLbl], kUntouched);
        EXPECT_TRUE(d.moveEnabled);
    }
}

TEST_F(RunnerTest, MalformedXShowsTheEngineMessageAndTheRunGoesOn) {
    FakeDisplay d("12x5", "41", 0, 30);
    TestBtnClick(d);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Invalid character in number"});
    // Reading stops at the bad character and keeps 12, so the sum is 12 + 41 = 53.
    EXPECT_EQ(d[N1NormLbl], "12");
    EXPECT_EQ(d[ResultN], "53");
    EXPECT_TRUE(d.moveEnabled);
}

TEST_F(RunnerTest, PlatformErrorsEndTheRunWithTheFieldsWrittenSoFar) {
    // Y "1.5" on a kind-1 row: X is shown, nothing after it is touched.
    FakeDisplay d("4", "1.5", 6, 30);
    // Caught by hand instead of with EXPECT_THROW because the text of the error is checked too.
    try {
        TestBtnClick(d);
        ADD_FAILURE() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(ErrorBoxText(e.what()), "'1.5' is not a valid integer value.");
    }
    EXPECT_EQ(d[N1NormLbl], "4");
    EXPECT_EQ(d[N1SciLbl], "4.0 E 0");
    for (auto field : {N2NormLbl, N2SciLbl, ResultN, ResultS, AllocLbl}) EXPECT_EQ(d[field], kUntouched);
    // The exception leaves TestBtnClick before the step that enables moving again.
    EXPECT_FALSE(d.moveEnabled);

    // An exponent that does not convert fails inside the X assignment: X's fields stay cleared.
    FakeDisplay e("1E-", "2", 0, 30);
    // The exponent has a sign but no digits. The X fields are cleared before the assignment and
    // filled after it, so they end up empty and not with the marker.
    EXPECT_THROW(TestBtnClick(e), EConvertError);
    EXPECT_EQ(e[N1NormLbl], "");
    EXPECT_EQ(e[N1SciLbl], "");
    EXPECT_EQ(e[N2NormLbl], kUntouched);
    EXPECT_FALSE(e.moveEnabled);
}

TEST_F(RunnerTest, DivisionByZeroShowsItsBoxUnderTheBusyIndication) {
    FakeDisplay d("7.25", "0", kDivideRow, 30);
    std::vector<std::pair<bool, bool>> stateAtMessage;
    // The flags are recorded inside the handler because both are off again when the run returns
    // and could not be checked afterwards.
    const MessageHandler previous =
        SetMessageHandler([&](std::string_view) { stateAtMessage.emplace_back(d.stopShown, d.busy); });
    // Raises the stop flag beforehand; otherwise finding it at 0 after the division would prove
    // nothing.
    StopBtnClick();
    ASSERT_EQ(StopFlag(), 1);
    TestBtnClick(d);
    // The handler refers to local variables of this test, so it must be replaced before they go
    // out of scope.
    SetMessageHandler(previous);
    EXPECT_EQ(stateAtMessage, (std::vector<std::pair<bool, bool>>{{true, true}}));
    EXPECT_EQ(StopFlag(), 0) << "the division clears the stop flag";
    EXPECT_FALSE(d.stopShown);
    EXPECT_FALSE(d.busy);
    // A division by zero leaves X as it was, and the run shows it as the result.
    EXPECT_EQ(d[ResultN], "7.25");
    EXPECT_EQ(d[ResultS], "7.25 E 0");
}

// Messages that end in a letter or a digit gain a full stop; those that end in '.', '!' or ')' do
// not, and an empty message stays empty.
TEST(RunnerErrorBox, FullStopFollowsTheCharacterCode) {
    const std::pair<const char*, const char*> cases[] = {
        {"'1.5' is not a valid integer value", "'1.5' is not a valid integer value."},
        {"ends with a stop.", "ends with a stop."},
        {"EXP ERROR:  Number too big for TZorvan!", "EXP ERROR:  Number too big for TZorvan!"},
        {"(x)", "(x)"},
        {"digit 5", "digit 5."},
        {"", ""},
    };
    for (const auto& [message, shown] : cases) EXPECT_EQ(ErrorBoxText(message), shown);
    // Running out of memory gets a fixed text instead of the what() of the exception, which the
    // standard library words as it likes.
    EXPECT_EQ(ErrorMessageOf(std::make_exception_ptr(std::bad_alloc())), "Out of memory");
}

}  // namespace
}  // namespace zorvan
