#pragma once

#include <string>

namespace game {

/// Keeps a number loaded from a save inside the range of the table it indexes or bounds: a damaged or
/// edited save must never index past a table nor overflow on the next step.
class SavedRange {
public:
    /// `value` when it lies in [min, max], otherwise the nearer end, with a log line naming `field`.
    static int Clamped(int value, int min, int max, const std::string& field);
};

}  // namespace game
