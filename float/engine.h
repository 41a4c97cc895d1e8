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
bool ZorvanEngineStarted();

// The four cache slots; valid between ZorvanEngineStart and ZorvanEngineStop.
TZorvan& CachedLn2();
TZorvan& CachedLn10();
TZorvan& CachedInvLn10();
TZorvan& CachedPi();

}  // namespace zorvan
