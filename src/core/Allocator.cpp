#include "core/Allocator.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tarvik {

void tuneAllocator()
{
#if defined(__GLIBC__)
    // Blocks up to 64 MiB come from the heap (and are reused); up to 256 MiB of free heap
    // stays with the process.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
#endif
}

} // namespace tarvik
