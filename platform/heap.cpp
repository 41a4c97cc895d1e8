// Heap byte count: glibc's allocator statistics, or the sanitizer allocator's own count.
#include "heap.h"

#include <malloc.h>

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime's allocator interface (its header is not always installed).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace zorvan {

int64_t AllocatedBytes() {
#if defined(__SANITIZE_ADDRESS__)
    // Under AddressSanitizer malloc is the sanitizer's, and glibc's statistics stay empty.
    return static_cast<int64_t>(__sanitizer_get_current_allocated_bytes());
#elif defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const struct mallinfo2 info = mallinfo2();
    return static_cast<int64_t>(info.uordblks) + static_cast<int64_t>(info.hblkhd);
#else
    return 0;
#endif
}

}  // namespace zorvan
