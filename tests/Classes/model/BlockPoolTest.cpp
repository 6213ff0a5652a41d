#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "model/BlockPool.h"

namespace {

// Blocks across several chunks are distinct, aligned and whole; given-back blocks are reused
// before a new chunk is made.
TEST(BlockPool, HandsOutDistinctAlignedBlocksAndReusesGivenOnes)
{
    BlockPool pool(40, 8);
    std::vector<void*> blocks;
    for (int i = 0; i < 30; ++i) {
        void* block = pool.take();
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u);
        std::memset(block, i, 40);
        blocks.push_back(block);
    }
    EXPECT_EQ(std::set<void*>(blocks.begin(), blocks.end()).size(), blocks.size());
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(static_cast<unsigned char*>(blocks[i])[39], static_cast<unsigned char>(i));

    pool.give(blocks[3]);
    pool.give(blocks[17]);
    pool.give(nullptr);
    const std::set<void*> given{blocks[3], blocks[17]};
    EXPECT_EQ(given.count(pool.take()), 1u);
    EXPECT_EQ(given.count(pool.take()), 1u);
}

} // namespace
