/*
 * Flips the two stored switches and mirrors them into the static `IsOn` of the toggles. Reads pass
 * through StoredSwitch, so a damaged value never reaches a toggle or a negation.
 */
#include "game/ui/SettingsControl.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/SettingsStore.h"
#include "game/core/ConstantsManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/MusicToggleController.h"
#include "game/ui/SoundToggleController.h"

namespace game {
namespace {

engine::SettingsStore* Store() {
    engine::Scene* scene = engine::Scene::Current();
    return scene ? scene->GetServices().settings : nullptr;
}

// Stores the negated switch and answers whether it is now on.
bool Negate(const std::string& key) {
    engine::SettingsStore* settings = Store();
    if (!settings) return false;
    // Negation swaps 1 and -1. A damaged 7 is read as -1, so the first press stores 1 and turns
    // the switch on.
    const int value = -SettingsControl::StoredSwitch(key);
    settings->SetInt(key, value);
    return value == 1;
}

}  // namespace

int SettingsControl::StoredSwitch(const std::string& key) {
    const engine::SettingsStore* settings = Store();
    // Without a store the answer is 0, which equals neither on nor off but shows as off.
    if (!settings) return 0;
    const int value = settings->GetInt(key);
    if (value >= -1 && value <= 1) return value;
    engine::Log::Warning("settings store: " + key + " = " + std::to_string(value) +
                         " is outside -1..1; read as off (-1)");
    return -1;
}

void SettingsControl::Start() {
    CheckingTheSoundState();
    CheckingTheMusicState();
}

void SettingsControl::CheckingTheSoundState() {
    SoundToggleController::IsOn = StoredSwitch(ConstantsManager::SOUND_KEY) == ConstantsManager::SOUND_ON;
}

void SettingsControl::CheckingTheMusicState() {
    MusicToggleController::IsOn = StoredSwitch(ConstantsManager::MUSIC_KEY) == ConstantsManager::MUSIC_ON;
}

void SettingsControl::ChangeSoundState() {
    Negate(ConstantsManager::SOUND_KEY);
    // Reading the store back is enough here: callers check "Sound" before each effect, so the
    // audio manager need not be told.
    CheckingTheSoundState();
}

void SettingsControl::ChangeMusicState() {
    const bool on = Negate(ConstantsManager::MUSIC_KEY);
    // The toggle is updated before the audio manager is looked up, so it is right even when there
    // is none.
    MusicToggleController::IsOn = on;
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    if (on)
        audio->PlayMelody();
    else
        audio->StopMelody();
}

}  // namespace game
