/*
 * Plays keyframed clips by writing sampled curve values straight into transforms, colours and
 * active flags of an object and its descendants. Play resolves the curves' paths into a target
 * list that runs parallel to the clip's curves, and ApplyAt later walks both by the same index.
 * Advance moves the time, applies the pose and only then calls listeners, so they see the new
 * values. A generation counter, raised by Play, Stop and a natural finish, tells Advance that a
 * listener has changed the playback under it.
 */
#include "engine/anim/ClipPlayer.h"

#include "engine/anim/AnimationClipCache.h"
#include "engine/anim/Playhead.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Handed to Playhead::Walk as its limit on passes: a 0.01 s loop in a 1 s frame would span 100 of
// them.
constexpr int kMaxPassesPerUpdate = 64;

std::uint8_t AlphaByte(float alpha) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
}

// Finds the colour whose alpha a clip drives. Only one component is affected per object, with
// Image before SpriteRenderer before Text; null means there is nothing to fade.
Color* AlphaHolder(GameObject& object) {
    if (Image* image = object.Get<Image>()) return &image->color;
    if (SpriteRenderer* sprite = object.Get<SpriteRenderer>()) return &sprite->color;
    if (Text* text = object.Get<Text>()) return &text->color;
    return nullptr;
}

}  // namespace

// Replaces in place or appends, and never reorders, because m_playing is an index into m_clips and
// must stay valid.
void ClipPlayer::AddClip(AnimationClip clip) {
    for (AnimationClip& existing : m_clips)
        if (existing.name == clip.name) {
            existing = std::move(clip);
            return;
        }
    m_clips.push_back(std::move(clip));
}

bool ClipPlayer::HasClip(std::string_view name) const {
    return std::any_of(m_clips.begin(), m_clips.end(),
                       [name](const AnimationClip& clip) { return clip.name == name; });
}

bool ClipPlayer::IsPlaying(std::string_view name) const {
    return m_playing >= 0 && m_clips[static_cast<std::size_t>(m_playing)].name == name;
}

// The finished listeners are tried only when the event list reports that it removed nothing.
void ClipPlayer::Unsubscribe(ListenerId id) {
    if (!m_onEvent.Remove(id)) m_onFinished.Remove(id);
}

// Walks down one child name per path segment, starting at the player's own object. An empty path
// yields that object itself, and empty segments are skipped, so "a//b" equals "a/b". Among
// siblings of the same name the first one not destroyed wins; a missing segment gives null.
GameObject* ClipPlayer::Resolve(const std::string& path) const {
    GameObject* object = &GetGameObject();
    std::string_view rest = path;
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view name = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (name.empty()) continue;
        GameObject* child = nullptr;
        for (const Transform* transform : object->GetTransform().Children())
            if (transform->GetGameObject().Name() == name && !transform->GetGameObject().IsDestroyed()) {
                child = &transform->GetGameObject();
                break;
            }
        if (!child) return nullptr;
        object = child;
    }
    return object;
}

// Reads the current value in the units the curves use: alpha as 0 to 1, active as 0 or 1. Among
// the listed properties only alpha can fail, when the object has no colour holder, and value is
// then left untouched.
bool ClipPlayer::Read(GameObject& object, AnimationClip::Property property, float& value) {
    const Transform& transform = object.GetTransform();
    switch (property) {
        case AnimationClip::Property::X:
            value = transform.LocalPosition().x;
            return true;
        case AnimationClip::Property::Y:
            value = transform.LocalPosition().y;
            return true;
        case AnimationClip::Property::Rotation:
            value = transform.LocalRotation();
            return true;
        case AnimationClip::Property::ScaleX:
            value = transform.LocalScale().x;
            return true;
        case AnimationClip::Property::ScaleY:
            value = transform.LocalScale().y;
            return true;
        case AnimationClip::Property::Alpha:
            if (const Color* color = AlphaHolder(object)) {
                value = static_cast<float>(color->a) / 255.0f;
                return true;
            }
            return false;
        case AnimationClip::Property::Active:
            value = object.ActiveSelf() ? 1.0f : 0.0f;
            return true;
    }
    return false;
}

void ClipPlayer::Write(GameObject& object, AnimationClip::Property property, float value) {
    Transform& transform = object.GetTransform();
    switch (property) {
        case AnimationClip::Property::X:
            // Position and scale are set as pairs, so the other axis is read back and kept;
            // separate X and Y curves can then drive one object.
            transform.SetLocalPosition({value, transform.LocalPosition().y});
            break;
        case AnimationClip::Property::Y:
            transform.SetLocalPosition({transform.LocalPosition().x, value});
            break;
        case AnimationClip::Property::Rotation:
            transform.SetLocalRotation(value);
            break;
        case AnimationClip::Property::ScaleX:
            transform.SetLocalScale({value, transform.LocalScale().y});
            break;
        case AnimationClip::Property::ScaleY:
            transform.SetLocalScale({transform.LocalScale().x, value});
            break;
        case AnimationClip::Property::Alpha:
            if (Color* color = AlphaHolder(object)) color->a = AlphaByte(value);
            break;
        case AnimationClip::Property::Active:
            // Values from 0.5 up mean active. SetActive is called only on a change, not at each
            // step while the curve holds its value.
            if (object.ActiveSelf() != (value >= 0.5f)) object.SetActive(value >= 0.5f);
            break;
    }
}

bool ClipPlayer::Play(std::string_view name) {
    LoadClipFile();
    const auto found = std::find_if(m_clips.begin(), m_clips.end(),
                                    [name](const AnimationClip& clip) { return clip.name == name; });
    if (found == m_clips.end()) {
        Log::Warning("clip player on '" + Name() + "': no clip '" + std::string(name) + "'");
        return false;
    }
    // Built apart from m_targets, which still holds the rest values of the clip now playing and is
    // read below.
    std::vector<Target> targets(found->curves.size());
    for (std::size_t i = 0; i < found->curves.size(); ++i) {
        const AnimationClip::Curve& curve = found->curves[i];
        GameObject* object = Resolve(curve.path);
        float base = 0.0f;
        if (!object || !Read(*object, curve.property, base)) {
            Log::Warning("clip '" + found->name + "' on '" + Name() + "': " +
                         (object ? "'" + curve.path + "' has nothing with an alpha"
                                 : "no object '" + curve.path + "'"));
            // The slot keeps object id 0, so later targets still line up with their curves and
            // ApplyAt skips this one.
            continue;
        }
        // Restarting in mid-swing must not take the swung value as the new rest value.
        if (curve.relative && m_playing >= 0) {
            // Example: x rests at 10 and a relative curve has moved it to 15. Reading 15 as the
            // base would shift the object by 5 more on each restart, so the 10 stored for the same
            // object and property is carried over.
            const AnimationClip& previous = m_clips[static_cast<std::size_t>(m_playing)];
            for (std::size_t j = 0; j < previous.curves.size() && j < m_targets.size(); ++j)
                if (previous.curves[j].relative && previous.curves[j].property == curve.property &&
                    m_targets[j].object == object->Id())
                    base = m_targets[j].base;
        }
        // Objects are looked up by id at every step, so a child destroyed meanwhile is skipped, not touched.
        targets[i] = {object->Id(), base};
    }
    m_targets = std::move(targets);
    m_playing = static_cast<int>(found - m_clips.begin());
    m_time = 0.0;
    // Raised even when the same clip restarts, which a comparison of m_playing alone would miss.
    ++m_generation;
    ApplyAt(*found, 0.0f);
    return true;
}

void ClipPlayer::Stop() {
    m_playing = -1;
    ++m_generation;
}

void ClipPlayer::ApplyAt(const AnimationClip& clip, float time) {
    const Scene& scene = GetScene();
    // Bounded by both lists, since AddClip can replace the playing clip with one that has a
    // different number of curves.
    for (std::size_t i = 0; i < clip.curves.size() && i < m_targets.size(); ++i) {
        if (m_targets[i].object == 0) continue;
        GameObject* object = scene.FindById(m_targets[i].object);
        if (!object || object->IsDestroyed()) continue;
        const AnimationClip::Curve& curve = clip.curves[i];
        float value = curve.Sample(time);
        if (curve.relative) {
            const bool scale = curve.property == AnimationClip::Property::ScaleX ||
                               curve.property == AnimationClip::Property::ScaleY;
            // Relative scale multiplies and the other properties add: base 2 with value 1.5 gives
            // scale 3, while base 10 with value 5 gives position 15.
            value = scale ? m_targets[i].base * value : m_targets[i].base + value;
        }
        Write(*object, curve.property, value);
    }
}

void ClipPlayer::Awake() {
    LoadClipFile();
}

void ClipPlayer::LoadClipFile() {
    if (clipFile.empty() || clipFile == m_loadedFile) return;
    // Recorded before the read, so a file that fails to load is not tried and logged again at each
    // Play until clipFile changes.
    m_loadedFile = clipFile;
    const Resources* resources = GetScene().GetServices().resources;
    if (!resources) {
        Log::Error("clip player on '" + Name() + "': no data folder to read " + clipFile + " from");
        return;
    }
    m_fileClips = AnimationClipCache::Get(*resources, clipFile);
    if (!m_fileClips) return;
    // Clips from the file replace those of the same name added earlier.
    for (const AnimationClip& clip : *m_fileClips) AddClip(clip);
}

void ClipPlayer::Advance() {
    if (m_playing < 0) return;
    const Time& time = GetScene().GetTime();
    const double delta = std::max(0.0f, unscaledTime ? time.UnscaledDeltaTime() : time.DeltaTime());
    const AnimationClip& clip = m_clips[static_cast<std::size_t>(m_playing)];
    const double duration = clip.duration;
    // A looping clip without a positive duration is treated as non-looping, which also keeps zero
    // out of the fmod below.
    const bool loop = clip.loop && duration > 0.0;
    const double before = m_time;
    const double after = before + delta;
    // Not wrapped for loops, so the walk below gets the true interval; only the sampling time is
    // folded. With duration 1, going from 0.9 to 1.2 samples at 0.2 when looping and at 1.0
    // otherwise.
    m_time = after;
    const bool finished = !loop && after >= duration;
    ApplyAt(clip, static_cast<float>(loop ? std::fmod(after, duration) : std::min(after, duration)));

    // Listeners may add clips or play another one: work from copies and stop once they did.
    std::vector<std::string> passed;
    // A step of zero length passes nothing and is skipped, unless it finishes the clip, as the
    // first step of a clip with zero duration does.
    if (after > before || finished)
        Playhead::Walk(before, after, duration, loop, kMaxPassesPerUpdate,
                       [&](double from, double to, bool completes) {
                           for (const AnimationClip::Event& event : clip.events)
                               if (Playhead::Covers(event.time, from, to, completes, duration))
                                   passed.push_back(event.name);
                       });
    const std::string name = clip.name;
    const std::uint64_t generation = m_generation;
    for (const std::string& event : passed) {
        m_onEvent.Invoke(name, event);
        // After a Play or Stop from a listener, the old clip's remaining events and its finish are
        // dropped.
        if (m_generation != generation) return;
    }
    if (finished) {
        // Cleared before the call, so a listener sees the player as stopped and a Play made from
        // it is not overwritten afterwards.
        m_playing = -1;
        ++m_generation;
        m_onFinished.Invoke(name);
    }
}

}  // namespace engine
