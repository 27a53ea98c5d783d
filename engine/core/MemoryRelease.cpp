#include "engine/core/MemoryRelease.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__SANITIZE_ADDRESS__)
#define PLIMSY_ASAN_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLIMSY_ASAN_HEAP 1
#endif
#endif
#if defined(PLIMSY_ASAN_HEAP)
// The sanitizer's own count of the bytes its allocator has handed out and not yet taken back.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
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

std::size_t heapInUse() {
#if defined(PLIMSY_ASAN_HEAP)
    return __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
#else
    return 0;
#endif
}

}  // namespace engine
