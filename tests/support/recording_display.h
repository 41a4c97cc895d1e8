// A runner display for tests and fuzz targets: fixed inputs, every field and flag the runner writes recorded.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "bench/runner.h"

namespace zorvan::testing {

// Feeds a runner from values fixed at construction and keeps what it writes in public members,
// which a test inspects afterwards. Only the latest text of a field and the latest state of a flag
// are kept, so repeated writes and their order cannot be checked.
class TRecordingDisplay : public TRunnerDisplay {
public:
    TRecordingDisplay(std::string x, std::string y, int32_t row, int32_t digits)
        : x_(std::move(x)), y_(std::move(y)), row_(row), digits_(digits) {}
    std::string XText() const override { return x_; }
    std::string YText() const override { return y_; }
    int32_t OperationIndex() const override { return row_; }
    int32_t MaxDigits() const override { return digits_; }
    void SetField(TDisplayField field, const std::string& text) override { fields[field] = text; }
    void EnableMoveBtn() override { moveEnabled = true; }
    void SetBusyCursor(bool on) override { busy = on; }
    void ShowStopBtn(bool shown) override { stopShown = shown; }

    // A field not yet written has no entry, unlike one set to an empty text; look it up with
    // find(), since operator[] would add it.
    std::map<TDisplayField, std::string> fields;
    bool moveEnabled = false;
    bool busy = false;
    bool stopShown = false;

private:
    std::string x_, y_;
    int32_t row_, digits_;
};

}  // namespace zorvan::testing
