#include "engine/core/MemoryRelease.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void releaseFreedMemoryEagerly() {
#if defined(__GLIBC__)
    // glibc otherwise raises its mmap threshold after the first large free, after which every
    // decoded picture lands in the heap and its pages stay resident once freed.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
#endif
}

void returnFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace engine
