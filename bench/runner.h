// The operation runner of the test bench: one press of "Do it", free of any window toolkit.
//
// The runner reads four inputs (the X and Y texts, the selected row, max digits) and writes the
// named display fields through TRunnerDisplay, so the Qt window and the batch front end are two
// faces of the same code. It keeps nothing between runs but the stop flag.
#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

namespace zorvan {

// The display fields a run writes.
enum class TDisplayField { N1NormLbl, N1SciLbl, N2NormLbl, N2SciLbl, ResultN, ResultS, AllocLbl };

// What the runner needs of its window. Every call comes from the runner's thread; none throws.
class TRunnerDisplay {
public:
    virtual ~TRunnerDisplay() = default;
    virtual std::string XText() const = 0;       // the text of Edit1
    virtual std::string YText() const = 0;       // the text of Edit2
    virtual int32_t OperationIndex() const = 0;  // the selected row of OpList, -1 when none
    virtual int32_t MaxDigits() const = 0;       // the spinner Maxdigits, 2 .. 1000
    virtual void SetField(TDisplayField field, const std::string& text) = 0;
    virtual void EnableMoveBtn() = 0;
    virtual void SetBusyCursor(bool busy) = 0;  // busy hourglass, or back to the default arrow
    // Shows StopBtn in front of "Do it" and repaints it at once, or hides it.
    virtual void ShowStopBtn(bool shown) = 0;
};

inline constexpr int32_t kOperationCount = 20;  // rows with an engine call: 0 .. 19
inline constexpr int32_t kOpListRowCount = 21;  // the list also holds the blank row 20
inline constexpr int32_t kCompareRow = 9;
inline constexpr int32_t kDivideRow = 3;
inline constexpr int32_t kMinDigits = 2;
inline constexpr int32_t kMaxDigits = 1000;
inline constexpr int32_t kStartDigits = 30;

// Which operands a run reads: 0 both as numbers, 1 X as a number and Y as a 32-bit integer,
// 2 X only, 3 neither.
inline constexpr std::array<uint8_t, kOperationCount> OperandKinds = {0, 0, 0, 0, 2, 2, 1, 1, 1, 0,
                                                                      0, 2, 2, 2, 3, 1, 1, 1, 1, 1};

// The rows of OpList in order; the blanks inside the texts belong to them.
inline constexpr std::array<std::string_view, kOpListRowCount> OpListTexts = {
    "X + Y",
    "X - Y",
    "X * Y",
    "X / Y",
    "X^2",
    "Sqrt(X)",
    "1/X {Reciprocal}",
    "Yth Power X^Y   {Y integer}",
    "Yth Root  (X^1/Y)  {Y integer}",
    "Compare X to Y",
    "X^Y {Y floating point}",
    "Log(X) {Natural log}",
    "Log10(X)",
    "Exp(X)",
    "Pi",
    "X RoundToPrec(Y) {Y= signif. digits}",
    "X Round(Y) {Y = pos relative to dec. pt.}",
    "X Trunc(Y) {Y = pos relative to dec. pt.}",
    "X Floor(Y) {Y = pos relative to dec. pt.}",
    "X Ceiling(Y){Y = pos relative to dec. pt.}",
    " ",
};

// The text row 9 writes to ResultN for c = -1, 0 or +1.
std::string_view CompareText(int32_t c);

// "Allocated memory: %d" with the byte count as a plain decimal integer.
std::string MemoryLine(int64_t bytes);

// One run of the selected operation (see runner.cpp for the steps). An error the platform raises
// (a Y text that is not an integer on a kind-1 row, an unreadable exponent, exhausted memory)
// leaves this function as an exception after the run's numbers are released and, during a
// division, after the cursor and StopBtn are restored; the fields written so far keep their texts.
void TestBtnClick(TRunnerDisplay& display);

// Sets the stop flag to 1. Nothing else.
void StopBtnClick();

// The application-wide stop flag: 0 go on, 1 stop requested. Cleared by every division.
int32_t StopFlag();

// The message of an error that escaped a run ("Out of memory" for exhausted memory).
std::string ErrorMessageOf(const std::exception_ptr& error);

// The text of the standard error box for `message`: a full stop is added when the last character
// comes after the full stop in the character code.
std::string ErrorBoxText(std::string_view message);

}  // namespace zorvan
