#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class GameObject;
class Scene;
class Transform;
class UIRect;

/// The scene's tweens: moves of a UIRect's canvas centre or of a Transform's world position, scales and
/// floats through a setter, each over a duration with an easing curve and an optional completion. One per
/// scene, made on first use; the frame loop's tween phase steps every tween once per frame, after the
/// frame's sequences and animations and before `LateUpdate`. Tweens run on game time from the moment they are
/// made, so a 1 s tween ends exactly 60 frames later at 60 fps, and end on their target value. A tween holds
/// its object's id, not the object: once the object is destroyed the tween ends without its completion.
/// Inactive objects keep tweening.
class Tweener : public Component {
public:
    using Completion = std::function<void()>;
    using Setter = std::function<void(float)>;

    /// The scene's tweener, created on a persistent object "Tweener" the first time it is asked for.
    static Tweener& Of(Scene& scene);
    /// The scene's tweener if one was made; never makes one.
    static Tweener* Existing(const Scene& scene);

    /// Moves the centre of a fixed-size rectangle to a canvas point (pixels, y down).
    TweenHandle MoveCentre(UIRect& rect, Vec2 canvasTarget, float seconds, Ease ease = Ease::Linear,
                           Completion onComplete = {});
    /// Moves a transform to a world position.
    TweenHandle Move(Transform& transform, Vec2 worldTarget, float seconds, Ease ease = Ease::Linear,
                     Completion onComplete = {});
    /// Scales a transform (its local scale) to `localScale`.
    TweenHandle Scale(Transform& transform, Vec2 localScale, float seconds, Ease ease = Ease::Linear,
                      Completion onComplete = {});
    /// Calls `setter` with a value going from `from` to `to`; the tween lives as long as `owner`.
    TweenHandle Float(GameObject& owner, float from, float to, float seconds, Setter setter,
                      Ease ease = Ease::Linear, Completion onComplete = {});

    /// Ends a tween where it is, without its completion; harmless on finished or stale handles.
    void Kill(TweenHandle handle);
    /// Kills every tween of the object.
    void KillAllOf(const GameObject& object);
    bool IsRunning(TweenHandle handle) const;
    std::size_t RunningCount() const;

    /// Moves every tween to the current game time; completions run here.
    void Step();
    void OnDestroy() override;

private:
    enum class Kind : std::uint8_t { Centre, Position, Scale, Float };
    struct Tween {
        std::uint64_t id = 0;
        std::uint64_t object = 0;
        Kind kind = Kind::Float;
        Ease ease = Ease::Linear;
        bool alive = true;
        UIRect* rect = nullptr;  ///< valid while the object lives: components are never removed
        Transform* transform = nullptr;
        Vec2 from;
        Vec2 to;
        double start = 0.0;
        double duration = 0.0;
        Setter setter;
        Completion onComplete;
    };

    /// A tween of `object` between two values; the caller adds what it drives.
    static Tween Make(const GameObject& object, Kind kind, Ease ease, Vec2 from, Vec2 to);
    TweenHandle Add(Tween tween, float seconds, Completion onComplete);
    static void Apply(Tween& tween, Vec2 value);
    template <typename Self>
    static auto* FindAlive(Self& self, TweenHandle handle);

    std::vector<Tween> m_tweens;  ///< in creation order
    std::vector<Tween> m_added;   ///< made while the tweens are being stepped; joined after the pass
    std::uint64_t m_nextId = 1;
    bool m_stepping = false;
};

}  // namespace engine
