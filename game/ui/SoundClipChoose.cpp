/*
 * Turns the chosen enum value into a clip name and hands it to the audio manager as a one-shot
 * effect.
 */
#include "game/ui/SoundClipChoose.h"

#include "game/core/ConstantsManager.h"
#include "game/ui/AudioManager.h"

#include <iterator>

namespace game {

std::string SoundClipChoose::NameOf(AudioFileName name) {
    // Order must follow `AudioFileName`, because the enum value is the index: Tap is 10 and gives
    // "Tap".
    static constexpr const char* kNames[] = {"bg",          "Boat",   "Bubble",      "Catch",
                                             "Coin",        "Count",  "FishingReel", "maleVoiceLaughYes",
                                             "RareCatch",   "Reward", "Tap",         "Underwater",
                                             "WaterSplash", "Redhot"};
    // As an unsigned index, a negative value becomes huge, so the single upper bound check below
    // catches it too and yields an empty name.
    const auto index = static_cast<std::size_t>(name);
    return index < std::size(kNames) ? kNames[index] : std::string();
}

void SoundClipChoose::CheckSoundState() const {
    if (!AudioManager::IsOn(ConstantsManager::SOUND_KEY)) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(NameOf(AFName), false);
}

}  // namespace game
