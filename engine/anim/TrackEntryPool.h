#pragma once

#include <cstddef>
#include <memory>

namespace engine {

namespace detail {
struct TrackEntryData;
}

/// Storage for the track entries of one AnimationState. An entry and its shared count are one block; when
/// the last owner and the last handle let go of it the block goes to a free list and the next entry takes
/// it, so an animation played again and again (an icon's alert every few seconds) allocates nothing once
/// its first entries exist. Each block keeps the pool alive, as handles may outlive their state.
/// Main thread only.
class TrackEntryPool : public std::enable_shared_from_this<TrackEntryPool> {
public:
    TrackEntryPool() = default;
    ~TrackEntryPool();
    TrackEntryPool(const TrackEntryPool&) = delete;
    TrackEntryPool& operator=(const TrackEntryPool&) = delete;

    /// A fresh entry in a block of this pool.
    std::shared_ptr<detail::TrackEntryData> Make();

    /// Blocks waiting on the free list.
    std::size_t FreeBlocks() const { return m_freeCount; }

private:
    template <typename T>
    class Allocator;

    void* Take(std::size_t bytes);
    void Give(void* block, std::size_t bytes);

    struct FreeBlock {
        FreeBlock* next;
    };
    FreeBlock* m_free = nullptr;
    std::size_t m_freeCount = 0;
    /// The one size the shared count's block has; a request of another size is not pooled.
    std::size_t m_blockBytes = 0;
};

}  // namespace engine
