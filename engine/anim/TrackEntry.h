#pragma once

#include "engine/anim/ListenerList.h"
#include "engine/anim/SkeletonData.h"

#include <functional>
#include <memory>
#include <string_view>

namespace engine {

namespace detail {
struct TrackEntryData;
}

using AnimationEvent = SkeletonData::Event;

/// A handle to one animation playing (or queued, or mixing out) on a track of an AnimationState. It stays
/// safe after the entry has ended or its state is gone: Valid() turns false and setters and subscriptions
/// do nothing; getters still read the entry while its End is delivered, then return neutral values.
class TrackEntry {
public:
    using EventListener = std::function<void(TrackEntry, const AnimationEvent&)>;
    using Listener = std::function<void(TrackEntry)>;

    TrackEntry() = default;

    /// True while the entry is on its track (current, queued or mixing out) and its End has not come.
    bool Valid() const;
    explicit operator bool() const { return Valid(); }

    /// Empty for the empty animation and for a stale handle.
    std::string_view AnimationName() const;
    int TrackIndex() const;  ///< -1 for a stale handle
    bool Loop() const;
    void SetLoop(bool loop);
    /// Multiplies the state's time scale for this entry; negative values count as 0.
    float TimeScale() const;
    void SetTimeScale(float scale);
    /// Seconds over which this entry fades in over the one it replaced; 0 = at once.
    float MixDuration() const;
    void SetMixDuration(float seconds);
    /// Seconds since the entry started (its own time scale applied); negative while a delay runs.
    double TrackTime() const;
    /// Moves the playhead (tools, previews); events between the old and the new time are not reported.
    void SetTrackTime(double seconds);
    /// The playhead inside the animation (wrapped when looping, held at the end otherwise).
    float AnimationTime() const;
    float Duration() const;
    /// The end was reached at least once.
    bool IsComplete() const;

    /// Listeners of this entry only; they run before those of the whole state.
    ListenerId OnEvent(EventListener listener);
    ListenerId OnStart(Listener listener);
    ListenerId OnComplete(Listener listener);
    ListenerId OnEnd(Listener listener);
    void Unsubscribe(ListenerId id);

    bool operator==(const TrackEntry& other) const;

private:
    friend class AnimationState;
    explicit TrackEntry(std::weak_ptr<detail::TrackEntryData> data) : m_data(std::move(data)) {}
    std::shared_ptr<detail::TrackEntryData> Live() const;

    std::weak_ptr<detail::TrackEntryData> m_data;
};

}  // namespace engine
