/*
 * Serves small blocks by size class from thread-local slabs and leaves requests above 1024 bytes
 * to the system allocator. Allocate first reuses a freed block, then carves the newest slab; Free
 * pushes the block onto the calling thread's list. Both work out the class from the size, so Free
 * needs the size that Allocate was given.
 */
#include "engine/core/object_storage.h"

#include <algorithm>

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_SYSTEM_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_SYSTEM_ALLOCATOR 1
#endif
#endif

namespace engine {
#ifndef ENGINE_SYSTEM_ALLOCATOR
namespace {

constexpr size_t kGrain = 16;      // the alignment every block keeps
constexpr size_t kLargest = 1024;  // larger blocks go to the system allocator
constexpr size_t kClasses = kLargest / kGrain;
constexpr size_t kSlabBlocks = 64;
constexpr size_t kMinSlabBytes = 4096;

struct FreeBlock {
    FreeBlock* next;
};
struct SizeClass {
    FreeBlock* free;
    char* next;   // the unused rest of the newest slab
    size_t left;  // blocks left there
};
// Zero-initialised and trivially destructible: no guard on the thread-local access.
struct Slabs {
    SizeClass classes[kClasses];
};
thread_local Slabs t_slabs;

}  // namespace
#endif

void* ObjectStorage::Allocate(size_t size) {
#ifdef ENGINE_SYSTEM_ALLOCATOR
    return ::operator new(size);
#else
    if (size > kLargest) return ::operator new(size);
    // Rounds up to a multiple of 16: sizes 1 to 16 give class 0, 17 gives class 1 (32-byte
    // blocks), 1024 gives class 63.
    const size_t index = size == 0 ? 0 : (size - 1) / kGrain;
    SizeClass& c = t_slabs.classes[index];
    if (FreeBlock* b = c.free) {
        c.free = b->next;
        return b;
    }
    const size_t block = (index + 1) * kGrain;
    if (c.left == 0) {
        // Small classes fill 4096 bytes, larger ones get 64 blocks: a slab holds 256 blocks of 16
        // bytes, but 64 of 128.
        const size_t blocks = std::max(kSlabBlocks, kMinSlabBytes / block);
        c.next = static_cast<char*>(::operator new(blocks* block));
        c.left = blocks;
    }
    void* p = c.next;
    c.next += block;
    --c.left;
    return p;
#endif
}

void ObjectStorage::Free(void* block, size_t size) noexcept {
    if (!block) return;
#ifdef ENGINE_SYSTEM_ALLOCATOR
    static_cast<void>(size);
    ::operator delete(block);
#else
    if (size > kLargest) {
        ::operator delete(block);
        return;
    }
    SizeClass& c = t_slabs.classes[size == 0 ? 0 : (size - 1) / kGrain];
    auto* b = static_cast<FreeBlock*>(block);
    b->next = c.free;
    c.free = b;
#endif
}

}  // namespace engine
