// A replacement of the global operator new and delete that counts allocations and can fail one.
//
// Every form of operator new and new[] (plain, nothrow, aligned, aligned nothrow) takes its memory
// from malloc (posix_memalign for the aligned ones) and counts one call; every operator delete and
// delete[] gives it back by free. Once armed, the n-th call from then on fails: the throwing forms
// raise std::bad_alloc, the nothrow forms return null. In the persistent mode every later call
// fails as well, until Disarm. Calls are counted in every thread; arm only around the code under
// test (the test framework and the standard library allocate too).
#pragma once

#include <cstdint>

namespace zorvan::testing::failing_new {

// Starts counting from zero, no failure armed.
void Count();
// Counts from zero and fails the n-th call (n >= 1) from now on, and with `persistent` every one
// after it too.
void Arm(uint64_t n, bool persistent = false);
// Stops failing; the count goes on.
void Disarm();
// Calls of operator new since the last Count or Arm.
uint64_t Calls();
// True when a call failed since the last Count or Arm.
bool Failed();

// Arms failure at the n-th call for its lifetime (n = 0: counts only) and disarms when it ends,
// also while an exception unwinds it.
class ArmedScope {
public:
    explicit ArmedScope(uint64_t n, bool persistent = false) {
        if (n == 0) {
            Count();
        } else {
            Arm(n, persistent);
        }
    }
    ~ArmedScope() { Disarm(); }
    ArmedScope(const ArmedScope&) = delete;
    ArmedScope& operator=(const ArmedScope&) = delete;
};

}  // namespace zorvan::testing::failing_new
