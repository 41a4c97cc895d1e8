// The opening line of every public TZorvan operation: engine start when needed, invariant check on exit.
//
// ZORVAN_PUBLIC_OP(receiver, "Name") at the top of an operation's body first starts the engine
// when it is not started (EnsureZorvanEngineStarted, float/engine.h). In a build with
// ZORVAN_CHECK_INVARIANTS defined it also checks receiver.CheckInvariants() when the operation
// returns normally (not while an exception unwinds it) and, when that fails, writes
// "Zorvan: invariants broken after <Name>" to stderr and aborts.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "float/engine.h"
#include "float/zorvan.h"

namespace zorvan {

#if defined(ZORVAN_CHECK_INVARIANTS)

class TInvariantCheck {
public:
    TInvariantCheck(const TZorvan& receiver, const char* operation)
        : receiver_(receiver), operation_(operation), exceptions_(std::uncaught_exceptions()) {}
    ~TInvariantCheck() {
        // More uncaught exceptions than at entry: this operation is being unwound.
        if (std::uncaught_exceptions() > exceptions_) return;
        if (receiver_.CheckInvariants()) return;
        std::fprintf(stderr, "Zorvan: invariants broken after %s\n", operation_);
        std::abort();
    }
    TInvariantCheck(const TInvariantCheck&) = delete;
    TInvariantCheck& operator=(const TInvariantCheck&) = delete;

private:
    const TZorvan& receiver_;
    const char* operation_;
    int exceptions_;
};

#define ZORVAN_PUBLIC_OP_CONCAT2(a, b) a##b
#define ZORVAN_PUBLIC_OP_CONCAT(a, b) ZORVAN_PUBLIC_OP_CONCAT2(a, b)
#define ZORVAN_PUBLIC_OP(receiver, name)                                                                \
    ::zorvan::EnsureZorvanEngineStarted();                                                              \
    const ::zorvan::TInvariantCheck ZORVAN_PUBLIC_OP_CONCAT(zorvanInvariantCheck, __LINE__)((receiver), \
                                                                                            (name))

#else

#define ZORVAN_PUBLIC_OP(receiver, name) ::zorvan::EnsureZorvanEngineStarted()

#endif

}  // namespace zorvan
