#pragma once

#include "engine/anim/ListenerList.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/TrackEntry.h"
#include "engine/anim/TrackEntryPool.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Skeleton;
namespace detail {
struct TrackEntryData;
}

/// Plays animations of one SkeletonData on numbered tracks. Update(dt) moves the playheads and then calls
/// the listeners; Apply(skeleton) poses a skeleton from its setup pose, tracks in ascending order, a higher
/// track overriding a lower one on what both key. Rules:
/// - Listeners are only ever called from inside Update(), in the order things happened: Start (the entry
///   became current), Event (each time the playhead passes an event, also when one step jumps over it or a
///   loop wraps), Complete (each end of a pass), End (the entry left its track). Those of the entry run
///   before those of the state. Calls made between updates are reported at the next Update().
/// - An entry removed by a call (replaced, cleared, emptied) reports no further events, at once, even
///   events already found in the same update; it still reports its End.
/// - A non-looping entry holds its last pose after it completes, until it is replaced or cleared.
/// - Listeners may call anything here, subscribe and unsubscribe.
/// Main thread only.
class AnimationState {
public:
    using EventListener = TrackEntry::EventListener;
    using Listener = TrackEntry::Listener;

    /// Track numbers run from 0 to kMaxTracks - 1.
    static constexpr int kMaxTracks = 16;

    AnimationState() = default;
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    /// Rebinds to other data: every track is cleared first. Subscriptions of the state stay.
    void SetData(std::shared_ptr<const SkeletonData> data);
    const SkeletonData* Data() const { return m_data.get(); }

    /// Replaces what the track plays (crossfading over the new entry's mix duration, the default mix at
    /// first). An unknown name or track logs one line and returns an empty handle, the track unchanged.
    TrackEntry SetAnimation(int track, std::string_view name, bool loop);
    /// Queues an animation: on an empty track it starts after `delay` seconds; otherwise `delay` seconds
    /// after the end of the entry before it (for a looping one, the end of the pass it is in when this is
    /// queued).
    TrackEntry AddAnimation(int track, std::string_view name, bool loop, float delay);
    /// Fades the track out to what lies beneath over `mixDuration` seconds, then leaves it empty. With 0 the
    /// track is cleared at once and the handle returned is empty.
    TrackEntry SetEmptyAnimation(int track, float mixDuration);
    /// Empties the track at once (no mixing): its entries end and report nothing else.
    void ClearTrack(int track);
    void ClearTracks();
    /// The entry the track plays now; empty when the track is empty.
    TrackEntry GetCurrent(int track) const;

    /// Multiplies every entry's speed; negative values count as 0.
    float TimeScale() const { return m_timeScale; }
    void SetTimeScale(float scale);
    /// The mix duration new entries start with (0: switch at once).
    float DefaultMix() const { return m_defaultMix; }
    void SetDefaultMix(float seconds);

    /// Advances every track by `deltaTime` seconds (times the time scales) and calls the listeners.
    /// Calls from inside a listener to Update itself are ignored.
    void Update(float deltaTime);
    /// Poses the skeleton (setup pose, then the tracks); call Skeleton::UpdateWorldTransform after it.
    void Apply(Skeleton& skeleton);

    ListenerId OnEvent(EventListener listener) { return m_onEvent.Add(std::move(listener)); }
    ListenerId OnStart(Listener listener) { return m_onStart.Add(std::move(listener)); }
    ListenerId OnComplete(Listener listener) { return m_onComplete.Add(std::move(listener)); }
    ListenerId OnEnd(Listener listener) { return m_onEnd.Add(std::move(listener)); }
    void Unsubscribe(ListenerId id);
    /// Notifications waiting for the next update.
    std::size_t PendingNotices() const { return m_notices.size(); }

    /// A single update passes at most this many loops of one entry; further passes are skipped silently.
    static constexpr int kMaxPassesPerUpdate = 64;
    /// One update delivers at most this many notifications (listeners that keep re-triggering each other
    /// are cut off with one log line).
    static constexpr std::size_t kMaxNoticesPerUpdate = 4096;

private:
    using EntryPtr = std::shared_ptr<detail::TrackEntryData>;
    struct Track {
        EntryPtr current;
        std::vector<EntryPtr> queue;
    };
    enum class NoticeKind : std::uint8_t { Start, Event, Complete, End };
    struct Notice {
        NoticeKind kind;
        EntryPtr entry;
        const AnimationEvent* event;
    };
    /// One bone's or slot's sampled values and which of them an animation keys.
    struct BoneSample {
        float x, y, rotation, scaleX, scaleY;
        bool rotated, translated, scaled;
    };
    struct SlotSample {
        Color color;
        bool visible;
        const std::string* image;
        bool colored, attached;
    };
    struct Sample {
        std::vector<BoneSample> bones;
        std::vector<SlotSample> slots;
    };

    Track* TrackFor(int track, const char* what);
    const SkeletonData::Animation* AnimationFor(std::string_view name) const;
    EntryPtr NewEntry(int track, const SkeletonData::Animation* animation, bool loop);
    void MakeCurrent(Track& track, EntryPtr entry);
    void EndEntry(const EntryPtr& entry, bool byCall);
    bool Observed(const detail::TrackEntryData& entry) const;
    void ClearTrack(Track& track);
    void Advance(const EntryPtr& entry, double delta, bool reportEvents);
    void QueueEvents(const EntryPtr& entry, double from, double to, bool completes);
    void ScheduleFirstQueued(Track& track);
    void Deliver();
    void SampleInto(const detail::TrackEntryData& entry, Sample& sample) const;

    std::shared_ptr<const SkeletonData> m_data;
    std::shared_ptr<TrackEntryPool> m_entries = std::make_shared<TrackEntryPool>();
    std::vector<Track> m_tracks;
    std::vector<Notice> m_notices;
    Sample m_from;
    Sample m_to;
    float m_timeScale = 1.0f;
    float m_defaultMix = 0.0f;
    bool m_updating = false;
    ListenerList<TrackEntry, const AnimationEvent&> m_onEvent;
    ListenerList<TrackEntry> m_onStart;
    ListenerList<TrackEntry> m_onComplete;
    ListenerList<TrackEntry> m_onEnd;
};

}  // namespace engine
