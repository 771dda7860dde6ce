/*
 * Plain data without logic: a list of steps, each with a cost, an income and a done flag, beside
 * the line's state and interface pointers.
 */
#pragma once

#include <vector>

namespace engine {
class Button;
class ClipPlayer;
}  // namespace engine

namespace game {

/// The offline-earnings upgrade line.
struct OfflineData {
    struct OfflineStruct {
        double UpgradeCost = 0.0;
        float MoneyPerSec = 0.0f;
        bool done = false;
    };

    std::vector<OfflineStruct> ArrOfflineData;
    bool AllProductsBuyed = false;
    int State = 0;
    engine::Button* Button = nullptr;
    engine::ClipPlayer* AnimButton = nullptr;
};

}  // namespace game
