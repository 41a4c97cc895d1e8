// Start-up and shut-down of the whole engine, and the engine-wide constant cache.
#pragma once

namespace zorvan {

class TZorvan;

// Starts the integer engine (base 100000, 20 pads), then the float engine: base 1000000 for the
// rest of the run, the constant cache filled with ln 2, ln 10 and 1/ln 10 for 166 digits and pi
// with 189 working digits. Calling it again restarts the engine from scratch.
void ZorvanEngineStart();
// Releases the constant cache, then discards the integer engine's pool.
void ZorvanEngineStop();
// True from the end of ZorvanEngineStart to the next ZorvanEngineStop.
bool ZorvanEngineStarted();

// Starts the engine by ZorvanEngineStart when it is not started (never started, or stopped), and
// does nothing while it runs or while ZorvanEngineStart itself is under way. Every TZorvan
// constructor and every public TZorvan operation that changes its receiver calls it first, and so
// do the cache accessors: a float program needs no explicit start, and a number made before a
// stop can be used after it (the engine comes back at base 1000000, which its mantissa still
// has). A program that uses TInteger alone never gets here; its engine starts on first use at
// base 100000 (integer/integer.h).
// Inline, so that the check every public operation opens with is one load of a plain flag.
inline void EnsureZorvanEngineStarted();

namespace engine_detail {
// True while the engine runs and while its start-up is under way, false before the first start,
// after a stop and after a start-up that ended by an exception. Kept by float/engine.cpp.
extern bool gNoStartNeeded;
// The rest of EnsureZorvanEngineStarted: starts the engine unless it runs or is starting.
void StartOnFirstUse();
}  // namespace engine_detail

inline void EnsureZorvanEngineStarted() {
    if (!engine_detail::gNoStartNeeded) engine_detail::StartOnFirstUse();
}

// The four cache slots; each accessor starts the engine when it is not started.
TZorvan& CachedLn2();
TZorvan& CachedLn10();
TZorvan& CachedInvLn10();
TZorvan& CachedPi();

}  // namespace zorvan
