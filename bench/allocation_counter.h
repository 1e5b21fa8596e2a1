#pragma once
// Heap allocations counted by a replacement of every form of the global operator new: while
// `countingAllocations` is set, each one adds to `allocations` and calls `onAllocation` when one
// is set. Replacements are defined here, so include this header in one file of a program only.

#include <atomic>
#include <cstdlib>
#include <new>

// The replacement operators below pair malloc with free, which the compiler cannot see through.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace bench {

inline std::atomic<bool> countingAllocations{false};
inline std::atomic<long> allocations{0};
inline void (*onAllocation)() = nullptr;

namespace detail {

inline void CountAllocation() {
    if (!countingAllocations.load(std::memory_order_relaxed)) return;
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (onAllocation) onAllocation();
}

inline void* Allocate(std::size_t size) {
    CountAllocation();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

inline void* AllocateAligned(std::size_t size, std::align_val_t align) {
    CountAllocation();
    const auto a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}

}  // namespace detail
}  // namespace bench

void* operator new(std::size_t size) {
    return bench::detail::Allocate(size);
}
void* operator new[](std::size_t size) {
    return bench::detail::Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return bench::detail::Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return bench::detail::Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) {
    return bench::detail::AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return bench::detail::AllocateAligned(size, align);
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
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
