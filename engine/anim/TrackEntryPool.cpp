/*
 * Recycles the memory of track entries through a free list. Make uses std::allocate_shared, whose
 * allocator draws the block from Take and hands it back through Give once the last reference, weak
 * ones included, is gone. The first size requested becomes the recycled size; other sizes go
 * straight to the heap.
 */
#include "engine/anim/TrackEntryPool.h"

#include "engine/anim/TrackEntryData.h"

#include <new>

namespace engine {

/// What std::allocate_shared needs to place the entry and its count in a block of the pool.
template <typename T>
class TrackEntryPool::Allocator {
public:
    using value_type = T;

    explicit Allocator(std::shared_ptr<TrackEntryPool> pool) : m_pool(std::move(pool)) {}
    template <typename U>
    explicit Allocator(const Allocator<U>& other) : m_pool(other.m_pool) {}

    T* allocate(std::size_t count) { return static_cast<T*>(m_pool->Take(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) { m_pool->Give(block, count * sizeof(T)); }

    template <typename U>
    bool operator==(const Allocator<U>& other) const {
        return m_pool == other.m_pool;
    }

private:
    template <typename U>
    friend class Allocator;
    // Shared ownership keeps the pool alive until its last outstanding block has been given back.
    std::shared_ptr<TrackEntryPool> m_pool;
};

TrackEntryPool::~TrackEntryPool() {
    while (m_free) ::operator delete(std::exchange(m_free, m_free->next));
}

std::shared_ptr<detail::TrackEntryData> TrackEntryPool::Make() {
    return std::allocate_shared<detail::TrackEntryData>(
        Allocator<detail::TrackEntryData>(shared_from_this()));
}

void* TrackEntryPool::Take(std::size_t bytes) {
    if (m_blockBytes == 0) m_blockBytes = bytes;
    if (bytes != m_blockBytes || !m_free) return ::operator new(bytes);
    --m_freeCount;
    return std::exchange(m_free, m_free->next);
}

void TrackEntryPool::Give(void* block, std::size_t bytes) {
    if (bytes != m_blockBytes) {
        ::operator delete(block);
        return;
    }
    // The link is stored inside the returned block, so the list needs no memory of its own.
    m_free = ::new (block) FreeBlock{m_free};
    ++m_freeCount;
}

}  // namespace engine
