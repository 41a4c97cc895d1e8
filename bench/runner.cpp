// One run of the test bench: operands read by their kind, one engine call, both result forms.
#include "bench/runner.h"

#include <new>

#include "float/zorvan.h"
#include "platform/heap.h"
#include "platform/str_to_int.h"

namespace zorvan {
namespace {

// Rows without an entry in OperandKinds (no row selected, the blank row 20) read X and Y as
// numbers and show both, so a run without an operation still shows how the texts read.
constexpr uint8_t kNoEntryKind = 0;

int32_t gStopFlag = 0;

uint8_t KindOf(int32_t index) {
    if (index < 0 || index >= kOperationCount) return kNoEntryKind;
    return OperandKinds[static_cast<size_t>(index)];
}

// The busy indication around the division: hourglass, stop flag cleared, StopBtn shown and
// painted; on the way out, also when an error leaves the division, StopBtn hidden and the arrow.
class DivisionIndication {
public:
    explicit DivisionIndication(TRunnerDisplay& display) : display_(display) {
        display_.SetBusyCursor(true);
        gStopFlag = 0;
        display_.ShowStopBtn(true);
    }
    ~DivisionIndication() {
        display_.ShowStopBtn(false);
        display_.SetBusyCursor(false);
    }
    DivisionIndication(const DivisionIndication&) = delete;
    DivisionIndication& operator=(const DivisionIndication&) = delete;

private:
    TRunnerDisplay& display_;
};

// The call of row `index` on X; returns the comparison for row 9, 0 otherwise.
int32_t CallOperation(int32_t index, TZorvan& x, const TZorvan& y, int32_t n, int32_t p,
                      TRunnerDisplay& display) {
    switch (index) {
        case 0:
            x.Add(y);
            break;
        case 1:
            x.Subtract(y);
            break;
        case 2:
            x.Multiply(y);
            break;
        case 3: {
            DivisionIndication busy(display);
            x.Divide(y, p);
            break;
        }
        case 4:
            x.Square(p);
            break;
        case 5:
            x.Sqrt(p);
            break;
        case 6:
            x.Reciprocal(p);
            break;  // n was read and shown but is not passed
        case 7:
            x.IntPower(n, p);
            break;
        case 8:
            x.NRoot(n, p);
            break;
        case 9:
            return x.Compare(y);
        case 10:
            x.Power(y, p);
            break;
        case 11:
            x.Log(p);
            break;
        case 12:
            x.Log10(p);
            break;
        case 13:
            x.Exp(p);
            break;
        case 14:
            x.GetPi(p);
            break;
        case 15:
            x.RoundToPrec(n);
            break;
        case 16:
            x.Round(n);
            break;
        case 17:
            x.Trunc(n);
            break;
        case 18:
            x.Floor(n);
            break;
        case 19:
            x.Ceiling(n);
            break;
        default:
            break;  // no entry: no call
    }
    return 0;
}

}  // namespace

std::string_view CompareText(int32_t c) {
    if (c < 0) return "-1 (X<Y)";
    if (c == 0) return "0 (X=Y)";
    return "+1 (X>Y)";
}

std::string MemoryLine(int64_t bytes) { return "Allocated memory: " + std::to_string(bytes); }

void TestBtnClick(TRunnerDisplay& display) {
    const int32_t p = display.MaxDigits();
    const int32_t index = display.OperationIndex();
    const int32_t sigDigits = p;
    {
        // X and Y live only inside this block; an error leaving it releases them.
        TZorvan x(sigDigits);
        TZorvan y(sigDigits);
        display.SetField(TDisplayField::N1SciLbl, "");
        display.SetField(TDisplayField::N1NormLbl, "");
        const uint8_t kind = KindOf(index);
        if (kind <= 2) {
            x.Assign(display.XText());  // a complaint shows its own box; the run goes on
            display.SetField(TDisplayField::N1SciLbl, x.ConvertToString(TViewFormat::Scientific));
            display.SetField(TDisplayField::N1NormLbl, x.ConvertToString(TViewFormat::Normal));
        }
        int32_t n = 0;
        if (kind == 0) {
            y.Assign(display.YText());
            display.SetField(TDisplayField::N2SciLbl, y.ConvertToString(TViewFormat::Scientific));
            display.SetField(TDisplayField::N2NormLbl, y.ConvertToString(TViewFormat::Normal));
        } else if (kind == 1) {
            const std::string yText = display.YText();
            n = StrToInt(yText);  // a Y text that is not an integer ends the run here
            display.SetField(TDisplayField::N2SciLbl, "");
            display.SetField(TDisplayField::N2NormLbl, yText);
        }
        const int32_t c = CallOperation(index, x, y, n, p, display);
        if (index != kCompareRow) {
            display.SetField(TDisplayField::ResultS, x.ConvertToString(TViewFormat::Scientific));
            display.SetField(TDisplayField::ResultN, x.ConvertToString(TViewFormat::Normal));
        } else {
            display.SetField(TDisplayField::ResultN, std::string(CompareText(c)));
        }
    }
    // Taken after X and Y are gone: what the engine holds for itself.
    display.SetField(TDisplayField::AllocLbl, MemoryLine(AllocatedBytes()));
    display.EnableMoveBtn();
}

void StopBtnClick() { gStopFlag = 1; }

int32_t StopFlag() { return gStopFlag; }

std::string ErrorMessageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        return "Out of memory";
    } catch (const EConvertError& e) {
        return e.Message();  // what() would stop at a NUL byte of the refused text
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown error";
    }
}

std::string ErrorBoxText(std::string_view message) {
    std::string text(message);
    if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) {
        text += '.';
    }
    return text;
}

}  // namespace zorvan
