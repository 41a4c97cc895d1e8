// Engine start-up and shut-down, and the storage and first fill of each thread's constant cache.
#include "float/engine.h"

#include <array>
#include <cassert>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

#include "float/zorvan.h"
#include "integer/integer.h"

namespace zorvan {
namespace {

// The limb base of every mantissa during a run.
constexpr int32_t kFloatEngineBase = 1000000;
// The slots are created with this many SigDigits and filled at start-up for kStartUpDigits.
constexpr int32_t kSlotInitialDigits = 100;
constexpr int32_t kStartUpDigits = 166;

// A slot's old contents, kept aside by a refill under a TCacheScope.
struct KeptSlot {
    TDigits digits;
    int32_t sign = 0;
    int32_t base = 0;
    int32_t exponent = 0;
    int32_t sigDigits = 0;
    bool kept = false;
};

// Exchanges every field of z with k; cannot fail.
void Exchange(TZorvan& z, KeptSlot& k) noexcept {
    z.Mantissa.fDigits.swap(k.digits);
    std::swap(z.Mantissa.Sign, k.sign);
    std::swap(z.Mantissa.Base, k.base);
    std::swap(z.Exponent, k.exponent);
    std::swap(z.SigDigits, k.sigDigits);
}

struct ConstantCache {
    std::unique_ptr<TZorvan> ln2, ln10, invLn10, pi;
    // What refills under the open TCacheScopes replaced, by slot (ln 2, ln 10, 1/ln 10, pi), and
    // the uncaught exceptions when the first was kept: more at the outermost scope's end means
    // that an exception unwinds it.
    KeptSlot kept[4];
    int keptExceptions = 0;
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
void PublishState(const ConstantCache& cache) {
    engine_detail::gNoStartNeeded = cache.started || cache.starting;
}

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

// The slots in the order of ConstantCache::kept.
std::array<TZorvan*, 4> Slots(ConstantCache& cache) {
    return {cache.ln2.get(), cache.ln10.get(), cache.invLn10.get(), cache.pi.get()};
}

// Frees what the scopes kept; the slots stay as they are.
void DropKept(ConstantCache& cache) noexcept {
    for (KeptSlot& k : cache.kept) {
        TDigits().swap(k.digits);
        k.kept = false;
    }
    engine_detail::gCacheSlotsKept = false;
}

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
    DropKept(cache);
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

void CommitCacheSlot(TZorvan& slot, TZorvan& fresh) noexcept {
    ConstantCache& cache = Cache();
    const std::array<TZorvan*, 4> slots = Slots(cache);
    int index = 0;
    while (index < 3 && slots[index] != &slot) ++index;
    assert(slots[index] == &slot);
    Exchange(fresh, cache.kept[index]);  // fresh: nothing; kept: the new value, for a moment
    Exchange(slot, cache.kept[index]);   // the slot: the new value; kept: the old one
    KeptSlot& k = cache.kept[index];
    // Nothing is kept outside a scope, during the start-up (whose slots held nothing), or when the
    // scopes keep the slot's older contents already: fresh takes what the slot held.
    if (engine_detail::gCacheScopeDepth == 0 || cache.starting || k.kept) {
        Exchange(fresh, k);
        return;
    }
    k.kept = true;
    if (!engine_detail::gCacheSlotsKept) {
        engine_detail::gCacheSlotsKept = true;
        cache.keptExceptions = std::uncaught_exceptions();
    }
}

// The first slot was kept in the ordinary flow of the scopes, so more uncaught exceptions now than
// then means that one unwinds the scope ending here.
void engine_detail::EndCacheScope() noexcept {
    ConstantCache& cache = Cache();
    if (std::uncaught_exceptions() > cache.keptExceptions) {
        const std::array<TZorvan*, 4> slots = Slots(cache);
        for (int i = 0; i < 4; ++i) {
            if (cache.kept[i].kept && slots[i] != nullptr) Exchange(*slots[i], cache.kept[i]);
        }
        DropKept(cache);
    } else if (gCacheScopeDepth == 0) {
        DropKept(cache);
    }
}

}  // namespace zorvan
