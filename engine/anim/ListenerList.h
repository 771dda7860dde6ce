#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

/// Identifies one subscription; 0 is "none". Unique within the process.
using ListenerId = std::uint64_t;

/// Callbacks that may add or remove listeners (their own or others') while being called: a listener added
/// during a call waits for the next one, a removed listener is not called again, not even later in the same
/// call. Main thread only.
template <typename... Args>
class ListenerList {
public:
    using Callback = std::function<void(Args...)>;

    ListenerId Add(Callback callback) {
        if (!callback) return 0;
        const ListenerId id = NextId();
        m_entries.push_back({id, std::make_shared<Callback>(std::move(callback))});
        return id;
    }

    /// False when the id is not (or no longer) subscribed here.
    bool Remove(ListenerId id) {
        for (Entry& entry : m_entries)
            if (entry.id == id && entry.callback) {
                entry.callback.reset();
                m_dirty = true;
                if (m_depth == 0) Compact();
                return true;
            }
        return false;
    }

    void Clear() {
        for (Entry& entry : m_entries) entry.callback.reset();
        m_dirty = true;
        if (m_depth == 0) Compact();
    }

    bool Empty() const {
        for (const Entry& entry : m_entries)
            if (entry.callback) return false;
        return true;
    }

    void Invoke(Args... args) {
        const std::size_t count = m_entries.size();
        const DepthGuard guard(*this);
        for (std::size_t i = 0; i < count; ++i) {
            // Holding the callable keeps it alive even if the listener removes itself while it runs.
            const std::shared_ptr<Callback> callback = m_entries[i].callback;
            if (callback) (*callback)(args...);
        }
    }

private:
    struct Entry {
        ListenerId id;
        std::shared_ptr<Callback> callback;  ///< null once removed
    };

    class DepthGuard {
    public:
        explicit DepthGuard(ListenerList& list) : m_list(list) { ++m_list.m_depth; }
        ~DepthGuard() {
            if (--m_list.m_depth == 0 && m_list.m_dirty) m_list.Compact();
        }
        DepthGuard(const DepthGuard&) = delete;
        DepthGuard& operator=(const DepthGuard&) = delete;

    private:
        ListenerList& m_list;
    };

    static ListenerId NextId() {
        static ListenerId next = 0;
        return ++next;
    }

    void Compact() {
        std::erase_if(m_entries, [](const Entry& entry) { return !entry.callback; });
        m_dirty = false;
    }

    std::vector<Entry> m_entries;
    int m_depth = 0;
    bool m_dirty = false;
};

}  // namespace engine
