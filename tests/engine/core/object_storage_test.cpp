// The memory of scene objects: blocks of every size keep their contents apart while the sizes
// are mixed and blocks are freed and taken again, and keep the alignment objects need.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/object_storage.h"

namespace engine {
namespace {

struct Block {
    unsigned char* p;
    size_t size;
    unsigned char fill;
};

bool Intact(const Block& b) {
    for (size_t i = 0; i < b.size; ++i) {
        if (b.p[i] != b.fill) return false;
    }
    return true;
}

TEST(ObjectStorageTest, BlocksOfMixedSizesNeverOverlapThroughFreesAndReuse) {
    // Sizes at and around the steps of the storage, and beyond its largest block.
    const size_t sizes[] = {1, 8, 15, 16, 17, 31, 32, 33, 100, 144, 152, 1023, 1024, 1025, 5000};
    std::vector<Block> live;
    unsigned char fill = 1;
    auto take = [&](size_t size) {
        auto* p = static_cast<unsigned char*>(ObjectStorage::Allocate(size));
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u) << "size " << size;
        std::memset(p, fill, size);
        live.push_back({p, size, fill});
        fill = static_cast<unsigned char>(fill % 250 + 1);
    };
    for (int round = 0; round < 200; ++round) {
        for (size_t size : sizes)
            take(size);
    }
    // Free every third block, take blocks of the sizes again (they reuse the freed ones),
    // and check that no block was written through another.
    std::vector<Block> kept;
    for (size_t i = 0; i < live.size(); ++i) {
        if (i % 3 == 0) {
            ObjectStorage::Free(live[i].p, live[i].size);
        } else {
            kept.push_back(live[i]);
        }
    }
    live = kept;
    for (int round = 0; round < 100; ++round) {
        for (size_t size : sizes)
            take(size);
    }
    size_t broken = 0;
    for (const Block& b : live)
        broken += Intact(b) ? 0 : 1;
    EXPECT_EQ(broken, 0u);
    for (const Block& b : live)
        ObjectStorage::Free(b.p, b.size);
}

}  // namespace
}  // namespace engine
