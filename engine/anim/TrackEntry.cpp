/*
 * Implements the handle as a weak reference to an entry owned elsewhere. Getters lock it and
 * return neutral values once the entry is destroyed. Setters and new subscriptions go through
 * Live, which also refuses an entry whose `ended` flag is set, so an ended entry that something
 * still holds can be read but not changed.
 */
#include "engine/anim/TrackEntry.h"

#include "engine/anim/TrackEntryData.h"

#include <algorithm>
#include <cmath>

namespace engine {

// With a duration of 2, a track time of 5 reads 1 when looping and 2 otherwise; a loop at exactly
// 4 reads 0 again. The early return covers a running delay and keeps a zero divisor from fmod,
// which would give NaN.
float detail::TrackEntryData::AnimationTime() const {
    const double duration = Duration();
    if (trackTime <= 0.0 || duration <= 0.0) return 0.0f;
    if (loop) return static_cast<float>(std::fmod(trackTime, duration));
    return static_cast<float>(std::min(trackTime, duration));
}

// Getters read an entry as long as anything still holds it (an End listener can read what ended);
// setters and subscriptions need it to be on its track.
std::shared_ptr<detail::TrackEntryData> TrackEntry::Live() const {
    std::shared_ptr<detail::TrackEntryData> data = m_data.lock();
    return data && !data->ended ? data : nullptr;
}

bool TrackEntry::Valid() const {
    return Live() != nullptr;
}

std::string_view TrackEntry::AnimationName() const {
    const auto data = m_data.lock();
    return data && data->animation ? std::string_view(data->animation->name) : std::string_view();
}

int TrackEntry::TrackIndex() const {
    const auto data = m_data.lock();
    return data ? data->track : -1;
}

bool TrackEntry::Loop() const {
    const auto data = m_data.lock();
    return data && data->loop;
}

void TrackEntry::SetLoop(bool loop) {
    if (const auto data = Live()) data->loop = loop;
}

float TrackEntry::TimeScale() const {
    const auto data = m_data.lock();
    return data ? data->timeScale : 0.0f;
}

void TrackEntry::SetTimeScale(float scale) {
    // The finite test comes first because std::max(NaN, 0) would return NaN.
    if (const auto data = Live()) data->timeScale = std::isfinite(scale) ? std::max(scale, 0.0f) : 1.0f;
}

float TrackEntry::MixDuration() const {
    const auto data = m_data.lock();
    return data ? data->mixDuration : 0.0f;
}

void TrackEntry::SetMixDuration(float seconds) {
    if (const auto data = Live()) data->mixDuration = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
}

double TrackEntry::TrackTime() const {
    const auto data = m_data.lock();
    return data ? data->trackTime : 0.0;
}

void TrackEntry::SetTrackTime(double seconds) {
    const auto data = Live();
    if (!data || !std::isfinite(seconds)) return;
    data->trackTime = seconds;
    // Recomputed on each move, so going back before the end clears the flag; a looping entry gets
    // false.
    data->completed = seconds >= data->Duration() && !data->loop;
}

float TrackEntry::AnimationTime() const {
    const auto data = m_data.lock();
    return data ? data->AnimationTime() : 0.0f;
}

float TrackEntry::Duration() const {
    const auto data = m_data.lock();
    return data ? data->Duration() : 0.0f;
}

bool TrackEntry::IsComplete() const {
    const auto data = m_data.lock();
    // Derived from the time, not from `completed`, so it also holds for a looping entry past its
    // first pass. The empty animation has duration 0 and counts as complete from time 0.
    return data && data->trackTime >= data->Duration();
}

ListenerId TrackEntry::OnEvent(EventListener listener) {
    const auto data = Live();
    return data ? data->onEvent.Add(std::move(listener)) : 0;
}

ListenerId TrackEntry::OnStart(Listener listener) {
    const auto data = Live();
    return data ? data->onStart.Add(std::move(listener)) : 0;
}

ListenerId TrackEntry::OnComplete(Listener listener) {
    const auto data = Live();
    return data ? data->onComplete.Add(std::move(listener)) : 0;
}

ListenerId TrackEntry::OnEnd(Listener listener) {
    const auto data = Live();
    return data ? data->onEnd.Add(std::move(listener)) : 0;
}

void TrackEntry::Unsubscribe(ListenerId id) {
    // Also after the end: a listener may drop itself from inside its own End call.
    if (const auto data = m_data.lock()) {
        if (!data->onEvent.Remove(id) && !data->onStart.Remove(id) && !data->onComplete.Remove(id))
            data->onEnd.Remove(id);
    }
}

// Compares ownership, which outlives the entry: two handles to the same destroyed entry stay
// equal, and default handles equal each other.
bool TrackEntry::operator==(const TrackEntry& other) const {
    return !m_data.owner_before(other.m_data) && !other.m_data.owner_before(m_data);
}

}  // namespace engine
