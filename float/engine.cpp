// Engine start-up and shut-down, and the storage and first fill of the constant cache.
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
};

ConstantCache& Cache() {
    static ConstantCache cache;
    return cache;
}

}  // namespace

void ZorvanEngineStart() {
    ZorvanEngineStop();
    IntegerEngineStart();
    SetBaseVal(kFloatEngineBase);
    ConstantCache& cache = Cache();
    cache.ln2 = std::make_unique<TZorvan>(kSlotInitialDigits);
    cache.ln10 = std::make_unique<TZorvan>(kSlotInitialDigits);
    cache.invLn10 = std::make_unique<TZorvan>(kSlotInitialDigits);
    cache.pi = std::make_unique<TZorvan>(kSlotInitialDigits);
    // ln 2, ln 10 and 1/ln 10 for 166 digits (recorded as 170), then pi for a request of 166
    // digits: ComputePi(173) with 189 working digits, kept unrounded in the slot.
    cache.ln2->ComputeLogConstants(kStartUpDigits);
    cache.pi->Pi(kStartUpDigits);
}

void ZorvanEngineStop() {
    ConstantCache& cache = Cache();
    cache.ln2.reset();
    cache.ln10.reset();
    cache.invLn10.reset();
    cache.pi.reset();
    IntegerEngineStop();
}

bool ZorvanEngineStarted() { return Cache().ln2 != nullptr; }

TZorvan& CachedLn2() { return *Cache().ln2; }
TZorvan& CachedLn10() { return *Cache().ln10; }
TZorvan& CachedInvLn10() { return *Cache().invLn10; }
TZorvan& CachedPi() { return *Cache().pi; }

}  // namespace zorvan
