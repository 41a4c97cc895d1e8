// The number of bytes the process's heap holds allocated now.
#pragma once

#include <cstdint>

namespace zorvan {

// Bytes currently handed out by the C heap (glibc mallinfo2: in-use ordinary and mmapped blocks).
int64_t AllocatedBytes();

}  // namespace zorvan
