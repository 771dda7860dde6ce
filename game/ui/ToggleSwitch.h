#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {
class Image;
class UIRect;
}  // namespace engine

namespace game {

/// An animated on/off switch: a background that blends between two colours and a knob that slides
/// between `onPosX` and `offPosX`. It shows the class-wide `IsOn` of its concrete class, which the
/// settings operations change before `Switching` starts the animation.
class ToggleSwitch : public engine::Component {
public:
    engine::Color onColorBg{90, 200, 90, 255};
    engine::Color offColorBg{170, 170, 170, 255};
    engine::Image* toggleBgImage = nullptr;
    /// The knob; its x on the reference canvas as placed in the scene is the "on" position.
    engine::UIRect* HandleTransform = nullptr;
    float onPosX = 0.0f;
    float offPosX = 0.0f;
    /// Progress per second; an animation lasts about 1 / (2 x speed) seconds.
    float speed = 4.0f;
    bool switching = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    void Switching() { switching = true; }
    /// The shown state and the knob's x, for state dumps.
    bool ShownOn() const { return ClassIsOn(); }
    float KnobX() const;

protected:
    virtual bool ClassIsOn() const = 0;
    /// The class-wide progress of the running animation, 0 when none runs.
    virtual float& ClassProgress() = 0;
};

/// A switch whose shown state and animation progress are shared by every switch of `Concrete`, its
/// own class (CRTP), as the settings operations set them class-wide.
template <typename Concrete>
class ClassWideToggle : public ToggleSwitch {
public:
    static inline float t = 0.0f;
    static inline bool IsOn = false;

    /// Back to the state before any panel was built (a new scene, or a test).
    static void ResetClassState() {
        t = 0.0f;
        IsOn = false;
    }

protected:
    bool ClassIsOn() const override { return IsOn; }
    float& ClassProgress() override { return t; }
};

}  // namespace game
