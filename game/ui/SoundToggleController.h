#pragma once

#include "game/ui/ToggleSwitch.h"

namespace game {

/// The settings panel's sound switch; `IsOn` is set by SettingsControl.
class SoundToggleController final : public ClassWideToggle<SoundToggleController> {};

}  // namespace game
