#pragma once

#include "engine/core/Ref.h"
#include "game/population/FishDataScript.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class FishScript;

/// One rare species and the fish placed for its group at the current cast.
struct RareData {
    std::shared_ptr<FishDataScript> RareDataSctipt;
    /// Kept for the configuration's shape; the game does not use it.
    engine::GameObject* ParentAfterGeneration = nullptr;
    /// Filled at a cast, emptied when the run ends.
    std::vector<engine::Ref<FishScript>> ListWithRareFishScript;
    /// The section where the group was placed at the last cast.
    int NumberOfSection = 0;
};

}  // namespace game
