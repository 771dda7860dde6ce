#pragma once

#include "engine/core/Ref.h"
#include "game/population/FishDataScript.h"

#include <memory>
#include <vector>

namespace game {

class FishScript;

/// One kind of ocean rubbish and the item placed for it at the current cast.
struct AdditionalTypePool {
    std::shared_ptr<FishDataScript> OceanRubbishData;
    /// Filled at a cast, emptied when the run ends.
    std::vector<engine::Ref<FishScript>> ListWithGarbageScript;
    /// The section where the item was placed at the last cast.
    int NumberOfSection = 0;
};

}  // namespace game
