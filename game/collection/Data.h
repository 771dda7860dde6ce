#pragma once

#include "game/population/FishDataScript.h"

#include <memory>

namespace game {

/// One species as the new-species pop-up knows it: its catalogue entry (shared, never copied) and
/// whether it has been announced already in this launch.
struct Data {
    std::shared_ptr<game::FishDataScript> FishDataScript;
    bool ObjectShown = false;
};

}  // namespace game
