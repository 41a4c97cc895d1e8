// The replaceable global operator new and delete of the allocation-failure tests (see failing_new.h).
#include "failing_new.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace zorvan::testing::failing_new {
namespace {

// The program's threads may allocate at the same time as the one under test, so the counters are
// atomic; only the thread under test arms.
std::atomic<uint64_t> gCalls{0};
// Compared with a call's own number, which starts at 1, so n = 1 names the first allocation after
// Arm and 0 can never match.
std::atomic<uint64_t> gFailAt{0};  // 0: nothing armed
std::atomic<bool> gPersistent{false};
// Only Count clears this. Disarm leaves it set, so Failed() still answers after an ArmedScope has
// ended.
std::atomic<bool> gFailed{false};

// Counts one call; true when it is to fail.
bool CountAndDecide() {
    // fetch_add returns the count before the addition, so adding 1 gives this call its own number.
    // The step is atomic, so two threads never draw the same number and only one call can equal
    // failAt.
    const uint64_t call = gCalls.fetch_add(1, std::memory_order_relaxed) + 1;
    const uint64_t failAt = gFailAt.load(std::memory_order_relaxed);
    if (failAt == 0) return false;
    // With n = 3, calls 1 and 2 succeed and call 3 fails. Call 4 succeeds again unless the
    // persistent mode is on.
    if (call == failAt || (call > failAt && gPersistent.load(std::memory_order_relaxed))) {
        gFailed.store(true, std::memory_order_relaxed);
        return true;
    }
    return false;
}

// malloc, with the standard new-handler loop when the system itself runs out.
void* Allocate(std::size_t size, std::size_t alignment) {
    // malloc(0) may return null, which the loop below would take for exhausted memory, while
    // operator new must give a non-null pointer even for size 0.
    if (size == 0) size = 1;
    for (;;) {
        void* p = nullptr;
        if (alignment <= alignof(std::max_align_t)) {
            p = std::malloc(size);
        } else if (posix_memalign(&p, alignment, size) != 0) {
            // After a failure the content of p is not to be relied on, so it is set to null for
            // the test below.
            p = nullptr;
        }
        if (p != nullptr) return p;
        const std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) throw std::bad_alloc();
        // The handler may release memory, in which case the next turn tries again. It may also
        // leave by throwing or end the program.
        handler();
    }
}

void* Throwing(std::size_t size, std::size_t alignment) {
    if (CountAndDecide()) throw std::bad_alloc();
    return Allocate(size, alignment);
}

void* NoThrow(std::size_t size, std::size_t alignment) noexcept {
    if (CountAndDecide()) return nullptr;
    try {
        return Allocate(size, alignment);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace

void Count() {
    // The armed number goes first: if the count restarted while it still stood, another thread's
    // allocation could run into it.
    gFailAt.store(0);
    gFailed.store(false);
    gPersistent.store(false);
    gCalls.store(0);
}

void Arm(uint64_t n, bool persistent) {
    Count();
    gPersistent.store(persistent);
    // Stored last, so the mode and the zeroed count are in place before any call can match.
    gFailAt.store(n);
}

void Disarm() { gFailAt.store(0); }

uint64_t Calls() { return gCalls.load(); }

bool Failed() { return gFailed.load(); }

}  // namespace zorvan::testing::failing_new

// The replacements. Sized and aligned deletes free as the plain ones do.
using zorvan::testing::failing_new::NoThrow;
using zorvan::testing::failing_new::Throwing;

constexpr std::size_t kPlain = 0;

void* operator new(std::size_t size) { return Throwing(size, kPlain); }
void* operator new[](std::size_t size) { return Throwing(size, kPlain); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return NoThrow(size, kPlain); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return NoThrow(size, kPlain); }
void* operator new(std::size_t size, std::align_val_t a) {
    return Throwing(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return Throwing(size, static_cast<std::size_t>(a));
}
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return NoThrow(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return NoThrow(size, static_cast<std::size_t>(a));
}

// free takes back memory from malloc and posix_memalign alike and ignores null, so one body serves
// every form below.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
