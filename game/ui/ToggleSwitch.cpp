/*
 * Draws a switch from the state and progress held by its concrete class. Awake must read the
 * knob's placed x before Start moves the knob, because both end positions derive from it. Once
 * Switching is called, Update blends and slides until the progress passes 1.
 */
#include "game/ui/ToggleSwitch.h"

#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"

#include <algorithm>
#include <cmath>

namespace game {

void ToggleSwitch::Awake() {
    if (HandleTransform) onPosX = HandleTransform->position.x;
    offPosX = -onPosX;
}

void ToggleSwitch::Start() {
    const bool on = ClassIsOn();
    if (toggleBgImage) toggleBgImage->color = on ? onColorBg : offColorBg;
    if (HandleTransform) HandleTransform->position = {on ? onPosX : offPosX, 0.0f};
}

void ToggleSwitch::Update() {
    if (!switching) return;
    const bool on = ClassIsOn();
    float& t = ClassProgress();
    // The progress advances once for the colour and once more for the knob, as the switch always has.
    const float step = speed * GetScene().GetTime().DeltaTime();
    t += step;
    if (toggleBgImage)
        toggleBgImage->color =
            engine::Color::Lerp(on ? offColorBg : onColorBg, on ? onColorBg : offColorBg, t);
    t += step;
    if (HandleTransform)
        HandleTransform->position.x =
            std::lerp(on ? offPosX : onPosX, on ? onPosX : offPosX, std::clamp(t, 0.0f, 1.0f));
    // At speed 4 and 0.05 s frames a step is 0.2, so t ends the frames at 0.4, 0.8 and 1.2, and
    // the third one finishes.
    if (t > 1.0f) {
        switching = false;
        t = 0.0f;
    }
}

float ToggleSwitch::KnobX() const {
    return HandleTransform ? HandleTransform->position.x : 0.0f;
}

}  // namespace game
