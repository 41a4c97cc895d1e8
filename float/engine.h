// Start-up and shut-down of the engine of the calling thread, and that thread's constant cache.
//
// Every thread has an engine of its own: its integer base and scratch-pad pool, its constant cache,
// its started flags, its message handler and pump, its separators override and its algorithm,
// product-kernel and short-divisor switches. Threads compute at the same time with no lock and
// share nothing; each thread's engine starts on its first use there (or by ZorvanEngineStart in
// that thread) and is freed when the thread ends. A stop or a restart touches the calling thread's
// engine only.
//
// Numbers: a TZorvan or TInteger owns its digits and holds no reference into an engine, so it may
// outlive the thread that made it (its destructor only frees its storage) and may be handed to
// another thread and used there once the hand-over is synchronised, as with any standard type: a
// float mantissa has base 1000000 in every started float engine, so it works unchanged; an integer
// keeps the base of the thread that made it, and where the using thread's BaseVal differs it is
// what a number made before a SetBaseVal is (re-split it by Assign first, see HasEngineBase in
// integer/integer.h). Using one number from two threads at once, even reading it in one while the
// other changes it, is a data race.
//
// A thread's engine state goes with the thread's other thread_local objects when it ends (for the
// main thread: at exit, before the static objects). A number may be destroyed anywhere, but no
// engine operation may run in the destructor of a static or thread_local object that outlives the
// engine state of its thread.
#pragma once

#include <cstdint>

namespace zorvan {

class TZorvan;

// Starts the calling thread's integer engine (base 100000, 20 pads), then its float engine: base
// 1000000 for the rest of the run, the constant cache filled with ln 2, ln 10 and 1/ln 10 for 166
// digits and pi with 189 working digits. Calling it again restarts the engine from scratch.
void ZorvanEngineStart();
// Releases the calling thread's constant cache, then discards its integer engine's pool.
void ZorvanEngineStop();
// True in the calling thread from the end of ZorvanEngineStart to the next ZorvanEngineStop there.
bool ZorvanEngineStarted();

// Starts the calling thread's engine by ZorvanEngineStart when it is not started (never started, or
// stopped), and does nothing while it runs or while ZorvanEngineStart itself is under way. Every TZorvan
// constructor and every public TZorvan operation that changes its receiver calls it first, and so
// do the cache accessors: a float program needs no explicit start, and a number made before a
// stop can be used after it (the engine comes back at base 1000000, which its mantissa still
// has). A program that uses TInteger alone never gets here; its engine starts on first use at
// base 100000 (integer/integer.h).
// Inline, so that the check every public operation opens with is one load of a thread-local flag.
inline void EnsureZorvanEngineStarted();

namespace engine_detail {
// True while the thread's engine runs and while its start-up is under way, false before its first
// start, after a stop, after a start-up that ended by an exception and once the thread's engine
// state is destroyed at its exit. Kept by float/engine.cpp. Constant-initialised and defined here,
// so that reading it needs no call to a thread-local initialisation wrapper.
inline constinit thread_local bool gNoStartNeeded = false;
// The rest of EnsureZorvanEngineStarted: starts the engine unless it runs or is starting.
void StartOnFirstUse();
}  // namespace engine_detail

inline void EnsureZorvanEngineStarted() {
    if (!engine_detail::gNoStartNeeded) engine_detail::StartOnFirstUse();
}

// The calling thread's four cache slots; each accessor starts its engine when it is not started.
TZorvan& CachedLn2();
TZorvan& CachedLn10();
TZorvan& CachedInvLn10();
TZorvan& CachedPi();

// A refill forms its values in numbers of its own and hands each one here once all are done: the
// slot (one of the four above) takes fresh's digits, Exponent and SigDigits by a swap, which
// cannot fail, and fresh is left with what the slot held, or with nothing when a TCacheScope keeps
// that aside. fresh is then good only for destruction.
void CommitCacheSlot(TZorvan& slot, TZorvan& fresh) noexcept;

namespace engine_detail {
// Open TCacheScopes of the thread, and whether a refill under them kept a slot's old contents.
inline constinit thread_local int32_t gCacheScopeDepth = 0;
inline constinit thread_local bool gCacheSlotsKept = false;
// The end of a scope with slots kept: puts them back when an exception unwinds it, frees them at
// the end of the outermost one.
void EndCacheScope() noexcept;
}  // namespace engine_detail

// Makes the cache take part in a call's strong guarantee: while one lives in the thread, a refill
// keeps the old contents of the slots it changes. When a scope ends by an exception (std::bad_alloc
// included) every slot kept so far is put back, so that the cache is exactly as the outermost scope
// found it, also when a refill succeeded before the failure (an inner scope whose exception is
// caught inside an outer one puts back the same: the older values are as good, only shorter).
// When the outermost one ends normally, they are freed. Costs two thread-local counts where no
// refill happens.
class TCacheScope {
public:
    TCacheScope() noexcept { ++engine_detail::gCacheScopeDepth; }
    ~TCacheScope() {
        --engine_detail::gCacheScopeDepth;
        if (engine_detail::gCacheSlotsKept) engine_detail::EndCacheScope();
    }
    TCacheScope(const TCacheScope&) = delete;
    TCacheScope& operator=(const TCacheScope&) = delete;
};

}  // namespace zorvan
