#pragma once

#include "engine/core/FrameSystem.h"
#include "engine/core/Vec2.h"
#include "engine/render/DrawableList.h"

#include <cstdint>
#include <functional>

namespace engine {

class Button;
class GameObject;
class Image;
class ScrollRect;
class Input;
class Scene;

/// Turns the first touch into taps: a press and a release over the same target. The interface comes
/// first (the topmost image that catches taps; the nearest button on it or above it is the target),
/// then the play field (the object whose 2D collider is under the finger gets `OnTap`). Nothing is
/// dispatched while the input's interface switch is off (the frame loop checks it). The button under a
/// held press is marked pressed, for its look. Only what shows inside its scroll views' areas catches
/// taps. A press inside a scroll view that moves further than `kDragDistance` becomes a drag of that
/// view and is no tap any more, whatever lies under the finger when it lifts.
class TapDispatcher : public FrameSystem {
public:
    /// Canvas pixels a finger may move on a scroll view and still tap.
    static constexpr float kDragDistance = 24.0f;

    /// Finds the object whose collider contains a world point, or null.
    using WorldPicker = std::function<GameObject*(Vec2 world)>;

    TapDispatcher(Scene& scene, Input& input) : m_scene(scene), m_input(input), m_drawables(scene) {}

    void SetWorldPicker(WorldPicker picker) { m_picker = std::move(picker); }
    void OnInput() override;

    /// What a tap at this canvas point would reach: a button, or an object of the play field.
    struct Target {
        std::uint64_t buttonObjectId = 0;  ///< the object of the button hit, if any
        std::uint64_t objectId = 0;        ///< the play-field object, when no interface element is hit
        bool blocked = false;              ///< an interface element without a button caught it
        bool operator==(const Target&) const = default;
    };
    Target HitTest(Vec2 canvas) const;

private:
    /// The topmost image catching taps that shows at this point, or null.
    const Image* TopImage(Vec2 canvas) const;
    void Deliver(const Target& target);
    void Press(Vec2 canvas);
    /// Follows a held press: turns it into a drag once it moves far enough on a scroll view.
    void Follow(Vec2 canvas);
    void Release();
    ScrollRect* PressedScroll() const;
    /// Shows or clears the pressed look of the button that the current press went down on.
    void ShowPressed(bool pressed);

    Scene& m_scene;
    Input& m_input;
    /// Its own list, in the order things are drawn: the headless game has no renderer until a screenshot.
    DrawableList m_drawables;
    WorldPicker m_picker;
    Target m_pressed;
    bool m_hasPress = false;
    Vec2 m_pressPoint;
    std::uint64_t m_scrollObjectId = 0;  ///< the scroll view the press went down in, if any
    bool m_dragging = false;
};

}  // namespace engine
