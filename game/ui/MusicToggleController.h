#pragma once

#include "game/ui/ToggleSwitch.h"

namespace game {

/// The settings panel's music switch; `IsOn` is set by SettingsControl.
class MusicToggleController final : public ClassWideToggle<MusicToggleController> {};

}  // namespace game
