#pragma once

#include "engine/core/Component.h"

#include <string>

namespace game {

/// Plays one chosen effect when its object asks (a button's click), if the "Sound" switch is on.
class SoundClipChoose : public engine::Component {
public:
    enum class AudioFileName {
        bg,
        Boat,
        Bubble,
        Catch,
        Coin,
        Count,
        FishingReel,
        maleVoiceLaughYes,
        RareCatch,
        Reward,
        Tap,
        Underwater,
        WaterSplash,
        Redhot,
    };

    AudioFileName AFName = AudioFileName::Tap;

    void CheckSoundState() const;
    /// The effect's name in the clip database.
    static std::string NameOf(AudioFileName name);
};

}  // namespace game
