#pragma once

#include "engine/core/Component.h"

#include <string>

namespace game {

/// The settings panel's sound and music switches: "Sound" and "Music" in the settings store, 1 on
/// and -1 off.
class SettingsControl : public engine::Component {
public:
    /// Shows the stored switches on both toggles. Before the first frame rather than at creation, so
    /// that the first start's defaults, stored by the audio manager, are what the toggles show.
    void Start() override;

    void CheckingTheSoundState();
    void CheckingTheMusicState();
    /// Negates the stored "Sound"; effects already playing go on.
    void ChangeSoundState();
    /// Negates the stored "Music"; the music starts afresh or stops at once.
    void ChangeMusicState();

    /// The stored value of a switch key: a value outside -1..1 (a damaged settings file) is logged
    /// and read as off (-1); an absent key reads 0 (off).
    static int StoredSwitch(const std::string& key);
};

}  // namespace game
