#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class StateRegistry;
}

namespace game {

/// The underwater population as scenario scripts dump and check it, under the game's field names.
class PopulationState {
public:
    /// {"count", "NumberOfUpdates", "HeightAllSections", "awake": [indexes of sections with an awake
    /// fish that is not caught]}.
    static nlohmann::json Sections();
    /// One list per section: its regular fish (wherever they are), then the rare fish and rubbish
    /// that are in it now; each {"x", "y" (world), "CatchedFish", "awake", "skin", "kind"}.
    static nlohmann::json Fish();
    /// Adds the sections "sections" and "fish".
    static void Register(engine::StateRegistry& registry);
};

}  // namespace game
