// Each thread's integer engine state: BaseVal, BaseDigits, the scratch-pad pool, start-up and shut-down.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "integer/integer.h"
#include "integer/thresholds.h"
#include "platform/message_box.h"

namespace zorvan {
namespace {

// The calling thread's copy of the engine state. It lives in a function-local thread_local, so it
// exists from its first use in the thread on, whatever order the program's static objects are
// built in, and its pads are freed when the thread ends.
struct IntegerEngineState {
    bool started = false;
    int32_t baseVal = 100000;
    int32_t baseDigits = 5;
    // The pool owns its pads; they sit behind pointers so that growing the list never moves a
    // pad that is in use. Pads in use are the first `padsInUse` entries.
    std::vector<std::unique_ptr<TInteger>> pads;
    int32_t padsInUse = 0;
};

IntegerEngineState& EngineState() {
    thread_local IntegerEngineState state;
    return state;
}

// The state, with the engine started on first use.
IntegerEngineState& StartedEngineState() {
    IntegerEngineState& state = EngineState();
    if (!state.started) IntegerEngineStart();
    return state;
}

// The pad at position padsInUse, appending one when every pad is in use. Does not mark it used.
TInteger& NextFreePad() {
    IntegerEngineState& state = StartedEngineState();
    if (state.padsInUse == static_cast<int32_t>(state.pads.size())) {
        state.pads.push_back(std::make_unique<TInteger>());
    }
    return *state.pads[static_cast<std::size_t>(state.padsInUse)];
}

}  // namespace

int32_t BaseVal() { return StartedEngineState().baseVal; }

int32_t BaseDigits() { return StartedEngineState().baseDigits; }

void SetBaseVal(int32_t size) {
    IntegerEngineState& state = EngineState();
    state.started = true;  // the pads created below read BaseVal

    int32_t baseVal = 10;
    int32_t baseDigits = 1;
    if (size > 1000000) {
        size = 1000000;
    } else if (size < 10) {
        size = 10;
    }
    // A size between two powers of ten gives the power whose loop count it reaches (110 -> 1000).
    while (size > 10) {
        ++baseDigits;
        size /= 10;
        baseVal *= 10;
    }
    state.baseVal = baseVal;
    state.baseDigits = baseDigits;

    if (state.padsInUse > 0) ShowMessage(kBaseChangeWarning);

    // Every pad goes, in use or not; their holders must not touch them again.
    state.pads.clear();
    state.padsInUse = 0;
    state.pads.reserve(kScratchPadPoolSize);
    for (int32_t i = 0; i < kScratchPadPoolSize; ++i) state.pads.push_back(std::make_unique<TInteger>());
}

TInteger& GetNextScratchPad(const TInteger& x) {
    TInteger& pad = NextFreePad();
    pad.Assign(x);
    ++EngineState().padsInUse;
    return pad;
}

TInteger& GetNextScratchPad(int64_t v) {
    TInteger& pad = NextFreePad();
    pad.Assign(v);
    ++EngineState().padsInUse;
    return pad;
}

TInteger& GetNextScratchPad() { return GetNextScratchPad(int64_t{0}); }

void ReleaseScratchPad(TInteger& pad) {
    IntegerEngineState& state = EngineState();
    // Nothing is in use after SetBaseVal or IntegerEngineStop destroyed the pads a holder still
    // names, or when the pool was never started: then there is nothing to give back.
    if (state.padsInUse <= 0) return;
    TInteger& freed = *state.pads[static_cast<std::size_t>(state.padsInUse - 1)];
    // Giving back any other pad would leave the most recent one marked free while its holder
    // still uses it, and the next take would hand it out a second time.
    if (&pad != &freed) {
        std::fputs("Zorvan: scratch pad released out of order\n", stderr);
        std::abort();
    }
    --state.padsInUse;
    freed.SetDigitLength(1);
    if (freed.fDigits.capacity() > kIdlePadCapacity) freed.fDigits.shrink_to_fit();
}

int32_t ScratchPadsInUse() { return EngineState().padsInUse; }

int32_t ScratchPadCount() { return static_cast<int32_t>(EngineState().pads.size()); }

void IntegerEngineStart() { SetBaseVal(100000); }

bool IntegerEngineStarted() { return EngineState().started; }

void IntegerEngineStop() {
    IntegerEngineState& state = EngineState();
    state.pads.clear();
    state.pads.shrink_to_fit();
    state.padsInUse = 0;
    state.started = false;
}

}  // namespace zorvan
