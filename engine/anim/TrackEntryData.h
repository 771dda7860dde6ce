#pragma once

#include "engine/anim/ListenerList.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/TrackEntry.h"

#include <memory>

namespace engine::detail {

/// The state of one track entry, owned by its AnimationState (and by notifications still to be delivered);
/// handles only observe it. Private to the animation layer.
struct TrackEntryData {
    std::shared_ptr<const SkeletonData> data;            ///< keeps `animation` and its events alive
    const SkeletonData::Animation* animation = nullptr;  ///< null: the empty animation
    int track = 0;
    bool loop = false;
    float timeScale = 1.0f;
    float mixDuration = 0.0f;
    float delay = 0.0f;      ///< for a queued entry: seconds after the end of the one before it
    double startAt = -1.0;   ///< for the first queued entry: the current entry's track time to start at
    double trackTime = 0.0;  ///< negative while the delay of an entry on an empty track runs
    float mixTime = 0.0f;
    std::shared_ptr<TrackEntryData> mixingFrom;
    bool completed = false;      ///< a non-looping entry reached its end
    bool ended = false;          ///< End has been queued; the entry left its track
    bool eventsStopped = false;  ///< removed by a call: its pending events and completes are dropped
    ListenerList<TrackEntry, const AnimationEvent&> onEvent;
    ListenerList<TrackEntry> onStart;
    ListenerList<TrackEntry> onComplete;
    ListenerList<TrackEntry> onEnd;

    float Duration() const { return animation ? animation->duration : 0.0f; }
    float AnimationTime() const;
};

}  // namespace engine::detail
