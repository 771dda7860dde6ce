#pragma once

#include "game/economy/UpgradeItems.h"

#include <vector>

namespace engine {
class Button;
class ClipPlayer;
}  // namespace engine

namespace game {

/// One upgrade line of levels (the fishing line or the hook), as configured with the scene.
struct ArrayInfo {
    struct Info {
        double CurrentCost = 0.0;  ///< price of the step from this level to the next
        int Ability = 0;           ///< metres of line, or fish per run, at this level
        bool done = false;
    };

    ArrayInfo() = default;
    explicit ArrayInfo(UpgradeItems type) : TypeFish(type) {}

    std::vector<Info> CurrInfo;
    UpgradeItems TypeFish = UpgradeItems::Coil;
    bool AllProductsBuyed = false;
    int State = 0;
    engine::Button* Button = nullptr;
    engine::ClipPlayer* AnimButton = nullptr;

    /// The current level; an empty line has a zero level.
    const Info& Current() const;
};

}  // namespace game
