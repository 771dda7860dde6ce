#pragma once

#include "game/ui/ToggleSwitch.h"

namespace game {

/// The settings panel's music switch; `IsOn` is set by SettingsControl.
class MusicToggleController final : public ToggleSwitch {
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
