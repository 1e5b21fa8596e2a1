#pragma once
// Memory of scene objects: GameObjects, components, their life blocks and routine frames.
// Blocks of one size come from shared slabs, so that objects made one after another lie one
// after another in memory (the frame walks them in that order, and the cache fetches ahead),
// and freeing a block is a push onto a list instead of work for the system allocator. Freed
// blocks serve later objects of the same size; slabs are kept for the run. Each thread has
// slabs of its own. Sanitizer builds use the system allocator, so that it still sees misuse.

#include <cstddef>
#include <new>

namespace engine {

class ObjectStorage {
public:
    static void* Allocate(size_t size);
    static void Free(void* block, size_t size) noexcept;
};

// For the small lists every object has (its components, a behaviour's routines), so that they
// too lie beside their objects and are freed cheaply.
template <class T>
struct ObjectStorageAllocator {
    static_assert(alignof(T) <= 16, "ObjectStorage keeps 16-byte alignment");
    using value_type = T;
    ObjectStorageAllocator() = default;
    template <class U>
    ObjectStorageAllocator(const ObjectStorageAllocator<U>&) {}  // NOLINT: rebinding
    T* allocate(size_t n) { return static_cast<T*>(ObjectStorage::Allocate(n * sizeof(T))); }
    void deallocate(T* p, size_t n) noexcept { ObjectStorage::Free(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const ObjectStorageAllocator<U>&) const {
        return true;
    }
};

// Class-level allocation through ObjectStorage, for the types above.
#define ENGINE_OBJECT_STORAGE                                                           \
    static void* operator new(size_t size) {                                            \
        return ::engine::ObjectStorage::Allocate(size);                                 \
    }                                                                                   \
    static void operator delete(void* block, size_t size) noexcept {                    \
        ::engine::ObjectStorage::Free(block, size);                                     \
    }                                                                                   \
    static void* operator new(size_t size, std::align_val_t align) {                    \
        return ::operator new(size, align);                                             \
    }                                                                                   \
    static void operator delete(void* block, size_t, std::align_val_t align) noexcept { \
        ::operator delete(block, align);                                                \
    }

}  // namespace engine
