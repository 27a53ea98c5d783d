/*
 * Replaces the global unaligned operator new and delete with versions built on malloc and free,
 * which add to one process-wide atomic count. An AllocationCounter stores that count when
 * constructed and later reports the growth, so allocations from other threads are included and
 * frees subtract nothing.
 */
#include "tests/engine/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> allocations{0};
}  // namespace

#if !defined(__SANITIZE_ADDRESS__)
namespace {
void* allocate(std::size_t size) noexcept {
    // Relaxed order is enough because the number guards no other memory. A failed attempt is
    // counted too.
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which allocateOrThrow would take for exhaustion, so an empty
    // request asks for one byte.
    return std::malloc(size ? size : 1);
}
void* allocateOrThrow(std::size_t size) {
    if (void* p = allocate(size)) return p;
    throw std::bad_alloc();
}
}  // namespace

// Every unaligned form, so each allocation and its release meet the same allocator.
void* operator new(std::size_t size) {
    return allocateOrThrow(size);
}
void* operator new[](std::size_t size) {
    return allocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
#endif

namespace testsupport {

bool AllocationCounter::available() {
#if defined(__SANITIZE_ADDRESS__)
    return false;
#else
    return true;
#endif
}

AllocationCounter::AllocationCounter() : start_(allocations.load()) {}
std::size_t AllocationCounter::count() const {
    return allocations.load() - start_;
}

}  // namespace testsupport
