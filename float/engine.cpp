// Engine start-up and shut-down, and the storage and first fill of each thread's constant cache.
#include "float/engine.h"

#include <cstdint>
#include <memory>

#include "float/zorvan.h"
#include "integer/integer.h"

namespace zorvan {
namespace {

// The limb base of every mantissa during a run.
constexpr int32_t kFloatEngineBase = 1000000;
// The slots are created with this many SigDigits and filled at start-up for kStartUpDigits.
constexpr int32_t kSlotInitialDigits = 100;
constexpr int32_t kStartUpDigits = 166;

struct ConstantCache {
    std::unique_ptr<TZorvan> ln2, ln10, invLn10, pi;
    // started: the start-up has run to its end and no stop came since. starting: the start-up is
    // under way, so the numbers it creates and the operations it runs must not start it again.
    bool started = false;
    bool starting = false;

    ConstantCache() = default;
    // At the thread's exit: the flag no longer claims a running engine whose slots are gone.
    ~ConstantCache() { engine_detail::gNoStartNeeded = false; }
    ConstantCache(const ConstantCache&) = delete;
    ConstantCache& operator=(const ConstantCache&) = delete;
};

// The calling thread's cache, made on its first use in that thread and destroyed at its exit.
ConstantCache& Cache() {
    thread_local ConstantCache cache;
    return cache;
}

// The flag EnsureZorvanEngineStarted reads, after every change of `started` or `starting`.
void PublishState(const ConstantCache& cache) { engine_detail::gNoStartNeeded = cache.started || cache.starting; }

// Marks the start-up as under way for its lifetime, also when it ends by an exception.
class StartingScope {
public:
    explicit StartingScope(ConstantCache& cache) : cache_(cache) {
        cache_.starting = true;
        PublishState(cache_);
    }
    ~StartingScope() {
        cache_.starting = false;
        PublishState(cache_);
    }
    StartingScope(const StartingScope&) = delete;
    StartingScope& operator=(const StartingScope&) = delete;

private:
    ConstantCache& cache_;
};

}  // namespace

void ZorvanEngineStart() {
    ZorvanEngineStop();
    ConstantCache& cache = Cache();
    const StartingScope starting(cache);
    IntegerEngineStart();
    SetBaseVal(kFloatEngineBase);
    cache.ln2 = std::make_unique<TZorvan>(kSlotInitialDigits);
    cache.ln10 = std::make_unique<TZorvan>(kSlotInitialDigits);
    cache.invLn10 = std::make_unique<TZorvan>(kSlotInitialDigits);
    cache.pi = std::make_unique<TZorvan>(kSlotInitialDigits);
    // ln 2, ln 10 and 1/ln 10 for 166 digits (recorded as 170), then pi for a request of 166
    // digits: ComputePi(173) with 189 working digits, kept unrounded in the slot.
    cache.ln2->ComputeLogConstants(kStartUpDigits);
    cache.pi->Pi(kStartUpDigits);
    cache.started = true;
    PublishState(cache);
}

void ZorvanEngineStop() {
    ConstantCache& cache = Cache();
    cache.started = false;
    PublishState(cache);
    cache.ln2.reset();
    cache.ln10.reset();
    cache.invLn10.reset();
    cache.pi.reset();
    IntegerEngineStop();
}

bool ZorvanEngineStarted() { return Cache().started; }

void engine_detail::StartOnFirstUse() {
    const ConstantCache& cache = Cache();
    if (!cache.started && !cache.starting) ZorvanEngineStart();
}

// During the start-up the slots exist before they are filled, so the fill reads them as usual.
TZorvan& CachedLn2() {
    EnsureZorvanEngineStarted();
    return *Cache().ln2;
}
TZorvan& CachedLn10() {
    EnsureZorvanEngineStarted();
    return *Cache().ln10;
}
TZorvan& CachedInvLn10() {
    EnsureZorvanEngineStarted();
    return *Cache().invLn10;
}
TZorvan& CachedPi() {
    EnsureZorvanEngineStarted();
    return *Cache().pi;
}

}  // namespace zorvan
