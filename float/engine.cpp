// Engine start-up and shut-down, and the storage of the constant cache.
#include "float/engine.h"

#include <memory>

#include "float/zorvan.h"
#include "integer/integer.h"

namespace zorvan {
namespace {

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
    SetBaseVal(1000000);
    ConstantCache& cache = Cache();
    cache.ln2 = std::make_unique<TZorvan>(uint16_t{100});
    cache.ln10 = std::make_unique<TZorvan>(uint16_t{100});
    cache.invLn10 = std::make_unique<TZorvan>(uint16_t{100});
    cache.pi = std::make_unique<TZorvan>(uint16_t{100});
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
