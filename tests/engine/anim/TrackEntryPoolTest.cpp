/*
 * Checks when a pool of animation entries gets a memory block back, and how long the pool itself
 * lives. Both tests end an entry while a weak handle still watches it and drop the handle
 * afterwards, because the block returns only at that second step.
 */
#include "engine/anim/TrackEntryData.h"
#include "engine/anim/TrackEntryPool.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

TEST(TrackEntryPoolTest, AnEntryLetGoLendsItsBlockToTheNextOneOnlyOnceNoHandleWatchesIt) {
    const auto pool = std::make_shared<TrackEntryPool>();
    auto first = pool->Make();
    const void* firstBlock = first.get();
    std::weak_ptr<detail::TrackEntryData> handle = first;
    first.reset();
    EXPECT_EQ(pool->FreeBlocks(), 0u) << "a handle still watches the ended entry";
    const auto second = pool->Make();
    // The handle still holds the first block, so the pool has to take a different one here.
    EXPECT_NE(second.get(), firstBlock);
    EXPECT_TRUE(handle.expired()) << "and sees it gone, not the new entry";
    handle.reset();
    EXPECT_EQ(pool->FreeBlocks(), 1u);
    const auto third = pool->Make();
    EXPECT_EQ(third.get(), firstBlock);
    EXPECT_EQ(pool->FreeBlocks(), 0u);
    EXPECT_EQ(third->trackTime, 0.0) << "a taken block holds a fresh entry";
}

TEST(TrackEntryPoolTest, ThePoolLivesAsLongAsAnyOfItsBlocks) {
    auto pool = std::make_shared<TrackEntryPool>();
    auto entry = pool->Make();
    std::weak_ptr<detail::TrackEntryData> handle = entry;
    // Watched weakly, since another strong pointer would keep the pool alive by itself and hide
    // what the blocks do.
    const std::weak_ptr<TrackEntryPool> watched = pool;
    pool.reset();
    entry.reset();
    EXPECT_FALSE(watched.expired()) << "a handle outliving its state keeps the block's pool";
    EXPECT_TRUE(handle.expired());
    handle.reset();
    EXPECT_TRUE(watched.expired()) << "the last block given back frees the pool";
}

}  // namespace
}  // namespace engine
