#include "game/core/SavedRange.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace game {

int SavedRange::Clamped(int value, int min, int max, const std::string& field) {
    // An inverted range collapses to `min`, because `std::clamp` is undefined when max is below
    // min: for an empty table's [0, -1], a saved 3 gives 0.
    const int kept = std::clamp(value, min, std::max(min, max));
    if (kept != value)
        engine::Log::Error("saved " + field + " " + std::to_string(value) + " is outside [" +
                           std::to_string(min) + ", " + std::to_string(max) + "]; " + std::to_string(kept) +
                           " is used");
    return kept;
}

}  // namespace game
