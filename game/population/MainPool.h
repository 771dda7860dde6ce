#pragma once

#include "game/population/FishDataScript.h"

#include <cstdint>
#include <memory>

namespace engine {
class GameObject;
}

namespace game {

/// One regular species and so one water section: its entry, how many of its fish the section holds
/// and, once the section exists, which section that is.
struct MainPool {
    std::shared_ptr<FishDataScript> FishData;
    std::uint16_t FishSize = 0;
    /// The section the fish were created in (set when the section is filled).
    engine::GameObject* ParentAfterGenerateSect = nullptr;
    bool FilledSection = false;
};

}  // namespace game
