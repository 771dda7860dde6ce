#pragma once

#include "Sound.h"

namespace soundgen {

/// The game's sound effects, one function per sound name, each finished (levels, fades) and ready
/// to write. Bubble and Underwater are loops; the rest play once.
class EffectSounds {
public:
    static Sound Tap();
    static Sound Count();
    static Sound Coin();
    static Sound Catch();
    static Sound RareCatch();
    static Sound Reward();
    static Sound FishingReel();
    static Sound WaterSplash();
    static Sound Bubble();
    static Sound Underwater();
    static Sound Boat();
    static Sound Redhot();
    /// The fisherman laughing and saying "yes!": variants 1 to 7, and 0 for the deeper one.
    static Sound VoiceLaughYes(int variant);
};

}  // namespace soundgen
