/*
 * Plays skeleton animations on numbered tracks, with crossfades, queued entries and listeners.
 * SetAnimation and AddAnimation put entries on a track; Update moves their time on, ends finished
 * fades and promotes queued entries; Apply then writes the resulting pose into a skeleton without
 * changing any time. What happens to an entry is recorded in one shared list of notices, which
 * Update hands to listeners after it has moved every track, so listeners may change tracks freely.
 * A track holds at most one current entry, one older entry fading out beneath it, and a queue.
 */
#include "engine/anim/AnimationState.h"

#include "engine/anim/Playhead.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/TrackEntryData.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}
Vec2 Mix(Vec2 a, Vec2 b, float t) {
    return Vec2::Lerp(a, b, t);
}
Color Mix(Color a, Color b, float t) {
    const auto channel = [t](std::uint8_t from, std::uint8_t to) {
        // Rounds to the nearest step instead of cutting off: from 10 to 20 at 0.25 is 12.5, which
        // becomes 13.
        return static_cast<std::uint8_t>(
            std::lround(Mix(static_cast<float>(from), static_cast<float>(to), t)));
    };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

/// The key in effect at `time` (the last one not after it), or null before the first key.
template <typename Key>
const Key* KeyAt(const std::vector<Key>& keys, float time, const Key** next) {
    // Keys must be sorted by time. Of several keys at the same time the last is taken, so two such
    // keys make a jump.
    const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](float t, const Key& key) { return t < key.time; });
    if (after == keys.begin()) return nullptr;
    *next = after == keys.end() ? nullptr : &*after;
    return &*(after - 1);
}

/// Before the first key a timeline keys nothing; after the last it holds the last value.
template <typename Key, typename Value>
bool Interpolate(const std::vector<Key>& keys, float time, Value& value) {
    const Key* next = nullptr;
    const Key* key = KeyAt(keys, time, &next);
    // The value is left untouched here, so a caller must look at the result before using it.
    if (!key) return false;
    if (!next || next->time <= key->time) {
        value = key->value;
        return true;
    }
    const float fraction = (time - key->time) / (next->time - key->time);
    value = Mix(key->value, next->value, ShapeFraction(key->curve, fraction));
    return true;
}

/// Turns the short way round, so a crossfade never spins the long way.
float MixAngle(float from, float to, float t) {
    // From 350 to 10 the difference is -340, which becomes 20, so halfway gives 360 and not 180.
    // The result is not wrapped back into one turn.
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    return from + delta * t;
}

}  // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : m_data(std::move(data)) {}

AnimationState::~AnimationState() = default;

// Clearing comes first because entries point at animations inside the old data. It also stops
// their events, so a notice still waiting does not follow its event pointer into data that may be
// gone.
void AnimationState::SetData(std::shared_ptr<const SkeletonData> data) {
    ClearTracks();
    m_data = std::move(data);
}

AnimationState::Track* AnimationState::TrackFor(int track, const char* what) {
    if (track < 0 || track >= kMaxTracks) {
        Log::Warning(std::string("animation: ") + what + " on track " + std::to_string(track) +
                     ", outside 0.." + std::to_string(kMaxTracks - 1) + "; ignored");
        return nullptr;
    }
    // Tracks come into being on first use. Growing the vector moves them, so a returned pointer is
    // good only until a higher track is asked for.
    if (m_tracks.size() <= static_cast<std::size_t>(track))
        m_tracks.resize(static_cast<std::size_t>(track) + 1);
    return &m_tracks[static_cast<std::size_t>(track)];
}

const SkeletonData::Animation* AnimationState::AnimationFor(std::string_view name) const {
    if (!m_data) {
        Log::Warning("animation: no skeleton data loaded; cannot play '" + std::string(name) + "'");
        return nullptr;
    }
    const SkeletonData::Animation* animation = m_data->FindAnimation(name);
    if (!animation) Log::Warning(m_data->SourceName() + ": no animation '" + std::string(name) + "'");
    return animation;
}

AnimationState::EntryPtr AnimationState::NewEntry(int track, const SkeletonData::Animation* animation,
                                                  bool loop) {
    // The entry takes the data along with the animation, which is a plain pointer into it. A null
    // animation makes the empty entry that fades a track out.
    EntryPtr entry = m_entries->Make();
    entry->data = m_data;
    entry->animation = animation;
    entry->track = track;
    entry->loop = loop;
    entry->mixDuration = m_defaultMix;
    return entry;
}

// Puts an entry on the track at once. Queued entries are dropped without an End notice, as they
// never started. An entry that was still fading out is ended, so no more than two poses blend on a
// track.
void AnimationState::MakeCurrent(Track& track, EntryPtr entry) {
    for (const EntryPtr& queued : track.queue) queued->ended = queued->eventsStopped = true;
    track.queue.clear();
    if (EntryPtr old = std::move(track.current)) {
        if (old->mixingFrom) EndEntry(std::exchange(old->mixingFrom, nullptr), true);
        // A new entry fades in over the old pose; an old one that never showed has nothing to fade from.
        if (old->animation && old->trackTime >= 0.0) {
            // Events of the old entry that are queued but not yet delivered are dropped, though
            // its pose goes on moving during the fade. With a mix duration of zero the old entry
            // is still kept here: Apply ignores it, and the next Update ends it.
            old->eventsStopped = true;
            entry->mixingFrom = std::move(old);
        } else {
            EndEntry(old, true);
        }
    }
    m_notices.push_back({NoticeKind::Start, entry, nullptr});
    track.current = std::move(entry);
}

// Marks an entry as ended, once however often it is called. An end asked for by a call also
// silences the events still waiting; an end that Update reaches by itself lets them through, so
// the last events of a finished animation are heard.
void AnimationState::EndEntry(const EntryPtr& entry, bool byCall) {
    if (entry->ended) return;
    entry->ended = true;
    if (byCall) entry->eventsStopped = true;
    // What no listener watches need not wait for the next update: a skeleton told to play again and
    // again while nothing updates it (an object out of sight) would otherwise keep every entry alive.
    if (!m_updating && !Observed(*entry)) {
        // Removing notices is possible only outside an update: Deliver walks this list by index,
        // and erasing from it there would make it skip some.
        std::erase_if(m_notices, [&entry](const Notice& notice) { return notice.entry == entry; });
        return;
    }
    m_notices.push_back({NoticeKind::End, entry, nullptr});
}

// Listeners on the state hear about every entry, so a single one of them makes all entries
// observed.
bool AnimationState::Observed(const detail::TrackEntryData& entry) const {
    return !entry.onStart.Empty() || !entry.onEvent.Empty() || !entry.onComplete.Empty() ||
           !entry.onEnd.Empty() || !m_onStart.Empty() || !m_onEvent.Empty() || !m_onComplete.Empty() ||
           !m_onEnd.Empty();
}

TrackEntry AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    Track* target = TrackFor(track, "SetAnimation");
    const SkeletonData::Animation* animation = target ? AnimationFor(name) : nullptr;
    // An unknown name or a bad track leaves what is playing as it was and returns an empty handle.
    if (!animation) return {};
    EntryPtr entry = NewEntry(track, animation, loop);
    MakeCurrent(*target, entry);
    return TrackEntry(entry);
}

TrackEntry AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    Track* target = TrackFor(track, "AddAnimation");
    const SkeletonData::Animation* animation = target ? AnimationFor(name) : nullptr;
    if (!animation) return {};
    EntryPtr entry = NewEntry(track, animation, loop);
    // A delay that is negative or not finite counts as none.
    entry->delay = std::isfinite(delay) ? std::max(delay, 0.0f) : 0.0f;
    if (!target->current) {
        // On an empty track the delay is a negative track time: with a delay of 0.5 the entry
        // starts at -0.5, and Apply shows nothing of it until the time reaches 0. Its Start notice
        // does not wait for that and goes out with the next update.
        entry->trackTime = -static_cast<double>(entry->delay);
        m_notices.push_back({NoticeKind::Start, entry, nullptr});
        target->current = entry;
        return TrackEntry(entry);
    }
    target->queue.push_back(entry);
    // A start time is measured on the clock of the entry playing before it, so later ones in the
    // queue get theirs when they move to the front.
    if (target->queue.size() == 1) ScheduleFirstQueued(*target);
    return TrackEntry(entry);
}

// Sets when the first queued entry takes over, in the track time of the current one. A loop is
// allowed to finish its pass: with duration 2, track time 5 and delay 0.5, the pass ends at 6 and
// the start is 6.5. Without a loop the end is the duration, which may already lie in the past; the
// next update then makes the switch. Needs a current entry and a queue that is not empty.
void AnimationState::ScheduleFirstQueued(Track& track) {
    const detail::TrackEntryData& current = *track.current;
    detail::TrackEntryData& next = *track.queue.front();
    const double duration = current.Duration();
    double end = duration;
    if (current.loop && duration > 0.0)
        end = (std::floor(std::max(current.trackTime, 0.0) / duration) + 1.0) * duration;
    next.startAt = end + next.delay;
}

TrackEntry AnimationState::SetEmptyAnimation(int track, float mixDuration) {
    Track* target = TrackFor(track, "SetEmptyAnimation");
    if (!target) return {};
    // Written as a negated comparison so that NaN also counts as no fade and clears the track at
    // once.
    if (!target->current || !(mixDuration > 0.0f) || !std::isfinite(mixDuration)) {
        ClearTrack(*target);
        return {};
    }
    // This entry keys nothing, so Apply blends the old pose towards whatever the lower tracks or
    // the setup pose give. Update removes it once the fade is over.
    EntryPtr entry = NewEntry(track, nullptr, false);
    entry->mixDuration = mixDuration;
    MakeCurrent(*target, entry);
    return TrackEntry(entry);
}

void AnimationState::ClearTrack(int track) {
    if (Track* target = TrackFor(track, "ClearTrack")) ClearTrack(*target);
}

// Empties the track at once, without a fade. The queued entries get no End notice, while the
// current entry and the one fading beneath it are ended as by a call.
void AnimationState::ClearTrack(Track& track) {
    for (const EntryPtr& queued : track.queue) queued->ended = queued->eventsStopped = true;
    track.queue.clear();
    if (EntryPtr current = std::move(track.current)) {
        if (current->mixingFrom) EndEntry(std::exchange(current->mixingFrom, nullptr), true);
        EndEntry(current, true);
    }
}

void AnimationState::ClearTracks() {
    for (Track& track : m_tracks) ClearTrack(track);
}

TrackEntry AnimationState::GetCurrent(int track) const {
    // Asking does not create the track or log a warning, unlike the calls that change one.
    if (track < 0 || static_cast<std::size_t>(track) >= m_tracks.size()) return {};
    return TrackEntry(m_tracks[static_cast<std::size_t>(track)].current);
}

void AnimationState::SetTimeScale(float scale) {
    // A scale that is not finite falls back to normal speed, a negative one to a standstill; time
    // does not run backwards.
    m_timeScale = std::isfinite(scale) ? std::max(scale, 0.0f) : 1.0f;
}

void AnimationState::SetDefaultMix(float seconds) {
    m_defaultMix = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
}

void AnimationState::Unsubscribe(ListenerId id) {
    if (!m_onEvent.Remove(id) && !m_onStart.Remove(id) && !m_onComplete.Remove(id)) m_onEnd.Remove(id);
}

void AnimationState::Update(float deltaTime) {
    // A listener that calls Update from inside a delivery gets no effect, so time is not advanced
    // twice.
    if (m_updating) return;
    // A listener that throws must not leave the state frozen or its notices to be delivered twice.
    struct UpdateGuard {
        AnimationState& state;
        explicit UpdateGuard(AnimationState& owner) : state(owner) { state.m_updating = true; }
        ~UpdateGuard() {
            state.m_updating = false;
            state.m_notices.clear();
        }
        UpdateGuard(const UpdateGuard&) = delete;
        UpdateGuard& operator=(const UpdateGuard&) = delete;
    } guard(*this);
    // A bad or negative frame time counts as zero, but the update still runs: waiting notices are
    // delivered and a fade of zero length is ended.
    const double delta = std::isfinite(deltaTime) && deltaTime > 0.0f ? double{deltaTime} * m_timeScale : 0.0;
    for (Track& track : m_tracks) {
        // A copy of the pointer, as the track's own is replaced or reset further down while this
        // entry is still in use.
        const EntryPtr current = track.current;
        if (!current) continue;
        if (current->mixingFrom) {
            // The fade runs on the state's time scale alone; the time scales of the two entries
            // change how fast each animates, not how long the fade lasts.
            current->mixTime += static_cast<float>(delta);
            Advance(current->mixingFrom, delta * current->mixingFrom->timeScale, false);
            if (current->mixTime >= current->mixDuration)
                EndEntry(std::exchange(current->mixingFrom, nullptr), false);
        }
        Advance(current, delta * current->timeScale, true);
        // Tested after the advance, so the current entry has already queued its last events and
        // its Complete before the next one's Start.
        if (!track.queue.empty() && current->trackTime >= track.queue.front()->startAt) {
            EntryPtr next = track.queue.front();
            track.queue.erase(track.queue.begin());
            if (current->mixingFrom) EndEntry(std::exchange(current->mixingFrom, nullptr), false);
            // A fade needs a pose to start from and a length. An empty entry has no pose, so the
            // next one replaces it directly.
            if (current->animation && next->mixDuration > 0.0f)
                next->mixingFrom = current;
            else
                EndEntry(current, false);
            m_notices.push_back({NoticeKind::Start, next, nullptr});
            track.current = next;
            // The following entry can be timed only now, against the entry that has just become
            // current.
            if (!track.queue.empty()) ScheduleFirstQueued(track);
        } else if (!current->animation && !current->mixingFrom && track.queue.empty()) {
            // The empty animation has faded the track out: nothing is left to play.
            EndEntry(current, false);
            track.current.reset();
        }
    }
    Deliver();
}

void AnimationState::Advance(const EntryPtr& entry, double delta, bool reportEvents) {
    const double before = entry->trackTime;
    const double after = before + delta;
    // Time keeps growing past the end of an animation that does not loop, which lets a queued
    // entry with a delay still reach its start.
    entry->trackTime = after;
    if (!reportEvents || !entry->animation || entry->eventsStopped || after < 0.0) return;
    // The part of a delay is cut off: going from -0.1 to 0.2 reports events from 0 to 0.2.
    const double from = std::max(before, 0.0);
    if (!(after > from)) return;
    const double duration = entry->animation->duration;
    const bool loop = entry->loop && duration > 0.0;
    if (!loop && entry->completed) return;
    // Events of a pass are queued before its Complete. The completed flag makes an animation
    // without a loop report its end once, though its time runs on.
    Playhead::Walk(from, after, duration, loop, kMaxPassesPerUpdate,
                   [&](double passFrom, double passTo, bool completes) {
                       QueueEvents(entry, passFrom, passTo, completes);
                       if (!completes) return;
                       if (!loop) entry->completed = true;
                       m_notices.push_back({NoticeKind::Complete, entry, nullptr});
                   });
}

void AnimationState::QueueEvents(const EntryPtr& entry, double from, double to, bool completes) {
    const double duration = entry->animation->duration;
    for (const AnimationEvent& event : entry->animation->events)
        if (Playhead::Covers(event.time, from, to, completes, duration))
            m_notices.push_back({NoticeKind::Event, entry, &event});
}

// Hands out the notices in the order they were queued, to the entry's own listeners first and then
// to those of the state. The limit stops listeners that set each other off without end.
void AnimationState::Deliver() {
    std::size_t index = 0;
    // Listeners may add notices (a new entry's Start, a cleared one's End); they join this same delivery.
    for (; index < m_notices.size(); ++index) {
        if (index >= kMaxNoticesPerUpdate) {
            Log::Warning("animation: listeners keep triggering each other; " +
                         std::to_string(m_notices.size() - index) + " notifications dropped");
            break;
        }
        // A copy, since a listener may add notices and so move the list in memory; it also keeps
        // the entry alive during the calls.
        const Notice notice = m_notices[index];
        detail::TrackEntryData& entry = *notice.entry;
        const TrackEntry handle(notice.entry);
        switch (notice.kind) {
            case NoticeKind::Start:
                entry.onStart.Invoke(handle);
                m_onStart.Invoke(handle);
                break;
            case NoticeKind::Event:
                // Checked on delivery and not when queued, so a listener that replaces the
                // animation also silences the events that were waiting behind it.
                if (entry.eventsStopped) break;
                entry.onEvent.Invoke(handle, *notice.event);
                m_onEvent.Invoke(handle, *notice.event);
                break;
            case NoticeKind::Complete:
                if (entry.eventsStopped) break;
                entry.onComplete.Invoke(handle);
                m_onComplete.Invoke(handle);
                break;
            case NoticeKind::End:
                entry.onEnd.Invoke(handle);
                m_onEnd.Invoke(handle);
                // Nothing reaches an ended entry again; letting go of its listeners frees what they hold.
                entry.onEvent.Clear();
                entry.onStart.Clear();
                entry.onComplete.Clear();
                entry.onEnd.Clear();
                break;
        }
    }
    m_notices.clear();
}

// Works out what one entry keys at its present time, without touching the skeleton. The sample is
// reused between calls and only its flags are reset, so a value whose flag is false is left over
// from earlier and must not be read.
void AnimationState::SampleInto(const detail::TrackEntryData& entry, Sample& sample) const {
    sample.bones.resize(m_data->Bones().size());
    sample.slots.resize(m_data->Slots().size());
    for (BoneSample& bone : sample.bones) bone.rotated = bone.translated = bone.scaled = false;
    for (SlotSample& slot : sample.slots) slot.colored = slot.attached = false;
    if (!entry.animation) return;
    const float time = entry.AnimationTime();
    for (const SkeletonData::BoneTimeline& timeline : entry.animation->bones) {
        const SkeletonData::Bone& setup = m_data->Bones()[static_cast<std::size_t>(timeline.bone)];
        BoneSample& bone = sample.bones[static_cast<std::size_t>(timeline.bone)];
        float rotation = 0.0f;
        if (Interpolate(timeline.rotate, time, rotation)) {
            // Keys are relative to the setup pose: rotation and position are added, scale is
            // multiplied. A setup rotation of 30 with a key of 15 gives 45.
            bone.rotation = setup.rotation + rotation;
            bone.rotated = true;
        }
        Vec2 offset;
        if (Interpolate(timeline.translate, time, offset)) {
            bone.x = setup.x + offset.x;
            bone.y = setup.y + offset.y;
            bone.translated = true;
        }
        Vec2 scale;
        if (Interpolate(timeline.scale, time, scale)) {
            bone.scaleX = setup.scaleX * scale.x;
            bone.scaleY = setup.scaleY * scale.y;
            bone.scaled = true;
        }
    }
    for (const SkeletonData::SlotTimeline& timeline : entry.animation->slots) {
        SlotSample& slot = sample.slots[static_cast<std::size_t>(timeline.slot)];
        if (Interpolate(timeline.color, time, slot.color)) slot.colored = true;
        const SkeletonData::AttachmentKey* next = nullptr;
        if (const SkeletonData::AttachmentKey* key = KeyAt(timeline.attachment, time, &next)) {
            slot.visible = key->visible;
            // Points at the name inside the animation data, so it holds only as long as that data
            // does.
            slot.image = key->image.empty() ? nullptr : &key->image;
            slot.attached = true;
        }
    }
}

// Builds the pose anew from the setup pose, then lays the tracks over it from the lowest up, so a
// higher track wins wherever it keys a value.
void AnimationState::Apply(Skeleton& skeleton) {
    skeleton.SetToSetupPose();
    // Bones and slots are matched by index, which makes sense only when both sides use the same
    // data; otherwise the setup pose stays.
    if (!m_data || skeleton.Data() != m_data.get()) return;
    const std::span<Skeleton::Bone> bones = skeleton.Bones();
    const std::span<Skeleton::Slot> slots = skeleton.Slots();
    for (const Track& track : m_tracks) {
        const detail::TrackEntryData* current = track.current.get();
        if (!current || current->trackTime < 0.0) continue;
        const detail::TrackEntryData* from = current->mixingFrom.get();
        float alpha = 1.0f;
        if (from && current->mixDuration > 0.0f)
            alpha = std::clamp(current->mixTime / current->mixDuration, 0.0f, 1.0f);
        // A fade that is complete, or has no length, needs no second sample.
        if (alpha >= 1.0f) from = nullptr;
        SampleInto(*current, m_to);
        if (from) SampleInto(*from, m_from);
        // Where only one side keys a value, the other side is what lies beneath this track.
        for (std::size_t i = 0; i < bones.size(); ++i) {
            Skeleton::Bone& bone = bones[i];
            const BoneSample& to = m_to.bones[i];
            if (!from) {
                if (to.rotated) bone.rotation = to.rotation;
                if (to.translated) {
                    bone.x = to.x;
                    bone.y = to.y;
                }
                if (to.scaled) {
                    bone.scaleX = to.scaleX;
                    bone.scaleY = to.scaleY;
                }
                continue;
            }
            const BoneSample& old = m_from.bones[i];
            // The bone still holds what the lower tracks left, and that stands in for a side
            // without a key. An old rotation of 40 fading to an entry that keys none, over 0
            // beneath, is 30 at alpha 0.25.
            if (old.rotated || to.rotated)
                bone.rotation = MixAngle(old.rotated ? old.rotation : bone.rotation,
                                         to.rotated ? to.rotation : bone.rotation, alpha);
            if (old.translated || to.translated) {
                const Vec2 a = old.translated ? Vec2{old.x, old.y} : Vec2{bone.x, bone.y};
                const Vec2 b = to.translated ? Vec2{to.x, to.y} : Vec2{bone.x, bone.y};
                const Vec2 mixed = Vec2::Lerp(a, b, alpha);
                bone.x = mixed.x;
                bone.y = mixed.y;
            }
            if (old.scaled || to.scaled) {
                const Vec2 a = old.scaled ? Vec2{old.scaleX, old.scaleY} : Vec2{bone.scaleX, bone.scaleY};
                const Vec2 b = to.scaled ? Vec2{to.scaleX, to.scaleY} : Vec2{bone.scaleX, bone.scaleY};
                const Vec2 mixed = Vec2::Lerp(a, b, alpha);
                bone.scaleX = mixed.x;
                bone.scaleY = mixed.y;
            }
        }
        for (std::size_t i = 0; i < slots.size(); ++i) {
            Skeleton::Slot& slot = slots[i];
            const SlotSample& to = m_to.slots[i];
            const SlotSample* old = from ? &m_from.slots[i] : nullptr;
            if (!old) {
                if (to.colored) slot.color = to.color;
                if (to.attached) {
                    // Taken over as a pair, so that a slot does not show the picture of one track
                    // with the visibility of another.
                    slot.visible = to.visible;
                    slot.image = to.image;
                }
                continue;
            }
            if (old->colored || to.colored)
                slot.color =
                    Mix(old->colored ? old->color : slot.color, to.colored ? to.color : slot.color, alpha);
            // Showing and hiding cannot blend: the side that weighs more decides.
            const SlotSample& winner = alpha >= 0.5f ? to : *old;
            // If the deciding side has no attachment key, the slot keeps what lies beneath, even
            // when the other side has one.
            if (winner.attached) {
                slot.visible = winner.visible;
                slot.image = winner.image;
            }
        }
    }
}

}  // namespace engine
