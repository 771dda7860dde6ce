#pragma once

#include "engine/anim/Animated.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/ListenerList.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

/// Plays one named clip at a time on its object and its children. Play() sets the clip's values for time 0
/// at once; each frame's animation phase (enabled, active object) then advances it by the frame time, sets
/// the values and calls the listeners: an event each time the playhead passes it (once per pass of a looping
/// clip), then, when a clip that does not loop reaches its end, OnFinished after its last values; it is then
/// no longer playing. Stop() leaves the values where they are. Listeners may call Play or Stop.
class ClipPlayer : public Component, public Animated {
public:
    using EventListener = std::function<void(std::string_view clip, std::string_view event)>;
    using FinishedListener = std::function<void(std::string_view clip)>;

    /// Relative to the data folder, e.g. "clips/fish_catch.json"; its clips are added when the component
    /// awakes, or at the next Play when it is set later.
    std::string clipFile;
    /// Advance with the unscaled frame time (interface that moves while the game is stopped).
    bool unscaledTime = false;

    /// Adds a clip, replacing one of the same name.
    void AddClip(AnimationClip clip);
    bool HasClip(std::string_view name) const;
    /// Restarts the clip from its start; an unknown name logs one line, stops nothing and returns false.
    bool Play(std::string_view name);
    void Stop();
    bool IsPlaying() const { return m_playing >= 0; }
    bool IsPlaying(std::string_view name) const;
    /// Seconds into the clip playing (0 when none).
    double ClipTime() const { return m_time; }

    ListenerId OnEvent(EventListener listener) { return m_onEvent.Add(std::move(listener)); }
    ListenerId OnFinished(FinishedListener listener) { return m_onFinished.Add(std::move(listener)); }
    void Unsubscribe(ListenerId id);

    void Awake() override;
    void Advance() override;

private:
    struct Target {
        std::uint64_t object = 0;  ///< 0: the path names no object
        float base = 0.0f;         ///< the value at Play, for relative curves
    };

    GameObject* Resolve(const std::string& path) const;
    static bool Read(GameObject& object, AnimationClip::Property property, float& value);
    static void Write(GameObject& object, AnimationClip::Property property, float value);
    void ApplyAt(const AnimationClip& clip, float time);
    void LoadClipFile();

    std::vector<AnimationClip> m_clips;
    int m_playing = -1;  ///< index into m_clips
    std::vector<Target> m_targets;
    double m_time = 0.0;
    std::uint64_t m_generation = 0;
    std::string m_loadedFile;
    /// Held so that the other players of the same file share this parse instead of reading it again.
    std::shared_ptr<const std::vector<AnimationClip>> m_fileClips;
    ListenerList<std::string_view, std::string_view> m_onEvent;
    ListenerList<std::string_view> m_onFinished;
};

}  // namespace engine
