// Heap byte count from glibc's allocator statistics.
#include "heap.h"

#include <malloc.h>

namespace zorvan {

int64_t AllocatedBytes() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const struct mallinfo2 info = mallinfo2();
    return static_cast<int64_t>(info.uordblks) + static_cast<int64_t>(info.hblkhd);
#else
    return 0;
#endif
}

}  // namespace zorvan
