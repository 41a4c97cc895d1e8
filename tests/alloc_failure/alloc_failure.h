// The harness of the allocation-failure tests: one call under an armed failure and what it must leave.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "failing_new.h"
#include "float/engine.h"
#include "float/precision.h"
#include "float/zorvan.h"
#include "integer/integer.h"
#include "integer/limbs.h"
#include "platform/message_box.h"
#include "platform/regional.h"
#include "test_support.h"

namespace zorvan::testing {

// True when ZORVAN_ALLOC_FAILURE_WIDE is set (to anything but 0): more sizes, and no failure point
// skipped.
inline bool WideRun() {
    const char* wide = std::getenv("ZORVAN_ALLOC_FAILURE_WIDE");
    return wide != nullptr && std::string(wide) != "0";
}

// Every field of an engine number: sign, base, limbs, Exponent and SigDigits.
inline std::string ExactState(const TZorvan& x) {
    std::string s = "sign " + std::to_string(x.Mantissa.Sign) + " base " + std::to_string(x.Mantissa.Base) +
                    " exponent " + std::to_string(x.Exponent) + " sig " + std::to_string(x.SigDigits) +
                    " limbs";
    for (const int64_t limb : x.Mantissa.fDigits) s += " " + std::to_string(limb);
    return s;
}

// The calling thread's engine state that no failed call may change: the four cache slots, the
// scratch pads in use, the precision-request depth, the regional separators, the engine's base
// and started flag, and (by a probe message) the installed message handler.
class EngineSnapshot {
public:
    // `probe` shows a message that the test's handler must receive; it returns true when it did.
    template <class Probe>
    static std::string Take(Probe probe) {
        std::string s;
        for (const TZorvan* slot : CacheSlots()) s += "slot " + ExactState(*slot) + "\n";
        s += "pads in use " + std::to_string(ScratchPadsInUse()) + "\n";
        {
            const TPrecisionRequest request;
            s += std::string("outermost request ") + (TPrecisionRequest::Outermost() ? "yes" : "no") + "\n";
        }
        s +=
            "base " + std::to_string(BaseVal()) + " started " + (ZorvanEngineStarted() ? "yes" : "no") + "\n";
        s += std::string("separators ") + DecimalSeparator() + ThousandSeparator() + "\n";
        s += std::string("handler ") + (probe() ? "the test's" : "another") + "\n";
        return s;
    }
};

// The outcome of one call: its result, or the exception that left it.
template <class R>
struct TOutcome {
    // Holds the result in place: f's prvalue initialises it, so no move (which may allocate) runs
    // while the failure is armed.
    struct THeld {
        template <class F>
        explicit THeld(F& f) : value(f()) {}
        R value;
    };
    std::optional<THeld> result;
    std::exception_ptr error;
    bool badAlloc = false;
};

// Runs f() with the n-th allocation failing (n = 0: none fails), keeping its result or exception.
// The calls f made, and whether one failed, are read afterwards.
template <class F>
auto RunArmed(uint64_t n, bool persistent, F f) {
    using R = decltype(f());
    TOutcome<R> outcome;
    {
        const failing_new::ArmedScope armed(n, persistent);
        try {
            outcome.result.emplace(f);
        } catch (const std::bad_alloc&) {
            outcome.badAlloc = true;
        } catch (...) {
            outcome.error = std::current_exception();
        }
    }
    return outcome;
}

// The text of an exception that left a call: its type and what().
inline std::string ErrorText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return std::string("threw ") + typeid(e).name() + ": " + e.what();
    } catch (...) {
        return "threw something else";
    }
}

// The failure points of a call with `calls` allocations: every one in a wide run and up to
// `dense`, then a spread of about `dense` more (always the last one).
inline std::vector<uint64_t> FailurePoints(uint64_t calls, uint64_t dense) {
    std::vector<uint64_t> points;
    if (WideRun() || calls <= 2 * dense) {
        for (uint64_t n = 1; n <= calls; ++n) points.push_back(n);
        return points;
    }
    for (uint64_t n = 1; n <= dense; ++n) points.push_back(n);
    const uint64_t step = (calls - dense) / dense + 1;
    for (uint64_t n = dense + step; n < calls; n += step) points.push_back(n);
    points.push_back(calls);
    return points;
}

// The fixture of both programs: the cache slots as the test found them, put back before each run
// of a case so that every run refills what the first one refilled, and the engine state to compare.
class AllocFailureTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        for (const TZorvan* slot : CacheSlots()) slots_.push_back(*slot);
    }

    void TearDown() override {
        RestoreCache();
        EngineTest::TearDown();
    }

    void RestoreCache() {
        const std::vector<TZorvan*> slots = CacheSlots();
        for (size_t i = 0; i < slots.size(); ++i) slots[i]->Assign(slots_[i]);
    }

    // The engine state, with the test's handler as the one installed.
    std::string State() {
        return EngineSnapshot::Take([this] {
            ShowMessage("probe");
            const bool received = !Messages().empty() && Messages().back() == "probe";
            recorder_->Clear();
            return received;
        });
    }

private:
    std::vector<TZorvan> slots_;
};

}  // namespace zorvan::testing
