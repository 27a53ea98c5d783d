#pragma once
#include <cstddef>

namespace engine {

// Freed memory goes back to the system instead of staying with the allocator: large blocks
// (decoded pictures, the GL driver's texture storage) get pages of their own that are unmapped
// when freed, and the heap is trimmed as soon as a megabyte lies free at its top. Call once,
// first thing in main. Does nothing where the C library has no such tuning.
void releaseFreedMemoryEagerly();

// Hands the free pages inside the heap back to the system (after a screen was disposed).
void returnFreeMemory();

// Bytes the program holds from the heap now (blocks in use; under AddressSanitizer, its
// allocator's count of them), or 0 where the C library cannot tell.
std::size_t heapInUse();

}  // namespace engine
